// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EngineTypes.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QSet>

#include <map>
#include <memory>

class TRunProcessThread;
class TStagingFolder;

// Holds the waiting archive commands and starts them, each as one run of the packer
// (TRunProcessThread), a bounded number at a time: Run() starts up to the bound and every
// run that ends makes room for the next waiting one. Everything happens in the main thread:
// the runs are served by its event loop.
//
// Program end: shutdown() drops the waiting items and every report from then on, so an
// owner that is being torn down is never called back; started runs go on to their end
// while the event loop serves them, and shutdownComplete() follows the last one.
class TBackupEngine : public QObject
{
    Q_OBJECT

public:
    explicit TBackupEngine(QObject *parent = nullptr);
    // Waits for runs still going, without serving events; their reports are dropped.
    ~TBackupEngine() override;

    TEngineEndedEvent OnEngineEnded;
    TThreadStatusChanged OnThreadStatusChanged;
    TConsoleOutputEvent onConsoleOutput;
    TRunProgressEvent onRunProgress;
    TArchiveWrittenEvent onArchiveWritten;
    TArchivesRemovedEvent onArchivesRemoved;
    // The end report of a run that ends after shutdown(), which no other event carries on:
    // its owner, still there while the runs end, may keep a record of it.
    TThreadStatusChanged onEndedAfterShutdown;

    TEngineState State() const { return m_state; }
    // The queue's own stop and pause set the state directly.
    void setState(TEngineState state) { m_state = state; }
    bool ShowConsole() const { return m_showConsole; }
    void setShowConsole(bool show) { m_showConsole = show; }
    // Runs started and not yet counted as ended.
    int RunningCount() const { return m_runningCount; }
    // Waiting items in queue order; the first is the next to start.
    const QList<TBackupItem> &Items() const { return m_items; }
    int waitingCount() const { return static_cast<int>(m_items.size()); }

    // Where "zip.exe" is started from; ProgramDir() unless set (tests use their own).
    QString programDirectory() const { return m_programDirectory; }
    void setProgramDirectory(const QString &directory) { m_programDirectory = directory; }

    void AddItem(const QString &NodeIDStringKey, const TPackerCommand &Command, const TRunHooks &hooks = {});
    // Starts waiting items up to `Count` runs at once (below 1 means 1). Ends the engine at
    // once, as CheckEnded would, when nothing could be started and nothing runs.
    void Run(int Count);
    // Starts the item at `Index` unless paused; ignores a bad index.
    void StartNext(int Index);
    // Starts the item with this key at once, beyond the bound, unless paused.
    void RunItem(const QString &NodeIDStringKey);
    void RemoveItem(const QString &NodeIDStringKey);
    // Exact, case-sensitive match; -1 when no waiting item has the key.
    int IndexOfKey(const QString &NodeIDStringKey) const;
    void Pause();
    void Abort();
    // While starts are held no waiting item starts, not even through RunItem, and the
    // engine does not end while items wait; the state stays as it is. Whoever releases
    // them fills the free places again (Run).
    void setStartsHeld(bool held) { m_startsHeld = held; }
    bool startsHeld() const { return m_startsHeld; }
    // The end test, run after every end report has been delivered and counted.
    void CheckEnded(TEndReason Reason);
    void ThreadStatusForward(const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode,
        TItemProcessingStatus StatusCode);

    void shutdown();
    bool isShuttingDown() const { return m_shuttingDown; }
    // Asks every running packer to end now; their end reports follow as usual.
    void terminateRuns();

signals:
    // After shutdown(), once no run is left.
    void shutdownComplete();

private:
    // After a run's end report has been delivered.
    void countRunEnded(TRunProcessThread *run);
    // The private folder the runs in `destination` share while the engine is busy; `made`
    // tells whether it was made for this call.
    std::shared_ptr<const TStagingFolder> stagingFolderFor(const QString &destination, bool *made);

    TEngineState m_state = esIdle;
    bool m_showConsole = false;
    int m_runningCount = 0;
    QList<TBackupItem> m_items;
    QList<TRunProcessThread *> m_runs;
    QString m_programDirectory;
    bool m_shuttingDown = false;
    bool m_startsHeld = false;
    // Nothing is told any more, not even an end.
    bool m_destroying = false;
    quint64 m_runsStarted = 0;
    // By destination; made by the first run there, let go when the engine has no run (the
    // folder goes with the last run holding it).
    std::map<QString, std::shared_ptr<const TStagingFolder>> m_stagingFolders;
    // Destinations whose folders of ended processes were looked for: once is enough, as
    // this engine's own folders go when it is idle.
    QSet<QString> m_swept;
};
