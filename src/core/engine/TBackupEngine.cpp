// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBackupEngine.h"

#include "PackingProgram.h"
#include "TRunProcessThread.h"
#include "TStagingFolder.h"
#include "core/common/ProgramDir.h"

TBackupEngine::TBackupEngine(QObject *parent)
    : QObject(parent)
    , m_programDirectory(ProgramDir())
{
}

TBackupEngine::~TBackupEngine()
{
    m_shuttingDown = true;
    m_destroying = true;
    // A packer is never cut short: each run writes its archive to the end. Each end takes
    // its run off m_runs.
    const QList<TRunProcessThread *> runs = m_runs;
    for (TRunProcessThread *run : runs)
        run->waitForEnd();
}

void TBackupEngine::AddItem(const QString &NodeIDStringKey, const TPackerCommand &Command, const TRunHooks &hooks)
{
    m_items.append({ NodeIDStringKey, Command, hooks });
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
    if (m_state == esPaused || m_shuttingDown || m_startsHeld)
        return;
    if (Index < 0 || Index >= m_items.size())
        return;
    TBackupItem item = m_items.takeAt(Index);
    bool madeNow = false;
    std::shared_ptr<const TStagingFolder> staging = stagingFolderFor(item.Command.destination, &madeNow);
    // What the folder's making has to tell goes to the output of its first run, once.
    const QStringList notices = madeNow ? staging->notices() : QStringList();
    auto *run = new TRunProcessThread(item.NodeIDStringKey, std::move(item.Command),
        m_programDirectory + PackingProgram::FileName(), std::move(staging), ++m_runsStarted, this,
        std::move(item.hooks));
    // Once the engine shuts down its owner may be half destroyed: every report is dropped,
    // but an end is still told to the one who asked for it.
    connect(run, &TRunProcessThread::statusChanged, this,
        [this](const QString &key, const QString &status, TActionCode action, TItemProcessingStatus code) {
            if (!m_shuttingDown)
                ThreadStatusForward(key, status, action, code);
            else if (action == accEnding && !m_destroying && onEndedAfterShutdown)
                onEndedAfterShutdown(key, status, action, code);
        });
    connect(run, &TRunProcessThread::consoleOutput, this, [this](const QString &key, const QByteArray &output) {
        if (!m_shuttingDown && onConsoleOutput)
            onConsoleOutput(key, output);
    });
    connect(run, &TRunProcessThread::progressChanged, this, [this](const QString &key, int percent) {
        if (!m_shuttingDown && onRunProgress)
            onRunProgress(key, percent);
    });
    connect(run, &TRunProcessThread::archiveWritten, this, [this](const QString &key, const QString &path) {
        if (!m_shuttingDown && onArchiveWritten)
            onArchiveWritten(key, path);
    });
    connect(run, &TRunProcessThread::archivesRemoved, this, [this](const QString &key, const QStringList &names) {
        if (!m_shuttingDown && onArchivesRemoved)
            onArchivesRemoved(key, names);
    });
    connect(run, &TRunProcessThread::ended, this, &TBackupEngine::countRunEnded);
    m_state = esRunning;
    ++m_runningCount;
    m_runs.append(run);
    run->start();
    if (!notices.isEmpty() && onConsoleOutput)
        onConsoleOutput(run->NodeIDStringKey, (notices.join(u'\n') + u'\n').toUtf8());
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
    if (m_runningCount == 0)
        m_stagingFolders.clear();
}

void TBackupEngine::CheckEnded(TEndReason Reason)
{
    // Held items start when the hold ends; the engine is not done before.
    if (m_runningCount != 0 || m_state == esPaused || (m_startsHeld && !m_items.isEmpty()))
        return;
    m_stagingFolders.clear();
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

void TBackupEngine::shutdown()
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    m_items.clear();
    if (m_runs.isEmpty())
        QMetaObject::invokeMethod(this, &TBackupEngine::shutdownComplete, Qt::QueuedConnection);
}

void TBackupEngine::terminateRuns()
{
    for (TRunProcessThread *run : std::as_const(m_runs))
        run->terminate();
}

void TBackupEngine::countRunEnded(TRunProcessThread *run)
{
    m_runs.removeOne(run);
    if (m_shuttingDown) {
        if (m_runs.isEmpty()) {
            m_stagingFolders.clear();
            emit shutdownComplete();
        }
        return;
    }
    // The run's end report has been delivered: the next waiting item takes its place while
    // it still counts, then the count drops and the end test runs. A row removed from the
    // queue meanwhile frees its place all the same, so the queue never stalls.
    StartNext(0);
    --m_runningCount;
    CheckEnded(erOK);
}

std::shared_ptr<const TStagingFolder> TBackupEngine::stagingFolderFor(const QString &destination, bool *made)
{
    std::shared_ptr<const TStagingFolder> &folder = m_stagingFolders[destination];
    // A folder that could not be made is tried again by the next run.
    *made = !folder || !folder->isValid();
    if (*made) {
        const bool sweep = !m_swept.contains(destination);
        m_swept.insert(destination);
        folder
            = std::make_shared<const TStagingFolder>(destination.isEmpty() ? QStringLiteral(".") : destination, sweep);
    }
    return folder;
}
