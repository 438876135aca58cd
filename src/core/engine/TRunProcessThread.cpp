#include "TRunProcessThread.h"

#include "PackingProgram.h"
#include "TBackupEngine.h"
#include "TStagingFolder.h"
#include "core/platform/ChildProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <utility>

TRunProcessThread::TRunProcessThread(TBackupEngine *engine)
    : QObject(engine)
    , Engine(engine)
{
    connect(&m_process, &QProcess::finished, this, &TRunProcessThread::packerFinished);
    connect(&m_process, &QProcess::errorOccurred, this, &TRunProcessThread::packerErrorOccurred);
    connect(&m_process, &QProcess::readyRead, this, &TRunProcessThread::takeOutput);
}

void TRunProcessThread::Start()
{
    Status = QStringLiteral("processing...");
    StatusCode = pisBackuping;
    ActionCode = accStarting;
    DoStatusChanged();

    QString problem = Command.ProblemBeforeStart();
    const QString destination = QFileInfo(Command.Archive).path();
    if (problem.isEmpty()) {
        m_staging = Engine->stagingFolderFor(destination);
        if (!m_staging->prepare())
            problem = QStringLiteral("no private folder could be made in \"%1\"").arg(destination);
    }
    if (!problem.isEmpty()) {
        // Reported from the event loop, as every end is: the caller is still starting runs.
        QTimer::singleShot(0, this, [this, problem] { End(QStringLiteral("Not started: ") + problem, pisError); });
        return;
    }
    const QString staged = m_staging->stagedArchive(RunNumber);
    m_stagedArchive = QFile::encodeName(staged);
    m_process.setProgram(ProgramDirectory + PackingProgram::FileName());
    m_process.setArguments(Command.Arguments(staged));
    m_process.setProcessEnvironment(PackingProgram::Environment());
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    Platform::startInOwnProcessGroup(m_process);
}

void TRunProcessThread::Terminate()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.terminate();
}

void TRunProcessThread::WaitForEnd()
{
    m_process.waitForFinished(-1);
}

void TRunProcessThread::packerFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    takeOutput();
    if (!m_partialLine.isEmpty())
        forwardOutput(std::exchange(m_partialLine, {}));
    const auto [status, code] = Outcome(exitCode, exitStatus);
    End(status, code);
}

std::pair<QString, TItemProcessingStatus> TRunProcessThread::Outcome(
    int exitCode, QProcess::ExitStatus exitStatus) const
{
    const QString packer = PackingProgram::FileName();
    if (exitStatus == QProcess::CrashExit)
        return { QStringLiteral("Failed: %1 crashed").arg(packer), pisError };
    if (exitCode > PackingProgram::HighestKnownExitStatus)
        return { QStringLiteral("Failed: %1 ended with the unknown exit status %2").arg(packer).arg(exitCode),
            pisError };
    const QString finished = QStringLiteral("Finished: ") + PackingProgram::ExitStatusMessage(exitCode);
    // Status 18 still leaves an archive of everything that could be read.
    if (exitCode != 0 && exitCode != 18)
        return { finished, pisError };
    QString error;
    switch (m_staging->moveArchiveTo(RunNumber, Command.Archive, &error)) {
    case TStagingFolder::Move::Moved:
        return { finished, exitCode == 0 ? pisFinished : pisError };
    case TStagingFolder::Move::NoArchive:
        if (exitCode == 0)
            return { QStringLiteral("Failed: %1 ended without writing the archive").arg(packer), pisError };
        return { finished, pisError };
    case TStagingFolder::Move::NameTaken:
        return { QStringLiteral("Failed: \"%1\" already exists, so the archive was not put there").arg(Command.Archive),
            pisError };
    case TStagingFolder::Move::Failed:
        break;
    }
    return { QStringLiteral("Failed: the archive could not be moved to \"%1\" (%2)").arg(Command.Archive, error),
        pisError };
}

void TRunProcessThread::packerErrorOccurred(QProcess::ProcessError error)
{
    // Every other error comes with a finished signal of its own.
    if (error == QProcess::FailedToStart)
        End(QStringLiteral("Not started: %1 could not be started (%2)")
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
        for (const QByteArray &line : lines.split('\n'))
            percent = std::max(percent, PackingProgram::ProgressPercent(line));
        forwardOutput(lines);
    }
    // The open line: the dots of the file being packed.
    percent = std::max(percent, PackingProgram::ProgressPercent(m_partialLine));
    // 100 is for a run that ended well; zip may still test the archive after its last file.
    percent = std::min(percent, 99);
    if (percent != m_percent) {
        m_percent = percent;
        Engine->forwardProgress(NodeIDStringKey, percent);
    }
}

void TRunProcessThread::forwardOutput(QByteArray text)
{
    // zip names the archive by the path it was given: the user knows only the final one.
    if (!m_stagedArchive.isEmpty())
        text.replace(m_stagedArchive, QFile::encodeName(Command.Archive));
    Engine->forwardConsoleOutput(NodeIDStringKey, text);
}

void TRunProcessThread::End(const QString &status, TItemProcessingStatus code)
{
    if (m_ended)
        return;
    m_ended = true;
    // A finished run's archive has gone to its name; any other end may leave one behind.
    if (m_staging && code != pisFinished)
        m_staging->discard(RunNumber);
    Status = status;
    StatusCode = code;
    ActionCode = accEnding;
    DoStatusChanged();
    deleteLater();
}

void TRunProcessThread::DoStatusChanged()
{
    // Once the engine shuts down its owner may be half destroyed: drop every report.
    if (!Engine->isShuttingDown() && OnStatusChanged)
        OnStatusChanged(NodeIDStringKey, Status, ActionCode, StatusCode);
    // Delivered first, counted after: a handler that starts the next run does so while this
    // one still counts as running.
    if (ActionCode == accEnding)
        Engine->countRunEnded(this);
}
