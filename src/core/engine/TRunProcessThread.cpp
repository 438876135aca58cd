#include "TRunProcessThread.h"

#include "PackingProgram.h"
#include "TBackupEngine.h"
#include "core/platform/ChildProcess.h"

#include <QTimer>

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

    const QString problem = Command.ProblemBeforeStart();
    if (!problem.isEmpty()) {
        // Reported from the event loop, as every end is: the caller is still starting runs.
        QTimer::singleShot(0, this, [this, problem] { End(QStringLiteral("Not started: ") + problem, pisError); });
        return;
    }
    m_process.setProgram(ProgramDirectory + PackingProgram::FileName());
    m_process.setArguments(Command.Arguments());
    m_process.setProcessEnvironment(PackingProgram::Environment());
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_showConsole = Engine->ShowConsole();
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
    if (exitStatus == QProcess::CrashExit)
        End(QStringLiteral("Failed: %1 crashed").arg(PackingProgram::FileName()), pisError);
    else if (exitCode > PackingProgram::HighestKnownExitStatus)
        End(QStringLiteral("Failed: %1 ended with the unknown exit status %2")
                .arg(PackingProgram::FileName())
                .arg(exitCode),
            pisError);
    else
        End(QStringLiteral("Finished: ") + PackingProgram::ExitStatusMessage(exitCode),
            exitCode == 0 ? pisFinished : pisError);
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
    if (m_showConsole)
        Engine->forwardConsoleOutput(NodeIDStringKey, output);
    m_partialLine += output;
    const qsizetype end = m_partialLine.lastIndexOf('\n');
    if (end < 0)
        return;
    int percent = m_percent;
    for (const QByteArray &line : m_partialLine.first(end).split('\n')) {
        if (const int linePercent = PackingProgram::ProgressPercent(line); linePercent >= 0)
            percent = linePercent;
    }
    m_partialLine.remove(0, end + 1);
    if (percent != m_percent) {
        m_percent = percent;
        Engine->forwardProgress(NodeIDStringKey, percent);
    }
}

void TRunProcessThread::End(const QString &status, TItemProcessingStatus code)
{
    if (m_ended)
        return;
    m_ended = true;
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
