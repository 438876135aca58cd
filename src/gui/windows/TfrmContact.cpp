// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmContact.h"

#include "ProgramArtwork.h"
#include "gui/common/ProgramAddresses.h"
#include "gui/common/WindowCentring.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

TfrmContact::TfrmContact(QWidget *parent)
    : QDialog(parent)
    , m_btnOk(new QPushButton(tr("Ok"), this))
{
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(tr("Contact info"));
    setModal(true);
    setFixedSize(479, 254);

    auto *image1 = new QLabel(this);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(rect());
    image1->setPixmap(programArtwork(size(), {}));
    image1->lower();

    const QColor silver(192, 192, 192);
    m_label3 = addText("Label3",
        tr("If you have any questions or ideas how to improve \r\nthis program, please feel "
           "free to contact the autor:")
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
        { 40, 24 }, silver);
    m_label1 = addText("Label1", ProgramAddresses::makerMail(), { 144, 80 }, QColor(0xE9, 0xDB, 0xAD));
    m_label4 = addText("Label4", tr("or visit the webpage:"), { 152, 136 }, silver);
    m_label2 = addText("Label2", ProgramAddresses::makerPage().toString(), { 80, 160 }, QColor(0xE8, 0xC7, 0xAE));

    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setGeometry(200, 208, 75, 30);
    m_btnOk->setAutoDefault(false);
    auto *mnExit = new QAction(this);
    mnExit->setObjectName(QStringLiteral("mnExit"));
    mnExit->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(mnExit);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(mnExit, &QAction::triggered, this, &QDialog::reject);
}

QLabel *TfrmContact::addText(const char *name, const QString &text, const QPoint &at, const QColor &colour)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    label->setFont(font);
    // The fixed window is sized for a narrower font than many desktops have.
    while (label->sizeHint().width() > width() - at.x() - 4 && font.pixelSize() > 10) {
        font.setPixelSize(font.pixelSize() - 1);
        label->setFont(font);
    }
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    label->move(at);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
    return label;
}

bool TfrmContact::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Only the address text itself opens the web page; the line above it opens the mail.
        if (watched == m_label2)
            QDesktopServices::openUrl(ProgramAddresses::makerPage());
        else if (watched == m_label1 || watched == m_label3 || watched == m_label4)
            QDesktopServices::openUrl(ProgramAddresses::mailLink());
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmContact::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreWindow(this, parentWidget() ? parentWidget()->window() : nullptr);
}
