#include "TBackupEngine.h"

#include "HandOver.h"
#include "TRunProcessThread.h"
#include "core/common/ProgramDir.h"

#include <QCoreApplication>

TBackupEngine::TBackupEngine(QObject *parent)
    : QObject(parent)
    , m_programDirectory(ProgramDir())
    , m_handOver(new HandOver(this))
{
}

TBackupEngine::~TBackupEngine()
{
    Shutdown();
}

void TBackupEngine::setProgramDirectory(const QString &directory)
{
    m_programDirectory = directory;
}

void TBackupEngine::AddItem(const QString &NodeIDStringKey, const QString &CommandLine)
{
    m_items.append({ NodeIDStringKey, CommandLine });
}

void TBackupEngine::Run(int Count)
{
    if (m_shuttingDown)
        return;
    if (Count <= 0)
        Count = 1;
    // Runs still going from before a pause or an abort are not counted on the way back in.
    const int starts = m_state == esRunning ? Count - m_runningCount : Count;
    m_state = esRunning;
    for (int i = 0; i < starts; ++i)
        StartNext(0);
    // With nothing started and nothing running no end report would ever end the engine.
    if (m_runningCount == 0)
        CheckEnded(erOK);
}

void TBackupEngine::StartNext(int Index)
{
    if (m_state == esPaused || m_shuttingDown)
        return;
    if (Index < 0 || Index >= m_items.size())
        return;
    auto *thread = new TRunProcessThread;
    thread->Engine = this;
    thread->OnStatusChanged = [this](const QString &key, const QString &status, TActionCode action,
                                  TItemProcessingStatus code) { ThreadStatusForward(key, status, action, code); };
    const TBackupItem item = m_items.takeAt(Index);
    thread->NodeIDStringKey = item.NodeIDStringKey;
    thread->CommandLine = item.CommandLine;
    thread->ProgramDirectory = m_programDirectory;
    m_state = esRunning;
    ++m_runningCount;
    ++m_liveThreads;
    thread->Start();
}

void TBackupEngine::RunItem(const QString &NodeIDStringKey)
{
    if (m_state == esPaused)
        return;
    const int index = IndexOfKey(NodeIDStringKey);
    if (index >= 0)
        StartNext(index);
}

void TBackupEngine::RemoveItem(const QString &NodeIDStringKey)
{
    const int index = IndexOfKey(NodeIDStringKey);
    if (index >= 0)
        m_items.removeAt(index);
}

int TBackupEngine::IndexOfKey(const QString &NodeIDStringKey) const
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items[i].NodeIDStringKey == NodeIDStringKey)
            return static_cast<int>(i);
    }
    return -1;
}

void TBackupEngine::Pause()
{
    m_state = esPaused;
}

void TBackupEngine::Abort()
{
    m_state = esAborted;
    m_items.clear();
}

void TBackupEngine::CheckEnded(TEndReason Reason)
{
    if (m_runningCount != 0 || m_state == esPaused)
        return;
    m_state = esIdle;
    if (OnEngineEnded)
        OnEngineEnded(this, Reason);
}

void TBackupEngine::ThreadStatusForward(
    const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode, TItemProcessingStatus StatusCode)
{
    if (OnThreadStatusChanged)
        OnThreadStatusChanged(NodeIDStringKey, Status, ActionCode, StatusCode);
}

void TBackupEngine::Shutdown()
{
    m_shuttingDown = true;
    m_items.clear();
    // The workers block on hand-overs that only this thread can serve, so serve events
    // until every one of them has ended and been freed.
    while (m_liveThreads > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TBackupEngine::countRunEnded()
{
    --m_runningCount;
    CheckEnded(erOK);
}

void TBackupEngine::forwardConsoleOutput(const QString &NodeIDStringKey, const QByteArray &Output)
{
    if (!m_shuttingDown && OnConsoleOutput)
        OnConsoleOutput(NodeIDStringKey, Output);
}

void TBackupEngine::threadEnded(TRunProcessThread *thread)
{
    thread->Join();
    delete thread;
    --m_liveThreads;
}
