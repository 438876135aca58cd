#pragma once

#include "EngineTypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>

class HandOver;
class TRunProcessThread;

// Holds the waiting archive commands and starts them, each in its own worker thread
// (TRunProcessThread), a bounded number at a time.
//
// Every call and every event happens in the main thread; workers reach the engine only
// through a blocking hand-over to the main thread. The one field a worker reads directly
// is ShowConsole.
//
// Program end: call Shutdown() (the destructor does it too). Waiting items are dropped,
// runs already started go on to their end while the caller's thread keeps serving events,
// and every report that arrives from then on is dropped: neither the events nor the
// counters are touched again, so an owner that is being torn down is never called back.
// When Shutdown() returns, every worker thread of this engine has ended and been freed.
// Never call it from one of the engine's own events: the worker whose report is being
// handled waits for that handler to return.
class TBackupEngine : public QObject
{
    Q_OBJECT

public:
    explicit TBackupEngine(QObject *parent = nullptr);
    ~TBackupEngine() override;

    TEngineEndedEvent OnEngineEnded;
    TThreadStatusChanged OnThreadStatusChanged;
    TConsoleOutputEvent OnConsoleOutput;

    TEngineState State() const { return m_state; }
    // The queue's own stop and pause set the state directly.
    void setState(TEngineState state) { m_state = state; }
    bool ShowConsole() const { return m_showConsole.load(std::memory_order_relaxed); }
    void setShowConsole(bool show) { m_showConsole.store(show, std::memory_order_relaxed); }
    // Runs started and not yet counted as ended.
    int RunningCount() const { return m_runningCount; }
    // Waiting items in queue order; the first is the next to start.
    const QList<TBackupItem> &Items() const { return m_items; }
    int WaitingCount() const { return static_cast<int>(m_items.size()); }

    // Where "zip.exe" is started from; ProgramDir() unless set (tests use their own).
    QString ProgramDirectory() const { return m_programDirectory; }
    void setProgramDirectory(const QString &directory);

    void AddItem(const QString &NodeIDStringKey, const QString &CommandLine);
    // Starts waiting items up to `Count` runs at once (below 1 means 1). Ends the engine at
    // once, as CheckEnded would, when nothing could be started and nothing runs.
    void Run(int Count);
    // Starts the item at `Index` in a new worker unless paused; ignores a bad index.
    void StartNext(int Index);
    // Starts the item with this key at once, beyond the bound, unless paused.
    void RunItem(const QString &NodeIDStringKey);
    void RemoveItem(const QString &NodeIDStringKey);
    // Exact, case-sensitive match; -1 when no waiting item has the key.
    int IndexOfKey(const QString &NodeIDStringKey) const;
    void Pause();
    void Abort();
    // The end test, run after every end report has been delivered and counted.
    void CheckEnded(TEndReason Reason);
    void ThreadStatusForward(const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode,
        TItemProcessingStatus StatusCode);

    void Shutdown();
    bool isShuttingDown() const { return m_shuttingDown; }

private:
    friend class TRunProcessThread;
    // Called by a worker's end report, in the main thread, after it has been delivered.
    void countRunEnded();
    HandOver &handOver() { return *m_handOver; }
    void forwardConsoleOutput(const QString &NodeIDStringKey, const QByteArray &Output);
    void threadEnded(TRunProcessThread *thread);

    TEngineState m_state = esIdle;
    std::atomic<bool> m_showConsole = false;
    int m_runningCount = 0;
    QList<TBackupItem> m_items;
    QString m_programDirectory;
    HandOver *m_handOver;
    // Worker threads not yet ended and freed: only Shutdown() waits on it.
    int m_liveThreads = 0;
    bool m_shuttingDown = false;
};
