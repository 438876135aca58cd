// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmAbout.h"

#include "ProgramArtwork.h"
#include "gui/common/ProgramAddresses.h"
#include "gui/common/WindowCentring.h"

#include <ProgramVersion.h>

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent)
    , m_btnDonate(new QPushButton(tr("Donate"), this))
    , m_btnOK(new QPushButton(tr("Ok"), this))
    , m_lblVersion(new QLabel(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About"));
    setModal(true);
    setFixedSize(344, 351);

    // Wider than the window: cut at the right.
    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(0, 0, 416, 352);
    image1->setPixmap(programArtwork(QSize(416, 352), QRect(0, 90, 344, 100)));
    image1->lower();

    // On the artwork, between the name and the buttons.
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setGeometry(0, 200, 344, 48);
    m_lblVersion->setAlignment(Qt::AlignCenter);
    m_lblVersion->setStyleSheet(QStringLiteral("color: silver;"));
    m_lblVersion->setText(tr("Version %1\nQt %2").arg(QLatin1String(ProgramVersion), QLatin1String(qVersion())));

    m_btnDonate->setObjectName(QStringLiteral("btnDonate"));
    m_btnDonate->setGeometry(32, 312, 83, 30);
    m_btnDonate->setStyleSheet(QStringLiteral("background-color: #FF8040;"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setGeometry(232, 312, 80, 30);
    m_btnOK->setStyleSheet(QStringLiteral("background-color: yellow;"));
    for (QPushButton *button : { m_btnDonate, m_btnOK })
        button->setAutoDefault(false);

    auto *mnuExit = new QAction(this);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(mnuExit);

    // The window stays open: each click asks the desktop again.
    connect(
        m_btnDonate, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(ProgramAddresses::donationPage()); });
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
}

void TfrmAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
}
