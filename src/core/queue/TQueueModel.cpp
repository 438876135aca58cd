// SPDX-License-Identifier: GPL-3.0-or-later
#include "TQueueModel.h"
#include "core/engine/StatusTexts.h"

#include "ArchiveCommandLine.h"
#include "core/common/AsciiCase.h"
#include "core/common/RandomKey.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/TBackupEngine.h"
#include "core/history/RunOutcome.h"
#include "core/history/TRunRecord.h"

#include <algorithm>

// headerData() picks a caption by column number, so the order here must be that of the Col
// constants. The texts are only marked here and translated when they are asked for.
const std::array<const char *, TQueueModel::ColumnCount> TQueueModel::ColumnCaptions {
    QT_TRANSLATE_NOOP("TQueueModel", "Caption"), QT_TRANSLATE_NOOP("TQueueModel", "Items To Pack"),
    QT_TRANSLATE_NOOP("TQueueModel", "Destination Archive"), QT_TRANSLATE_NOOP("TQueueModel", "Processing Status"),
    QT_TRANSLATE_NOOP("TQueueModel", "Start Time"), QT_TRANSLATE_NOOP("TQueueModel", "End Time"),
    QT_TRANSLATE_NOOP("TQueueModel", "Processing time"), QT_TRANSLATE_NOOP("TQueueModel", "Progress")
};

namespace {

// A paused queue changes only the text of its waiting rows, not their code, so those rows still
// count as waiting here.
bool isWaiting(TItemProcessingStatus code)
{
    return code == pisChecking || code == pisPending;
}

} // namespace

// The engine names a run by its key, not by a row number, since rows move when others are removed.
// The callbacks about a run therefore look the key up each time, among the rows or among the runs
// kept in m_rowless, which have no row.
TQueueModel::TQueueModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_engine(new TBackupEngine(this))
{
    m_engine->OnEngineEnded = [this](TBackupEngine *, TEndReason) { emit EngineEnded(); };
    m_engine->OnThreadStatusChanged
        = [this](const QString &key, const QString &status, TActionCode action, TItemProcessingStatus code) {
              ThreadStatusChanged(key, status, action, code);
          };
    m_engine->onConsoleOutput = [this](const QString &key, const QByteArray &output) { runOutput(key, output); };
    m_engine->onRunProgress = [this](const QString &key, int percent) { runProgress(key, percent); };
    m_engine->onArchiveWritten = [this](const QString &key, const QString &path) {
        // Another stamp than the queued one when someone had taken that name.
        if (TQueueNodeData *data = runData(key)) {
            data->archive = path;
            data->archiveWritten = true;
        }
    };
    m_engine->onArchivesRemoved = [this](const QString &key, const QStringList &names) {
        if (TQueueNodeData *data = runData(key))
            data->removedArchives = names;
    };
    // The rows stay as they are once the program ends; the end is still told.
    m_engine->onEndedAfterShutdown
        = [this](const QString &key, const QString &status, TActionCode, TItemProcessingStatus code) {
              if (const TQueueNodeData *data = runData(key)) {
                  TQueueNodeData ended = *data;
                  // The copy above has to come first: `data` may point to the very entry that is
                  // removed here.
                  m_rowless.remove(key);
                  ended.Status = status;
                  ended.StatusCode = code;
                  ended.EndTime = QDateTime::currentDateTime();
                  emit runEnded(ended);
              }
          };
    connect(m_engine, &TBackupEngine::shutdownComplete, this, &TQueueModel::shutdownComplete);
}

TQueueModel::~TQueueModel() = default;

TEngineState TQueueModel::State() const
{
    return m_engine->State();
}

int TQueueModel::RunningCount() const
{
    return m_engine->RunningCount();
}

int TQueueModel::waitingCount() const
{
    return m_engine->waitingCount();
}

bool TQueueModel::runsShowConsole() const
{
    return m_engine->ShowConsole();
}

void TQueueModel::setProgramDirectory(const QString &directory)
{
    m_engine->setProgramDirectory(directory);
}

// A table has no children, so a valid parent has no rows.
int TQueueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TQueueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TQueueModel::data(const QModelIndex &index, int role) const
{
    // Null for a row out of range, which covers the -1 of an invalid index too.
    const TQueueNodeData *row = nodeData(index.row());
    if (!index.isValid() || row == nullptr)
        return {};
    if (role == StatusCodeRole)
        return int(row->StatusCode);
    if (role == Qt::ToolTipRole) {
        // These two columns put their own text above the status in the tool tip; the others show
        // the status alone.
        if (index.column() == ColItemsToPack || index.column() == ColDestination)
            return QString(data(index, Qt::DisplayRole).toString() + u'\n' + StatusTexts::shown(row->Status));
        return StatusTexts::shown(row->Status);
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColCaption:
        return row->Caption;
    case ColItemsToPack:
        return row->ItemsToPack;
    case ColDestination:
        return row->Destination;
    case ColStatus:
        return StatusTexts::shown(row->Status);
    case ColStartTime:
        return row->StartTimeText;
    case ColEndTime:
        return row->EndTimeText;
    case ColProcessingTime:
        return row->ProcessingTime;
    case ColProgress:
        // A negative progress means that there is none to show: the cell stays empty instead of
        // showing 0.
        return row->progress < 0 ? QVariant() : QVariant(row->progress);
    default:
        return QString();
    }
}

QVariant TQueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return tr(ColumnCaptions[static_cast<std::size_t>(section)]);
    return {};
}

// Queues a job and returns the key of its new row. The result is empty when the node is no job or
// its destination is refused, even if a run without a row is queued for the command after the
// backup.
QString TQueueModel::AddJob(TJobDocument *sourceTree, const QModelIndex &sourceNode, const QString &destination)
{
    if (sourceTree == nullptr || !sourceNode.isValid())
        return {};
    const std::optional<TJobNodeData> job = sourceTree->nodeData(sourceNode);
    if (!job || !job->isJob())
        return {};

    const QString usedDestination = destinationFor(*job, destination);
    const QString prepared = preparedDestinationText(usedDestination);
    // Checked by trying, not just looking: this may create the destination folder, and it makes
    // and removes a test file in it.
    const QString problem = destinationProblem(prepared);
    // Also repaints the job in the source tree.
    sourceTree->setDestinationError(sourceNode, !problem.isEmpty(), problem);
    const QString jobFile = TRunRecord::jobFileKey(sourceTree->FileName());
    const TRunHooks hooks = TRunHooks::forJob(m_hooks, job->Caption, jobFile);
    if (!problem.isEmpty()) {
        emit jobSkipped(job->Caption, usedDestination, problem);
        const QString refusal = unusableDestinationRefusal(problem);
        TQueueNodeData ended = endedWithoutRow(
            *job, jobFile, usedDestination, StatusTexts::text(StatusTexts::NotStarted).arg(refusal), pisError);
        // Without a command to run afterwards the engine has nothing to do, so the end is told at
        // once.
        if (hooks.after.isEmpty()) {
            emit runEnded(ended);
            return {};
        }
        // The command after each backup hears of it too: a run that only runs that command.
        TPackerCommand command = BuildCommandLine(*job, prepared, m_choices);
        command.refusal = refusal;
        ended.NodeIDStringKey = RandomKey(20);
        // Entered before the engine gets the item, because its reports find the run by this key.
        // tellEnded() takes the entry out again.
        m_rowless.insert(ended.NodeIDStringKey, ended);
        m_engine->AddItem(ended.NodeIDStringKey, command, hooks);
        RunQueue();
        return {};
    }

    TPackerCommand command = BuildCommandLine(*job, prepared, m_choices);
    TQueueNodeData row;
    row.Caption = job->Caption;
    row.jobFile = jobFile;
    // The name planned now; onArchiveWritten puts the real one in its place.
    row.archive = command.archive();
    row.ItemsToPack = job->ItemsToPack;
    row.Destination = usedDestination;
    row.Status = StatusTexts::text(StatusTexts::Pending);
    row.StatusCode = pisPending;
    // This key ties the row to the engine's item for as long as either exists.
    row.NodeIDStringKey = RandomKey(20);
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.append(row);
    endInsertRows();

    // Only after the row is in place, so that a report from the engine finds it.
    m_engine->AddItem(row.NodeIDStringKey, command, hooks);
    RunQueue();
    return row.NodeIDStringKey;
}

// Tells the end of a job that was never queued: no row is added and the engine is not asked. The
// destination told is the job's own, as no other is given.
void TQueueModel::AbortJob(TJobDocument *sourceTree, const QModelIndex &sourceNode)
{
    const std::optional<TJobNodeData> job = sourceTree ? sourceTree->nodeData(sourceNode) : std::nullopt;
    if (job && job->isJob())
        emit runEnded(endedWithoutRow(*job, TRunRecord::jobFileKey(sourceTree->FileName()),
            destinationFor(*job, QString()), StatusTexts::text(StatusTexts::AbortedByUser), pisAborted));
}

// Builds the record of a job that ended without running. Key and start time are left unset;
// AddJob() adds a key when the engine still has to run a command for it.
TQueueNodeData TQueueModel::endedWithoutRow(const TJobNodeData &job, const QString &jobFile, const QString &destination,
    const QString &status, TItemProcessingStatus code)
{
    TQueueNodeData ended;
    ended.Caption = job.Caption;
    ended.jobFile = jobFile;
    ended.ItemsToPack = job.ItemsToPack;
    ended.Destination = destination;
    ended.Status = status;
    ended.StatusCode = code;
    ended.EndTime = QDateTime::currentDateTime();
    return ended;
}

// Has to run before the engine aborts or shuts down, because it tells waiting runs from others by
// the keys the engine still holds.
void TQueueModel::tellWaitingRowlessEnded()
{
    // Refused jobs still waiting for their command after each backup: what they were to
    // tell stands.
    for (auto it = m_rowless.begin(); it != m_rowless.end();) {
        // Not among the engine's items: a run under way whose row was removed. It stays here until
        // its own end is reported.
        if (m_engine->IndexOfKey(it.key()) < 0) {
            ++it;
            continue;
        }
        // Copied because the erase destroys the entry; it is out of m_rowless before any listener
        // hears of it.
        const TQueueNodeData ended = it.value();
        it = m_rowless.erase(it);
        emit runEnded(ended);
    }
}

// Starts the queue or takes it up again after a pause. It is also called after each job added, so
// it must do no harm to a queue already running.
void TQueueModel::RunQueue()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        TQueueNodeData &row = m_rows[i];
        // Undoes what PauseQueue() did: the code was kept, so only the text tells a paused row
        // from a pending one.
        if (isWaiting(row.StatusCode) && row.Status == QLatin1String(StatusTexts::Paused)) {
            row.Status = StatusTexts::text(StatusTexts::Pending);
            emitRowChanged(int(i));
        }
    }
    // Handed over at each call, so a changed setting counts from the next one.
    m_engine->setShowConsole(m_showBackupConsole);
    m_engine->Run(m_countOfProcessesAtOnce);
}

// Ends the waiting and paused rows here and leaves the running ones to the engine, whose reports
// end them through ThreadStatusChanged(). Rows, views and engine are brought up to date first;
// listeners hear of the ends after that.
void TQueueModel::StopQueue()
{
    QList<int> aborted;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        TQueueNodeData &row = m_rows[i];
        if (isWaiting(row.StatusCode) || row.StatusCode == pisPaused) {
            row.Status = StatusTexts::text(StatusTexts::AbortedByUser);
            row.StatusCode = pisAborted;
            row.EndTime = QDateTime::currentDateTime();
            aborted << int(i);
        }
    }
    emitAllRowsChanged();
    tellWaitingRowlessEnded();
    m_engine->Abort();
    for (const int row : std::as_const(aborted))
        emit runEnded(m_rows[row]);
    emit commandStatesChanged();
}

void TQueueModel::PauseQueue()
{
    for (TQueueNodeData &row : m_rows) {
        // Only the text changes. The code must stay a waiting one, or RunQueue() would not find
        // the row to set it back to pending.
        if (isWaiting(row.StatusCode))
            row.Status = StatusTexts::text(StatusTexts::Paused);
    }
    emitAllRowsChanged();
    m_engine->Pause();
    emit commandStatesChanged();
}

// Unlike PauseQueue(), this leaves the rows' texts alone and tells the views nothing;
// releaseStarts() ends it.
void TQueueModel::holdStarts()
{
    m_engine->setStartsHeld(true);
}

void TQueueModel::releaseStarts()
{
    m_engine->setStartsHeld(false);
    // Places that runs ending meanwhile freed; a paused or stopped queue stays so.
    if (m_engine->State() == esRunning)
        RunQueue();
}

void TQueueModel::shutdown()
{
    if (m_shuttingDown)
        return;
    // Set before any signal goes out, so that a listener calling shutdown() again returns at once
    // and no end is told twice.
    m_shuttingDown = true;
    // The rows stay as they are; what the program's end makes of the waiting jobs is told.
    for (const TQueueNodeData &row : std::as_const(m_rows)) {
        if (isWaiting(row.StatusCode) || row.StatusCode == pisPaused) {
            // The changes go into a copy, so the row itself keeps its status. Runs still going on
            // are told later through onEndedAfterShutdown.
            TQueueNodeData ended = row;
            ended.Status = StatusTexts::text(StatusTexts::AbortedByUser);
            ended.StatusCode = pisAborted;
            ended.EndTime = QDateTime::currentDateTime();
            emit runEnded(ended);
        }
    }
    tellWaitingRowlessEnded();
    m_engine->shutdown();
}

void TQueueModel::terminateRuns()
{
    m_engine->terminateRuns();
}

// Searches the rows from the top, ignoring the case of ASCII letters; -1 when no row has the key,
// as for a run whose row was removed.
int TQueueModel::FindNodeByKey(const QString &key) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (AsciiCase::equal(m_rows[i].NodeIDStringKey, key))
            return static_cast<int>(i);
    }
    return -1;
}

// The pointer leads into m_rows and holds only until rows are added or removed. Null for a row out
// of range.
const TQueueNodeData *TQueueModel::nodeData(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

QByteArray TQueueModel::keptOutput(int row) const
{
    const TQueueNodeData *data = nodeData(row);
    return data ? data->output.text() : QByteArray();
}

void TQueueModel::RunItem(const QString &NodeIDStringKey)
{
    m_engine->RunItem(NodeIDStringKey);
}

void TQueueModel::backupRow(int row)
{
    if (const TQueueNodeData *data = nodeData(row))
        RunItem(data->NodeIDStringKey);
}

// The code alone is not enough: the engine must still hold the item and must not be paused.
bool TQueueModel::canBackupRow(int row) const
{
    const TQueueNodeData *data = nodeData(row);
    return data && isWaiting(data->StatusCode) && m_engine->State() != esPaused
        && m_engine->IndexOfKey(data->NodeIDStringKey) >= 0;
}

// Paused rows have not ended, so clearing the finished rows leaves them in place.
bool TQueueModel::hasEnded(TItemProcessingStatus code)
{
    return code == pisFinished || code == pisError || code == pisAborted;
}

bool TQueueModel::hasEndedRows() const
{
    return std::any_of(
        m_rows.cbegin(), m_rows.cend(), [](const TQueueNodeData &row) { return hasEnded(row.StatusCode); });
}

void TQueueModel::clearFinishedRows()
{
    // From the last row up, each run of ended rows in one go.
    for (int end = int(m_rows.size()); end > 0;) {
        if (!hasEnded(m_rows[end - 1].StatusCode)) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && hasEnded(m_rows[first - 1].StatusCode))
            --first;
        removeRows(first, end - first);
        end = first;
    }
}

// Removes all the rows asked for or, when the range does not lie wholly within the table, none,
// and returns false.
bool TQueueModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    // Done while the rows still exist, since their keys and data are needed; from
    // beginRemoveRows() on the views expect the removal itself.
    for (int i = row; i < row + count; ++i) {
        m_engine->RemoveItem(m_rows[i].NodeIDStringKey);
        // A run going on is still told when it ends.
        if (m_rows[i].StatusCode == pisBackuping)
            m_rowless.insert(m_rows[i].NodeIDStringKey, m_rows[i]);
    }
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    emit commandStatesChanged();
    return true;
}

// Takes a report from the engine: first the row is brought up to date, then runReported goes out,
// then the end is told, so listeners find the new values in the row. A run without a row is
// reported with row -1.
void TQueueModel::ThreadStatusChanged(
    const QString &NodeIDStringKey, const QString &Status, TActionCode ActionCode, TItemProcessingStatus StatusCode)
{
    const int rowIndex = FindNodeByKey(NodeIDStringKey);
    if (rowIndex >= 0) {
        TQueueNodeData &row = m_rows[rowIndex];
        row.Status = Status;
        row.StatusCode = StatusCode;
        const QDateTime now = QDateTime::currentDateTime();
        if (ActionCode == accStarting) {
            row.progress = 0;
            row.StartTime = now;
            row.StartTimeText = TimeText::timeOfDay(now.time());
        } else if (ActionCode == accEnding) {
            row.EndTime = now;
            row.EndTimeText = TimeText::timeOfDay(now.time());
            row.ProcessingTime = ProcessingTime(row.StartTime, row.EndTime);
            // A run that ended in another way keeps the percentage it had reached, unless it never
            // started.
            if (StatusCode == pisFinished)
                row.progress = 100;
            // Refused before zip started: there is no progress to show.
            else if (RunOutcomes::isNotStartedStatus(Status))
                row.progress = -1;
        }
        emitRowChanged(rowIndex);
    }
    emit runReported(rowIndex, NodeIDStringKey, ActionCode, Status);
    if (ActionCode == accEnding) {
        tellEnded(rowIndex, NodeIDStringKey, Status, StatusCode);
        if (rowIndex >= 0)
            emit commandStatesChanged();
    }
}

// Tells an end from the row, which ThreadStatusChanged() has already updated, or from the entry
// kept in m_rowless, which gets its final status here. An unknown key tells nothing.
void TQueueModel::tellEnded(int row, const QString &key, const QString &status, TItemProcessingStatus code)
{
    if (row >= 0) {
        emit runEnded(m_rows[row]);
        return;
    }
    const auto found = m_rowless.constFind(key);
    if (found == m_rowless.constEnd())
        return;
    TQueueNodeData ended = found.value();
    // Taken out before the signal, so that this end cannot be told a second time.
    m_rowless.erase(found);
    ended.Status = status;
    ended.StatusCode = code;
    ended.EndTime = QDateTime::currentDateTime();
    emit runEnded(ended);
}

// Finds the data of a run with or without a row. The pointer is for use at once: any change to the
// rows or to m_rowless may end it.
TQueueNodeData *TQueueModel::runData(const QString &key)
{
    if (const int row = FindNodeByKey(key); row >= 0)
        return &m_rows[row];
    const auto found = m_rowless.find(key);
    return found == m_rowless.end() ? nullptr : &found.value();
}

QString TQueueModel::ProcessingTime(const QDateTime &start, const QDateTime &end)
{
    // Whole seconds of each moment, as the time columns show them.
    return TimeText::durationText(end.toSecsSinceEpoch() - start.toSecsSinceEpoch());
}

void TQueueModel::runProgress(const QString &NodeIDStringKey, int Percent)
{
    const int rowIndex = FindNodeByKey(NodeIDStringKey);
    if (rowIndex >= 0) {
        m_rows[rowIndex].progress = Percent;
        const QModelIndex cell = index(rowIndex, ColProgress);
        // Only the progress cell is repainted, as these reports change nothing else in the row.
        emit dataChanged(cell, cell);
    }
    emit progressChanged(rowIndex, NodeIDStringKey, Percent);
}

void TQueueModel::runOutput(const QString &NodeIDStringKey, const QByteArray &Output)
{
    // Output is kept only while the run has a row; without one it is just passed on.
    if (const int rowIndex = FindNodeByKey(NodeIDStringKey); rowIndex >= 0)
        m_rows[rowIndex].output.append(Output);
    emit consoleOutput(NodeIDStringKey, Output);
}

void TQueueModel::emitRowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void TQueueModel::emitAllRowsChanged()
{
    // Without rows the last index would lie at row -1, so nothing is told.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(static_cast<int>(m_rows.size()) - 1, ColumnCount - 1));
}
