// SPDX-License-Identifier: GPL-3.0-or-later
#include "TRunProcessThread.h"

#include "ArchiveRetention.h"
#include "PackingProgram.h"
#include "RunEnd.h"
#include "TStagingFolder.h"
#include "core/hooks/THookRun.h"
#include "core/platform/ChildProcess.h"

#include <QFile>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// A failed run's status with zip's own reason after it.
QString withReason(const QString &status, const QString &reason)
{
    if (reason.isEmpty())
        return status;
    return status.endsWith(u' ') ? status + reason : QStringLiteral("%1 (%2)").arg(status, reason);
}

} // namespace

TRunProcessThread::TRunProcessThread(const QString &key, TPackerCommand command, const QString &program,
    std::shared_ptr<const TStagingFolder> staging, quint64 runNumber, QObject *parent, TRunHooks hooks)
    : QObject(parent)
    , NodeIDStringKey(key)
    , Command(std::move(command))
    , m_program(program)
    , m_staging(std::move(staging))
    , m_runNumber(runNumber)
    , m_hooks(std::move(hooks))
{
    connect(&m_process, &QProcess::finished, this, &TRunProcessThread::packerFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &TRunProcessThread::packerErrorOccurred);
    connect(&m_process, &QProcess::readyRead, this, &TRunProcessThread::takeOutput);
}

void TRunProcessThread::start()
{
    Status = QStringLiteral("processing...");
    StatusCode = pisBackuping;
    ActionCode = accStarting;
    DoStatusChanged();

    QString problem = Command.problemBeforeStart();
    if (problem.isEmpty() && !m_staging->isValid())
        problem = QStringLiteral("no private folder could be made in \"%1\" (%2)")
                      .arg(Command.destination, m_staging->errorString());
    if (!problem.isEmpty()) {
        // Reported from the event loop, as every end is: the caller is still starting runs.
        QTimer::singleShot(0, this, [this, problem] { endRun(QStringLiteral("Not started: ") + problem, pisError); });
        return;
    }
    if (m_hooks.before.isEmpty()) {
        startPacker();
        return;
    }
    runHook(BackupHooks::Step::Before, BackupHooks::environment(m_hooks, BackupHooks::Step::Before, Command.archive()),
        [this](const QString &hookProblem) {
            if (hookProblem.isEmpty())
                startPacker();
            else
                endRun(QStringLiteral("Not started: %1 (%2) %3")
                           .arg(BackupHooks::stepName(BackupHooks::Step::Before), m_hooks.before.constFirst(),
                               hookProblem),
                    pisError);
        });
}

void TRunProcessThread::startPacker()
{
    m_process.setProgram(m_program);
    const QString staged = m_staging->stagedArchive(m_runNumber);
    m_stagedArchive = QFile::encodeName(staged);
    const QStringList items = Command.packedItems();
    m_process.setArguments(Command.arguments(staged, items));
    m_losses = TPackerLosses(items);
    m_process.setProcessEnvironment(PackingProgram::environment());
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    Platform::startPacker(m_process, m_staging->folder());
}

void TRunProcessThread::terminate()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.terminate();
    if (m_hook)
        m_hook->terminate();
}

void TRunProcessThread::waitForEnd()
{
    m_process.waitForFinished(-1);
    if (m_hook)
        m_hook->waitForEnd();
}

void TRunProcessThread::packerFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    takeOutput();
    if (!m_partialLine.isEmpty()) {
        m_losses.takeLine(m_partialLine);
        m_errorLines.takeLine(m_partialLine);
        forwardOutput(std::exchange(m_partialLine, {}));
    }
    auto [status, code] = outcome(exitCode, exitStatus);
    // The archive is at its name and the run ended OK: only now may older ones go.
    if (code == pisFinished && Command.keepArchives > 0)
        status += removeOldArchives();
    endRun(status, code);
}

QString TRunProcessThread::removeOldArchives()
{
    // The destination the archive was moved into, not its path looked up again.
    QString error;
    const QStringList removed = ArchiveRetention::removeSurplus(m_staging->destination().descriptor(),
        ArchiveRetention::captionOf(Command.archiveName), Command.keepArchives, &error);
    if (!removed.isEmpty())
        emit archivesRemoved(NodeIDStringKey, removed);
    return ArchiveRetention::removalReport(removed, error);
}

std::pair<QString, TItemProcessingStatus> TRunProcessThread::outcome(int exitCode, QProcess::ExitStatus exitStatus)
{
    const QString packer = PackingProgram::FileName();
    const QString reason = m_errorLines.reason(m_stagedArchive, Command.archive());
    if (exitStatus == QProcess::CrashExit)
        return { withReason(QStringLiteral("Failed: %1 crashed").arg(packer), reason), pisError };
    if (exitCode > PackingProgram::HighestKnownExitStatus)
        return { withReason(
                     QStringLiteral("Failed: %1 ended with the unknown exit status %2").arg(packer).arg(exitCode),
                     reason),
            pisError };
    const QString finished = QStringLiteral("Finished: ") + PackingProgram::exitStatusMessage(exitCode);
    // Status 18 still leaves an archive of everything that could be read.
    if (exitCode != 0 && exitCode != 18)
        return { withReason(finished, reason), pisError };
    QString error;
    switch (m_staging->moveArchiveTo(m_runNumber, Command.archiveName, &error)) {
    case TStagingFolder::Move::Moved:
        m_archiveWritten = true;
        emit archiveWritten(NodeIDStringKey, Command.archive());
        return m_losses.outcome(exitCode);
    case TStagingFolder::Move::NoArchive:
        if (exitCode == 0)
            return { withReason(QStringLiteral("Failed: %1 ended without writing the archive").arg(packer), reason),
                pisError };
        return { withReason(finished, reason), pisError };
    case TStagingFolder::Move::NameTaken:
        return {
            QStringLiteral("Failed: \"%1\" already exists, so the archive was not put there").arg(Command.archive()),
            pisError
        };
    case TStagingFolder::Move::Failed:
        break;
    }
    return { QStringLiteral("Failed: the archive could not be moved to \"%1\" (%2)").arg(Command.archive(), error),
        pisError };
}

void TRunProcessThread::packerErrorOccurred(QProcess::ProcessError error)
{
    // Every other error comes with a finished signal of its own.
    if (error == QProcess::FailedToStart)
        endRun(QStringLiteral("Not started: %1 could not be started (%2)")
                   .arg(PackingProgram::FileName(), m_process.errorString()),
            pisError);
}

void TRunProcessThread::takeOutput()
{
    const QByteArray output = m_process.readAll();
    if (output.isEmpty())
        return;
    m_partialLine += output;
    int percent = m_percent;
    if (const qsizetype end = m_partialLine.lastIndexOf('\n'); end >= 0) {
        const QByteArray lines = m_partialLine.first(end + 1);
        m_partialLine.remove(0, end + 1);
        for (const QByteArray &line : lines.split('\n')) {
            m_losses.takeLine(line);
            m_errorLines.takeLine(line);
            percent = std::max(percent, PackingProgram::progressPercent(line));
        }
        forwardOutput(lines);
    }
    // The open line: the dots of the file being packed.
    percent = std::max(percent, PackingProgram::progressPercent(m_partialLine));
    // 100 is for a run that ended well; zip may still test the archive after its last file.
    percent = std::min(percent, 99);
    if (percent != m_percent) {
        m_percent = percent;
        emit progressChanged(NodeIDStringKey, percent);
    }
}

void TRunProcessThread::forwardOutput(QByteArray text)
{
    // zip names the archive by the path it was given: the user knows only the final one.
    if (!m_stagedArchive.isEmpty())
        text.replace(m_stagedArchive, QFile::encodeName(Command.archive()));
    emit consoleOutput(NodeIDStringKey, text);
}

void TRunProcessThread::endRun(const QString &status, TItemProcessingStatus code)
{
    if (m_ended)
        return;
    m_ended = true;
    // A finished run's archive has gone to its name; any other end may leave one behind.
    if (code != pisFinished)
        m_staging->discard(m_runNumber);
    // The folder goes with the last run holding it, before the engine may go idle.
    m_staging.reset();
    if (m_hooks.after.isEmpty()) {
        report(status, code);
        return;
    }
    const QProcessEnvironment environment = BackupHooks::environment(m_hooks, BackupHooks::Step::After,
        m_archiveWritten ? Command.archive() : QString(), runOutcomeOf(code, status), status);
    runHook(BackupHooks::Step::After, environment, [this, status, code](const QString &problem) {
        // The archive stays what it is: the command's failure is told, not the backup's.
        report(problem.isEmpty() ? status
                                 : QStringLiteral("%1; %2 (%3) %4")
                                       .arg(status, BackupHooks::stepName(BackupHooks::Step::After),
                                           m_hooks.after.constFirst(), problem),
            code);
    });
}

void TRunProcessThread::report(const QString &status, TItemProcessingStatus code)
{
    Status = status;
    StatusCode = code;
    ActionCode = accEnding;
    DoStatusChanged();
    deleteLater();
}

void TRunProcessThread::runHook(
    BackupHooks::Step step, const QProcessEnvironment &environment, std::function<void(const QString &)> then)
{
    if (!m_hook) {
        m_hook = new THookRun(this);
        // Its lines join zip's in the run's output, for "Show output".
        connect(m_hook, &THookRun::output, this,
            [this](const QByteArray &lines) { emit consoleOutput(NodeIDStringKey, lines); });
    }
    connect(m_hook, &THookRun::ended, this, std::move(then), Qt::SingleShotConnection);
    m_hook->start(step == BackupHooks::Step::Before ? m_hooks.before : m_hooks.after, environment);
}

void TRunProcessThread::DoStatusChanged()
{
    emit statusChanged(NodeIDStringKey, Status, ActionCode, StatusCode);
    // Delivered first, counted after: a handler that starts the next run does so while this
    // one still counts as running.
    if (ActionCode == accEnding)
        emit ended(this);
}
