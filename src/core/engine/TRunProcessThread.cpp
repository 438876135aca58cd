#include "TRunProcessThread.h"

#include "HandOver.h"
#include "PackingProgram.h"
#include "TBackupEngine.h"
#include "core/platform/ProgramRun.h"

TRunProcessThread::~TRunProcessThread()
{
    Join();
}

void TRunProcessThread::Start()
{
    m_worker = std::thread([this] { Execute(); });
}

void TRunProcessThread::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void TRunProcessThread::Execute()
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
        std::function<void(const QByteArray &)> onOutput;
        if (Engine->ShowConsole())
            onOutput = [this](const QByteArray &output) { handOverConsoleOutput(output); };
        takeOutcome(Platform::runProgram(
            invocation.program, invocation.arguments, PackingProgram::Environment().toStringList(), onOutput));
    }

    ActionCode = accEnding;
    handOverStatus();
}

void TRunProcessThread::takeOutcome(const Platform::ProgramOutcome &outcome)
{
    StatusCode = pisError;
    if (outcome.kind == Platform::ProgramOutcome::NotStarted) {
        Status = QStringLiteral("Not started: %1 could not be started (%2)")
                     .arg(PackingProgram::FileName(), outcome.error);
    } else if (outcome.kind == Platform::ProgramOutcome::Crashed) {
        Status = QStringLiteral("Failed: %1 crashed").arg(PackingProgram::FileName());
    } else if (outcome.exitStatus > PackingProgram::HighestKnownExitStatus) {
        Status = QStringLiteral("Failed: %1 ended with the unknown exit status %2")
                     .arg(PackingProgram::FileName())
                     .arg(outcome.exitStatus);
    } else {
        Status = QStringLiteral("Finished: ") + PackingProgram::ExitStatusMessage(outcome.exitStatus);
        if (outcome.exitStatus == 0)
            StatusCode = pisFinished;
    }
}

void TRunProcessThread::handOverStatus()
{
    Engine->handOver().run([this] { DoStatusChanged(); });
}

void TRunProcessThread::handOverConsoleOutput(const QByteArray &output)
{
    Engine->handOver().run([this, &output] { Engine->forwardConsoleOutput(NodeIDStringKey, output); });
}

void TRunProcessThread::DoStatusChanged()
{
    // The worker returns as soon as this hand-over is done: free it from the event loop.
    if (ActionCode == accEnding)
        QMetaObject::invokeMethod(
            Engine, [engine = Engine, thread = this] { engine->threadEnded(thread); }, Qt::QueuedConnection);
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
