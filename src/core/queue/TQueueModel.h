// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ArchiveCommandLine.h"
#include "TQueueNodeData.h"
#include "core/common/ProgramSettings.h"
#include "core/engine/EngineTypes.h"
#include "core/hooks/TBackupHooks.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QString>

#include <array>

class TBackupEngine;
class TJobDocument;

// The processing queue: one row per job sent for backup, its status and times. Owns the
// backup engine, turns a job into a row and an engine item, keeps the rows up to date from
// the engine's reports. Main thread only.
//
// A view shows it as a flat table of eight columns (Column, ColumnCaptions, ColumnWidths);
// colours and painting are the view's. Every cell is read-only text (Qt::DisplayRole) but
// the last, "Progress", whose display value is the percentage as an int (none before the
// start, none for a run that never started), for the view to draw as a bar. Every cell
// tells its row's status code (StatusCodeRole), for the view to show how the run went, and
// has the full status text as its tooltip; the path columns put their full text before it.
// Rows change through AddJob, the engine's reports, RunQueue, StopQueue, PauseQueue and
// removeRows; each change emits dataChanged (or rowsInserted / rowsRemoved).
//
// Every job's end passes through here once, as runEnded: a run's end report (also when its
// row was removed meanwhile, or came after shutdown()), a job refused for its destination, a
// waiting job aborted by StopQueue or left at shutdown(), and one the caller aborted before
// it was queued (AbortJob).
class TQueueModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        ColCaption = 0,
        ColItemsToPack,
        ColDestination,
        ColStatus,
        ColStartTime,
        ColEndTime,
        ColProcessingTime,
        ColProgress,
        ColumnCount
    };
    static const std::array<const char *, ColumnCount> ColumnCaptions;
    static constexpr std::array<int, ColumnCount> ColumnWidths { 120, 200, 100, 100, 80, 80, 90, 100 };
    // The row's TItemProcessingStatus, as an int.
    static constexpr int StatusCodeRole = Qt::UserRole + 1;

    explicit TQueueModel(QObject *parent = nullptr);
    // Runs still going are waited for (see TBackupEngine); their reports no longer reach
    // this model. Call shutdown() first to let them end while events are served.
    ~TQueueModel() override;

    // --- QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The engine's state and counts.
    TEngineState State() const;
    int RunningCount() const;
    int waitingCount() const;
    // Where "zip.exe" is started from (tests use their own).
    void setProgramDirectory(const QString &directory);

    // Queues one job node of `sourceTree` to `destination` (empty: the job's own
    // DestinationDirectory). Returns the new row's key, or "" when nothing was queued: no
    // tree or node, not a job, or an unusable destination (the job's DestinationError is
    // then set; it is cleared when the destination is usable). The destination is tested
    // (and created) before the command is built.
    // A refused job is told through runEnded at once; with a command to run after each
    // backup it goes to the engine instead, without a row, to run that command and end as
    // not started.
    QString AddJob(TJobDocument *sourceTree, const QModelIndex &sourceNode, const QString &destination);
    // A job that was to be queued but was not, because a stop came first: told through
    // runEnded as aborted, without a row.
    void AbortJob(TJobDocument *sourceTree, const QModelIndex &sourceNode);
    // Hands ShowBackupConsole and CountOfProcessesAtOnce to the engine and runs it. Waiting
    // rows a pause marked "Paused..." read "Pending..." again.
    void RunQueue();
    // Waiting rows become "Aborted by user" and the engine aborts: its waiting items go,
    // started runs finish. The engine is reached even when no row is left.
    void StopQueue();
    // Waiting rows show "Paused..." and the engine pauses: no run starts until RunQueue.
    // The engine is reached even when no row is left.
    void PauseQueue();
    // While a question about the queue is open: no waiting job starts, and the engine keeps
    // its state. Releasing lets a running queue fill its free places again.
    void holdStarts();
    void releaseStarts();
    // Program end: nothing starts any more and no report reaches the rows; shutdownComplete
    // follows once the started runs have ended. Waiting jobs end as aborted (runEnded), and
    // so do the started runs, each as it ends.
    void shutdown();
    // Asks every running packer to end now.
    void terminateRuns();

    // Row whose key equals `key` ignoring the case of A to Z, or -1.
    int FindNodeByKey(const QString &key) const;
    // nullptr for a row that does not exist.
    const TQueueNodeData *nodeData(int row) const;
    // The last lines zip printed in the row's run (see TRunOutput); "" for no row.
    QByteArray keptOutput(int row) const;

    // Starts the waiting job of this key at once, beyond the bound, unless paused.
    void RunItem(const QString &NodeIDStringKey);
    // Row popup "Backup": RunItem for the row's key.
    void backupRow(int row);
    // Whether backupRow would start the row now: it waits in the engine, which is not paused.
    bool canBackupRow(int row) const;
    // Whether a row's run has ended (well, failed or aborted): such rows can only go.
    static bool hasEnded(TItemProcessingStatus code);
    bool hasEndedRows() const;
    // "Clear finished rows": removes every row whose run has ended.
    void clearFinishedRows();
    // Row popup "Remove" (through removeRow): drops the rows' waiting engine items, then the
    // rows, whatever their status. A running row's run goes on to its end.
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

    // Options, read anew on every RunQueue.
    void setShowBackupConsole(bool show) { m_showBackupConsole = show; }
    bool showBackupConsole() const { return m_showBackupConsole; }
    // Whether a run starting now hands its output on: the option as of the last RunQueue.
    bool runsShowConsole() const;
    void setCountOfProcessesAtOnce(int count) { m_countOfProcessesAtOnce = count; }
    int countOfProcessesAtOnce() const { return m_countOfProcessesAtOnce; }
    // zip tests each archive it writes (-T); applies to the jobs queued from then on.
    void setTestArchives(bool test) { m_choices.testArchive = test; }
    bool testArchives() const { return m_choices.testArchive; }
    // Every choice for the commands of jobs queued from now on, testing included.
    void setPackingChoices(const TPackingChoices &choices) { m_choices = choices; }
    const TPackingChoices &packingChoices() const { return m_choices; }
    // The commands run before and after each backup; for the jobs queued from now on.
    void setHooks(const TBackupHooks &hooks) { m_hooks = hooks; }
    const TBackupHooks &hooks() const { return m_hooks; }

    // Handler of the engine's run reports.
    void ThreadStatusChanged(const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode,
        TItemProcessingStatus StatusCode);

    // "hh:nn:ss" (locale time separator) between two moments, whole seconds as shown in
    // the time columns. Hours go past 23 for runs of a day or more; never negative.
    static QString ProcessingTime(const QDateTime &start, const QDateTime &end);

signals:
    // The engine has ended (connect to the main window's UpdateCommandStates).
    void EngineEnded();
    // StopQueue or PauseQueue changed the engine's state, a row's run ended or rows went
    // (also UpdateCommandStates).
    void commandStatesChanged();
    // AddJob left a job out: its destination `destination` cannot be used, for `reason`.
    void jobSkipped(const QString &caption, const QString &destination, const QString &reason);
    // Every run report after the row was updated, with the status it carried; `row` is -1
    // when its row was removed.
    void runReported(int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status);
    // After shutdown(), once no run is left.
    void shutdownComplete();
    // zip's output of a run in whole lines, as it arrives (also kept in the row).
    void consoleOutput(const QString &NodeIDStringKey, const QByteArray &output);
    // A run's progress changed; `row` is -1 when its row was removed.
    void progressChanged(int row, const QString &NodeIDStringKey, int percent);
    // A job's end, once for each (see the class): its row as it ended, or what stands for
    // one (jobFile, Caption, Destination, Status, StatusCode, times, archive).
    void runEnded(const TQueueNodeData &ended);

private:
    void emitRowChanged(int row);
    // What stands for the row of `job` that ended, or never was, with `status` and `code`.
    static TQueueNodeData endedWithoutRow(const TJobNodeData &job, const QString &jobFile, const QString &destination,
        const QString &status, TItemProcessingStatus code);
    // The end report of `key` for runEnded, from the row or from m_rowless.
    void tellEnded(int row, const QString &key, const QString &status, TItemProcessingStatus code);
    // runEnded for the refused jobs still waiting in the engine, which is about to drop them.
    void tellWaitingRowlessEnded();
    // The row of a run, or what stands for it in m_rowless; nullptr for neither.
    TQueueNodeData *runData(const QString &key);
    void runProgress(const QString &NodeIDStringKey, int Percent);
    void runOutput(const QString &NodeIDStringKey, const QByteArray &Output);
    void emitAllRowsChanged();

    TBackupEngine *m_engine;
    QList<TQueueNodeData> m_rows;
    bool m_showBackupConsole = false;
    int m_countOfProcessesAtOnce = TProgramSettings::DefaultCountOfProcessesAtOnce;
    TPackingChoices m_choices;
    TBackupHooks m_hooks;
    // Runs whose end is still to be told but that have no row: rows removed while their run
    // went on, refused jobs handed to the engine for the command after each backup.
    QHash<QString, TQueueNodeData> m_rowless;
    bool m_shuttingDown = false;
};
