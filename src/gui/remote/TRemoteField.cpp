// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRemoteField.h"

#include "core/remote/RcloneProgram.h"
#include "core/remote/TRcloneStep.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TRemoteField::TRemoteField(QWidget *parent)
    : QWidget(parent)
    , m_remote(new QComboBox)
    , m_hint(new QLabel)
{
    m_remote->setObjectName(QStringLiteral("cbxRemote"));
    m_remote->setEditable(true);
    m_remote->setInsertPolicy(QComboBox::NoInsert);
    m_remote->lineEdit()->setPlaceholderText(tr("none (e.g. offsite:backups/laptop)"));
    m_remote->lineEdit()->setAcceptDrops(false);
    m_remote->setToolTip(tr("An rclone remote and a folder on it; every archive this job writes is also copied "
                            "there, and the same newest archives are kept there."));
    m_hint->setObjectName(QStringLiteral("lblRemoteHint"));
    m_hint->setWordWrap(true);
    m_hint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_remote);
    layout->addWidget(m_hint);
}

QString TRemoteField::text() const
{
    return m_remote->currentText().trimmed();
}

void TRemoteField::setText(const QString &text)
{
    m_remote->setEditText(text);
}

QString TRemoteField::problem() const
{
    const QString entered = text();
    if (entered.isEmpty() || RcloneProgram::isRemotePath(entered))
        return {};
    return tr("\"%1\" is not a remote's path: a remote's name, \":\" and a folder, e.g. offsite:backups/laptop.")
        .arg(entered);
}

void TRemoteField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    listRemotes();
}

void TRemoteField::listRemotes()
{
    if (m_listing)
        return;
    m_hint->setText(tr("Looking for rclone's remotes..."));
    m_listing = new TRcloneStep(this);
    m_listing->setIdleSeconds(20);
    connect(m_listing, &TRcloneStep::finished, this, [this](bool ok, const QString &reason) {
        const QString entered = m_remote->currentText();
        m_remote->clear();
        if (ok) {
            for (const QByteArray &line : m_listing->standardOutput().split('\n')) {
                if (const QString name = QString::fromUtf8(line).trimmed(); !name.isEmpty())
                    m_remote->addItem(name);
            }
        }
        m_remote->setEditText(entered);
        if (RcloneProgram::program().isEmpty())
            m_hint->setText(tr("rclone is missing: install the package rclone to copy archives to a remote."));
        else if (!ok)
            m_hint->setText(tr("rclone could not list its remotes: %1").arg(reason));
        else
            m_hint->setText(m_remote->count() == 0
                    ? tr("rclone knows no remote yet: add one with \"rclone config\" in a terminal.")
                    : tr("Add another remote with \"rclone config\" in a terminal."));
        m_listing->deleteLater();
        m_listing = nullptr;
        emit remotesListed();
    });
    m_listing->start({ QStringLiteral("listremotes") });
}
