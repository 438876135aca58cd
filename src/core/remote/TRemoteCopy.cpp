// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRemoteCopy.h"

#include "RcloneProgram.h"
#include "TRcloneStep.h"
#include "core/engine/ArchiveRetention.h"

namespace {

constexpr int Attempts = 2;

} // namespace

TRemoteCopy::TRemoteCopy(Request request, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
{
}

QString TRemoteCopy::target() const
{
    return RcloneProgram::fileAt(m_request.remotePath, m_request.name);
}

void TRemoteCopy::start()
{
    if (!RcloneProgram::isRemotePath(m_request.remotePath)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                end(false, QStringLiteral("\"%1\" is not a remote's path (REMOTE:PATH)").arg(m_request.remotePath));
            },
            Qt::QueuedConnection);
        return;
    }
    copy();
}

void TRemoteCopy::terminate()
{
    m_stopAsked = true;
    if (m_step)
        m_step->terminate();
}

void TRemoteCopy::waitForEnd()
{
    if (m_step)
        m_step->waitForEnd();
}

void TRemoteCopy::step(const QStringList &arguments, void (TRemoteCopy::*then)(bool, const QString &))
{
    if (m_step)
        m_step->deleteLater();
    m_step = new TRcloneStep(this);
    m_step->setIdleSeconds(m_request.idleSeconds);
    m_step->setInheritedDescriptor(m_request.folderFd);
    connect(m_step, &TRcloneStep::progress, this, &TRemoteCopy::progress);
    connect(m_step, &TRcloneStep::logLines, this, &TRemoteCopy::logLines);
    connect(m_step, &TRcloneStep::finished, this, then);
    m_step->start(arguments);
}

void TRemoteCopy::copy()
{
    ++m_attempt;
    step(RcloneProgram::transferArguments()
            + QStringList { QStringLiteral("copyto"), m_request.source, target() + QStringLiteral(".partial") },
        &TRemoteCopy::copied);
}

void TRemoteCopy::copied(bool ok, const QString &reason)
{
    if (!ok || m_stopAsked) {
        failed(reason);
        return;
    }
    // A remote that cannot rename copies and deletes instead: a transfer too.
    step(RcloneProgram::transferArguments()
            + QStringList { QStringLiteral("moveto"), target() + QStringLiteral(".partial"), target() },
        &TRemoteCopy::moved);
}

void TRemoteCopy::moved(bool ok, const QString &reason)
{
    if (!ok) {
        failed(reason);
        return;
    }
    if (m_request.keep <= 0 || m_stopAsked) {
        end(true, {});
        return;
    }
    step({ QStringLiteral("lsjson"), QStringLiteral("--files-only"), QStringLiteral("--no-mimetype"),
             m_request.remotePath },
        &TRemoteCopy::listed);
}

void TRemoteCopy::failed(const QString &reason)
{
    const QString why = m_stopAsked ? QStringLiteral("stopped") : reason;
    // What a copy cut short left goes, whatever it holds; the answer changes nothing.
    auto *cleanup = new TRcloneStep(this);
    m_step->deleteLater();
    m_step = cleanup;
    connect(cleanup, &TRcloneStep::finished, this, [this, why] {
        if (m_attempt < Attempts && !m_stopAsked) {
            emit logLines(
                QStringLiteral("rclone: the copy to %1 failed, trying once more: %2\n").arg(target(), why).toUtf8());
            copy();
        } else {
            end(false, why);
        }
    });
    cleanup->setIdleSeconds(m_request.idleSeconds);
    cleanup->start({ QStringLiteral("deletefile"), target() + QStringLiteral(".partial") });
}

void TRemoteCopy::listed(bool ok, const QString &reason)
{
    bool isListing = false;
    const QList<RcloneProgram::RemoteFile> files
        = ok ? RcloneProgram::filesOfListing(m_step->standardOutput(), &isListing) : QList<RcloneProgram::RemoteFile>();
    if (!ok || !isListing) {
        // The copy is there: only the retention failed, as a local one that fails.
        m_removalError = ok ? QStringLiteral("rclone's listing could not be read") : reason;
        end(true, ArchiveRetention::removalReport({}, m_removalError, m_request.remotePath));
        return;
    }
    QStringList names;
    for (const RcloneProgram::RemoteFile &file : files)
        names << file.name;
    m_surplus = ArchiveRetention::surplusAmong(names, m_request.caption, m_request.name, m_request.keep);
    removeNext();
}

void TRemoteCopy::removeNext()
{
    if (m_surplus.isEmpty() || m_stopAsked) {
        end(true, ArchiveRetention::removalReport(m_removed, m_removalError, m_request.remotePath));
        return;
    }
    step({ QStringLiteral("deletefile"), RcloneProgram::fileAt(m_request.remotePath, m_surplus.constFirst()) },
        &TRemoteCopy::removed);
}

void TRemoteCopy::removed(bool ok, const QString &reason)
{
    const QString name = m_surplus.takeFirst();
    if (ok)
        m_removed << name;
    else if (m_removalError.isEmpty())
        m_removalError = reason;
    removeNext();
}

void TRemoteCopy::end(bool ok, const QString &report)
{
    if (m_ended)
        return;
    m_ended = true;
    emit finished(ok, report);
}
