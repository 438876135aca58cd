#include "TRunProcessThread.h"

#include "PackingProgram.h"
#include "TBackupEngine.h"

#include <QProcess>

void TRunProcessThread::run()
{
    Status = QStringLiteral("processing...");
    StatusCode = pisBackuping;
    ActionCode = accStarting;
    handOverStatus();

    const PackingProgram::Invocation invocation = PackingProgram::Prepare(CommandLine, ProgramDirectory);
    if (!invocation.refusal.isEmpty()) {
        Status = QStringLiteral("Not started: ") + invocation.refusal;
        StatusCode = pisError;
    } else {
        QProcess process;
        process.setProgram(invocation.program);
        process.setArguments(invocation.arguments);
        process.setProcessEnvironment(PackingProgram::Environment());
        process.setStandardInputFile(QProcess::nullDevice());
        if (Engine->ShowConsole()) {
            runShowingConsole(process);
        } else {
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
            process.start();
            process.waitForFinished(-1);
        }
        takeOutcome(process);
    }

    ActionCode = accEnding;
    handOverStatus();
}

void TRunProcessThread::runShowingConsole(QProcess &process)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return;
    while (process.waitForReadyRead(-1))
        handOverConsoleOutput(process.readAll());
    process.waitForFinished(-1);
    const QByteArray rest = process.readAll();
    if (!rest.isEmpty())
        handOverConsoleOutput(rest);
}

void TRunProcessThread::takeOutcome(const QProcess &process)
{
    StatusCode = pisError;
    if (process.error() == QProcess::FailedToStart) {
        Status = QStringLiteral("Not started: %1 could not be started (%2)")
                     .arg(PackingProgram::FileName(), process.errorString());
    } else if (process.exitStatus() == QProcess::CrashExit) {
        Status = QStringLiteral("Failed: %1 crashed").arg(PackingProgram::FileName());
    } else if (process.exitCode() > PackingProgram::HighestKnownExitStatus) {
        Status = QStringLiteral("Failed: %1 ended with the unknown exit status %2")
                     .arg(PackingProgram::FileName())
                     .arg(process.exitCode());
    } else {
        Status = QStringLiteral("Finished: ") + PackingProgram::ExitStatusMessage(process.exitCode());
        if (process.exitCode() == 0)
            StatusCode = pisFinished;
    }
}

void TRunProcessThread::handOverStatus()
{
    QMetaObject::invokeMethod(
        this, [this] { DoStatusChanged(); }, Qt::BlockingQueuedConnection);
}

void TRunProcessThread::handOverConsoleOutput(const QByteArray &output)
{
    QMetaObject::invokeMethod(
        this, [this, &output] { Engine->forwardConsoleOutput(NodeIDStringKey, output); }, Qt::BlockingQueuedConnection);
}

void TRunProcessThread::DoStatusChanged()
{
    // Once the engine shuts down its owner may be half destroyed: drop every report.
    if (Engine->isShuttingDown())
        return;
    if (OnStatusChanged)
        OnStatusChanged(NodeIDStringKey, Status, ActionCode, StatusCode);
    // Delivered first, counted after: a handler that starts the next run does so while this
    // one still counts as running.
    if (StatusCode == pisFinished || StatusCode == pisError)
        Engine->countRunEnded();
}
