// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRemoteCopy.h"

#include "RcloneProgram.h"
#include "TRcloneStep.h"
#include "core/engine/ArchiveRetention.h"
#include "core/engine/StatusTexts.h"

namespace {

// Counts the first try too, so 2 allows one retry. copy() raises m_attempt and failed() compares
// it with this.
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
        // Queued, so that the refusal is told from the event loop after start() has returned, and
        // the caller handles it like any other end.
        QMetaObject::invokeMethod(
            this, [this] { end(false, RcloneProgram::notARemotePathText(m_request.remotePath)); },
            Qt::QueuedConnection);
        return;
    }
    copy();
}

void TRemoteCopy::terminate()
{
    // Set before the steps are told to end: their handlers read it to choose between going on and
    // finishing, and failed() to give "stopped" as the reason.
    m_stopAsked = true;
    for (TRcloneStep *step : { m_step, m_listing }) {
        if (step)
            step->terminate();
    }
}

void TRemoteCopy::waitForEnd()
{
    for (TRcloneStep *step : { m_step, m_listing }) {
        if (step)
            step->waitForEnd();
    }
}

// Everything is connected before the start, so no signal is missed. The step is a child of this
// object: one still running when the copy is destroyed is killed and waited for by its own
// destructor.
TRcloneStep *TRemoteCopy::startStep(const QStringList &arguments, std::function<void(bool, const QString &)> then)
{
    auto *step = new TRcloneStep(this);
    step->setIdleSeconds(m_request.idleSeconds);
    step->setInheritedDescriptor(m_request.folderFd);
    connect(step, &TRcloneStep::progress, this, &TRemoteCopy::progress);
    connect(step, &TRcloneStep::logLines, this, &TRemoteCopy::logLines);
    connect(step, &TRcloneStep::finished, this, std::move(then));
    // Freed with its end, after its handler has read what it needs.
    connect(step, &TRcloneStep::finished, step, &QObject::deleteLater);
    step->start(arguments);
    return step;
}

void TRemoteCopy::copy()
{
    ++m_attempt;
    m_step = startStep(RcloneProgram::transferArguments()
            + QStringList { QStringLiteral("copyto"), m_request.source, target() + QStringLiteral(".partial") },
        [this](bool ok, const QString &reason) {
            // Cleared before copied(), which stores the next step in m_step. Clearing it
            // afterwards would lose that step, and terminate() could no longer reach it.
            m_step = nullptr;
            copied(ok, reason);
        });
}

void TRemoteCopy::copied(bool ok, const QString &reason)
{
    // A copy that ended well although a stop was asked goes the way of a failure too, so its
    // temporary file is removed and the final name never appears.
    if (!ok || m_stopAsked) {
        failed(reason);
        return;
    }
    // A second attempt must not see the first one's results: with an old m_renamed still set, a
    // listing that ends first would be taken for the end of both calls.
    m_renamed.reset();
    m_listed.reset();
    // A remote that cannot rename copies and deletes instead: a transfer too.
    m_step = startStep(RcloneProgram::transferArguments()
            + QStringList { QStringLiteral("moveto"), target() + QStringLiteral(".partial"), target() },
        [this](bool renamed, const QString &why) {
            m_step = nullptr;
            m_renamed = { renamed, why };
            renamedAndListed();
        });
    if (m_request.keep <= 0)
        return;
    m_listing = startStep({ QStringLiteral("lsjson"), QStringLiteral("--files-only"), QStringLiteral("--no-mimetype"),
                              m_request.remotePath },
        [this](bool listed, const QString &why) {
            // Read while m_listing still points to the step, which is freed only once control is
            // back in the event loop.
            const QByteArray output = m_listing->standardOutput();
            m_listing = nullptr;
            bool isListing = false;
            const QList<RcloneProgram::RemoteFile> files
                = listed ? RcloneProgram::filesOfListing(output, &isListing) : QList<RcloneProgram::RemoteFile>();
            QStringList names;
            for (const RcloneProgram::RemoteFile &file : files)
                names << file.name;
            // A call that ended well with unreadable output counts as a failed listing. Otherwise
            // the names travel in the pair's text, one to a line: a.zip and b.zip become
            // "a.zip\nb.zip", which renamedAndListed splits again.
            if (listed && !isListing)
                m_listed = { false, QStringLiteral("rclone's listing could not be read") };
            else
                m_listed = { listed, listed ? names.join(u'\n') : why };
            renamedAndListed();
        });
}

void TRemoteCopy::renamedAndListed()
{
    // Both handlers come here and the later one goes on. With keep 3, a rename that ends first
    // finds m_listed empty and returns; with keep 0 no listing was started and the rename alone is
    // enough.
    if (!m_renamed || (m_request.keep > 0 && !m_listed))
        return;
    if (!m_renamed->first) {
        failed(m_renamed->second);
        return;
    }
    // From here the archive has its final name, so the result is a success whatever follows; a
    // stop asked by now only leaves out the retention.
    if (m_request.keep <= 0 || m_stopAsked) {
        end(true, {});
        return;
    }
    if (!m_listed->first) {
        // The copy is there: only the retention failed, as a local one that fails.
        end(true, StatusTexts::joined({}, ArchiveRetention::removalReport({}, m_listed->second, m_request.remotePath)));
        return;
    }
    // The listing ran beside the rename and may or may not hold the new archive, so its name is
    // handed over along with the number to keep.
    m_surplus = ArchiveRetention::surplusAmong(
        m_listed->second.split(u'\n', Qt::SkipEmptyParts), m_request.caption, m_request.name, m_request.keep);
    removeNext();
}

// Both a failed copy and a failed rename come here. After the first failure m_attempt is 1, below
// 2, and copy() runs again; after the second it is 2 and the whole ends. The stop is looked at
// again once the deletion has ended, so one asked meanwhile prevents the retry.
void TRemoteCopy::failed(const QString &reason)
{
    const QString why = m_stopAsked ? QStringLiteral("stopped") : reason;
    // What a copy cut short left goes, whatever it holds; the answer changes nothing.
    m_step = startStep(
        { QStringLiteral("deletefile"), target() + QStringLiteral(".partial") }, [this, why](bool, const QString &) {
            m_step = nullptr;
            if (m_attempt < Attempts && !m_stopAsked) {
                emit logLines(QStringLiteral("rclone: the copy to %1 failed, trying once more: %2\n")
                                  .arg(target(), why)
                                  .toUtf8());
                copy();
            } else {
                end(false, why);
            }
        });
}

// Deletes one archive at a time, each handler calling this again until m_surplus is empty. A
// failed deletion does not end the chain: of three whose second fails, the first and third are in
// m_removed and the report gets the second's reason. Only the first error is kept.
void TRemoteCopy::removeNext()
{
    if (m_surplus.isEmpty() || m_stopAsked) {
        end(true,
            StatusTexts::joined({}, ArchiveRetention::removalReport(m_removed, m_removalError, m_request.remotePath)));
        return;
    }
    const QString name = m_surplus.takeFirst();
    m_step = startStep({ QStringLiteral("deletefile"), RcloneProgram::fileAt(m_request.remotePath, name) },
        [this, name](bool ok, const QString &reason) {
            m_step = nullptr;
            if (ok)
                m_removed << name;
            else if (m_removalError.isEmpty())
                m_removalError = reason;
            removeNext();
        });
}

void TRemoteCopy::end(bool ok, const QString &report)
{
    if (m_ended)
        return;
    m_ended = true;
    emit finished(ok, report);
}
