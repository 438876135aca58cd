// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/engine/TBackupEngine.h"
#include "core/queue/TQueueModel.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Tests a backup queue model by running real child processes from a fake packer in temporary
// folders. Jobs go from a document into the queue, whose engine starts up to a set number at once;
// directive text stored with a job tells the packer how to exit, what to print and whether to wait
// at a gate. Starts count as soon as a job is added, while ends are reported through the event
// loop, so tests check counts directly and wait for signals up to this many milliseconds. Fixtures
// are built anew for a test and torn down queue first.
constexpr int Timeout = 20000;

// Gives an empty string when the file cannot be opened, so a caller counting line ends gets 0 and
// its comparison fails instead of crashing.
QString readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Qt Test calls the private slots in declaration order, with init() before and cleanup() after a
// test or data row. The slot ending in _data is not a test itself: it supplies the rows for the
// test of the same name. A new test has to be declared among these slots to be run.
class TestQueueModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsHaveTheirCaptionsAndWidths();
    void unusableDestinationQueuesNothing();
    void rowLivesThroughItsRun();
    void boundHoldsAcrossEndReports();
    void removingARunningRowStillStartsTheNext();
    void backupStartsAWaitingRowBeyondTheBound();
    void stopAbortsTheWaitingRows();
    void pauseKeepsWaitingRowsWaiting();
    void runAfterPauseShowsWaitingRowsPendingAgain();
    void heldQueueStartsNothingUntilReleased_data();
    void heldQueueStartsNothingUntilReleased();
    void skippedJobIsTold();
    void clearFinishedRowsKeepsRowsStillToRun();
    void stopAndPauseReachTheEngineWithNoRowLeft();
    void findNodeByKeyIgnoresTheCaseOfLetters();
    void destroyingTheQueueWhileRunsGoIsSafe();
    void shutdownLetsStartedRunsEnd();
    void progressFollowsTheOutputAndKeepsItsLastValueOnFailure();
    void rowsTellTheirStatusToViews();
    void keptOutputHoldsTheLastLines();

private:
    // Adds a checked job whose patterns tell the fake packer what to do; its one item exists.
    QModelIndex addJob(const QString &caption, const QString &directives, const QString &destination = QString());
    // Used both as the item to pack and as the place where packers leave their records, so it
    // needs m_work, which init() sets up.
    QString runningDir() const { return m_work->filePath(QStringLiteral("running")); }
    // Runs given its directive wait there until the test opens it.
    PackerGate gate() const { return PackerGate(m_work->path()); }

    // The order matters: members are destroyed in reverse, so the queue goes before the folders
    // its runs use, as in cleanup().
    std::unique_ptr<FakeProgramDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<TJobDocument> m_document;
    std::unique_ptr<TQueueModel> m_queue;
};

void TestQueueModel::init()
{
    m_programDir = std::make_unique<FakeProgramDir>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_work->isValid());
    // Must exist before a job is queued: it is the one item addJob() lists, and a job with a
    // missing item is refused before its start.
    QVERIFY(QDir(m_work->path()).mkdir(QStringLiteral("running")));
    m_document = std::make_unique<TJobDocument>();
    m_queue = std::make_unique<TQueueModel>();
    // Set before a job is added, because AddJob() can start a run at once and the fake packer is
    // found through this folder.
    m_queue->setProgramDirectory(m_programDir->path());
}

void TestQueueModel::cleanup()
{
    // The queue goes first because destroying it waits for runs still going. These use the program
    // in m_programDir and write into m_work, so both folders have to outlive it. Several tests
    // rely on this and return while a run may still be under way.
    m_queue.reset();
    m_document.reset();
    m_work.reset();
    m_programDir.reset();
}

// An empty destination becomes "out" in the work folder. The item is written as a quoted path
// followed by a bar. For the directives "status=18" the stored text is "running=<folder>
// status=18"; both parts are filled in by one arg() call, so a percent sign in the folder's path
// is not taken for a place marker.
QModelIndex TestQueueModel::addJob(const QString &caption, const QString &directives, const QString &destination)
{
    return m_document->AddJob({},
        jobRecord(caption, destination.isEmpty() ? m_work->filePath(QStringLiteral("out")) : destination,
            QStringLiteral("\"%1\"|").arg(runningDir()),
            QStringLiteral("running=%1 %2").arg(runningDir(), directives)));
}

void TestQueueModel::columnsHaveTheirCaptionsAndWidths()
{
    const QStringList captions { QStringLiteral("Caption"), QStringLiteral("Items To Pack"),
        QStringLiteral("Destination Archive"), QStringLiteral("Processing Status"), QStringLiteral("Start Time"),
        QStringLiteral("End Time"), QStringLiteral("Processing time"), QStringLiteral("Progress") };
    const QList<int> widths { 120, 200, 100, 100, 80, 80, 90, 100 };
    // Checked before the loop: the expected lists hold eight entries each, and a ninth column
    // would read past their ends.
    QCOMPARE(m_queue->columnCount(), captions.size());
    for (int column = 0; column < m_queue->columnCount(); ++column) {
        QCOMPARE(m_queue->headerData(column, Qt::Horizontal).toString(), captions[column]);
        QCOMPARE(TQueueModel::ColumnWidths[size_t(column)], widths[column]);
    }
}

void TestQueueModel::unusableDestinationQueuesNothing()
{
    // Root ignores permission bits, so block the directory with a regular file instead.
    const QString blocker = m_work->filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QModelIndex job = addJob(QStringLiteral("Job"), QString(), blocker + QStringLiteral("/sub"));
    // An empty key is how AddJob() reports that nothing was queued. The refusal also marks the
    // document's node, which the checks below read.
    QCOMPARE(m_queue->AddJob(m_document.get(), job, QString()), QString());
    QCOMPARE(m_queue->rowCount(), 0);
    QVERIFY(m_document->nodeData(job)->DestinationError);
    QCOMPARE(m_queue->waitingCount() + m_queue->RunningCount(), 0);
    // The caption's tooltip says which folder and what failed.
    QCOMPARE(m_document->data(job, Qt::ToolTipRole).toString(),
        QStringLiteral("\"%1/sub/\" does not exist and could not be created.").arg(blocker));
    // Now the override is the regular file itself, so the reason changes from a folder that could
    // not be created to a path that is not a folder. The node shows the reason of the latest try.
    QCOMPARE(m_queue->AddJob(m_document.get(), job, blocker), QString());
    QCOMPARE(
        m_document->data(job, Qt::ToolTipRole).toString(), QStringLiteral("\"%1/\" is not a folder.").arg(blocker));
    // The reason belongs to the caption cell; the destination cell of the same job has no tooltip
    // of its own.
    QVERIFY(!m_document->data(job.siblingAtColumn(TJobDocument::ColDestination), Qt::ToolTipRole).isValid());

    QVERIFY(QFile::remove(blocker));
    // With the file gone the job's own destination can be created, so the same node is accepted
    // and its error mark and tooltip are cleared. The run this starts is not waited for here;
    // cleanup() does that.
    const QString key = m_queue->AddJob(m_document.get(), job, QString());
    QCOMPARE(key.size(), 20);
    QCOMPARE(m_queue->rowCount(), 1);
    QVERIFY(!m_document->nodeData(job)->DestinationError);
    QVERIFY(!m_document->data(job, Qt::ToolTipRole).isValid());

    // Groups and missing nodes are never queued.
    const QModelIndex group = m_document->AddGroup(QStringLiteral("Group"));
    // Three refusals that must leave the row count at 1: a group, a null document, and an index
    // that points to no node.
    QCOMPARE(m_queue->AddJob(m_document.get(), group, QString()), QString());
    QCOMPARE(m_queue->AddJob(nullptr, job, QString()), QString());
    QCOMPARE(m_queue->AddJob(m_document.get(), QModelIndex(), QString()), QString());
    QCOMPARE(m_queue->rowCount(), 1);
}

void TestQueueModel::rowLivesThroughItsRun()
{
    // The spy has to exist before the job is added, or a signal sent early would be missed.
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    const QModelIndex job = addJob(QStringLiteral("Job"), QStringLiteral("status=15"));
    // The override differs from the job's own destination, so the row shows which of the two was
    // used.
    const QString override = m_work->filePath(QStringLiteral("drive"));
    const QString key = m_queue->AddJob(m_document.get(), job, override);
    const TQueueNodeData *row = m_queue->nodeData(0);
    QCOMPARE(row->NodeIDStringKey, key);
    QCOMPARE(row->Caption, QStringLiteral("Job"));
    QCOMPARE(row->ItemsToPack, m_document->nodeData(job)->ItemsToPack);
    QCOMPARE(row->Destination, override);
    // Both texts are accepted, so the test does not depend on how far the start has come when
    // AddJob() returns.
    QVERIFY(row->Status == QStringLiteral("Pending...") || row->Status == QStringLiteral("processing..."));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    // Fetched again after the event loop has run, rather than trusting a pointer taken before the
    // model changed.
    row = m_queue->nodeData(0);
    // Exit status 15 is zip's code for a file it could not create; the row turns the code into
    // words and is marked as an error.
    QCOMPARE(row->Status, QStringLiteral("Finished: zip was unable to create a file to write to"));
    QCOMPARE(row->StatusCode, pisError);
    QVERIFY(row->StartTime.isValid() && row->EndTime.isValid() && row->StartTime <= row->EndTime);
    QCOMPARE(row->StartTimeText, TimeText::timeOfDay(row->StartTime.time()));
    QCOMPARE(row->EndTimeText, TimeText::timeOfDay(row->EndTime.time()));
    QCOMPARE(row->ProcessingTime, TQueueModel::ProcessingTime(row->StartTime, row->EndTime));
    // The fake printed no progress: a failure keeps what the start set.
    QCOMPARE(row->progress, 0);
    // The expected cells stand in column order, with the progress number as text because the loop
    // compares strings.
    const QStringList cells { row->Caption, row->ItemsToPack, row->Destination, row->Status, row->StartTimeText,
        row->EndTimeText, row->ProcessingTime, QStringLiteral("0") };
    for (int column = 0; column < TQueueModel::ColumnCount; ++column)
        QCOMPARE(m_queue->data(m_queue->index(0, column)).toString(), cells[column]);
    QCOMPARE(m_queue->State(), esIdle);
}

void TestQueueModel::boundHoldsAcrossEndReports()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    // With a bound of 2 and five jobs, two start inside AddJob() and 5 - 2 = 3 wait. No event loop
    // is needed for these counts.
    m_queue->setCountOfProcessesAtOnce(2);
    for (int i = 0; i < 5; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    QCOMPARE(m_queue->RunningCount(), 2);
    QCOMPARE(m_queue->waitingCount(), 3);
    // The first two record their start while both are held at the gate.
    QTRY_COMPARE_WITH_TIMEOUT(startRecords(runningDir()).size(), 2, Timeout);
    // The gate stays open, so the three waiting jobs pass it without stopping when their turn
    // comes.
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    // Exactly 2 proves both halves: the bound was reached, and starting the next job on an end
    // report did not exceed it.
    QCOMPARE(highestConcurrency(runningDir()), 2);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Finished: OK"));
    // A second end report would be posted by now.
    QCoreApplication::processEvents();
    QCOMPARE(ended.size(), 1);
}

void TestQueueModel::removingARunningRowStillStartsTheNext()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    QSignalSpy reported(m_queue.get(), &TQueueModel::runReported);
    m_queue->setCountOfProcessesAtOnce(1);
    for (int i = 0; i < 3; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    const QString removedKey = m_queue->nodeData(0)->NodeIDStringKey;
    // Takes away the row, not the run: the packer is still held at the gate and keeps its place in
    // the engine. The former rows 1 and 2 become 0 and 1.
    m_queue->removeRow(0);
    QCOMPARE(m_queue->rowCount(), 2);
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("Finished: OK"));
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Finished: OK"));
    // The removed row's end report found no row.
    bool removedReportSeen = false;
    // A report carries the row, the key and the action. The key still names the removed job, while
    // the row is -1 because the lookup finds nothing.
    for (const QList<QVariant> &arguments : reported) {
        if (arguments[1].toString() == removedKey && arguments[2].value<TActionCode>() == accEnding) {
            QCOMPARE(arguments[0].toInt(), -1);
            removedReportSeen = true;
        }
    }
    QVERIFY(removedReportSeen);
    // The removed job's run still counted against the bound of 1; had its place been freed at
    // removal, two packers would have overlapped.
    QCOMPARE(highestConcurrency(runningDir()), 1);

    // A waiting row leaves the engine's queue with its row.
    m_queue->setCountOfProcessesAtOnce(1);
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Long"), QString()), {});
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Gone"), QString()), {});
    // Rows 0 and 1 are the finished ones, 2 is "Long" and 3 is "Gone". "Long" still counts as
    // running, since its end can be reported only once the event loop runs, so "Gone" is sure to
    // be waiting.
    m_queue->removeRow(3);
    QCOMPARE(m_queue->waitingCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, Timeout);
    QCOMPARE(m_queue->rowCount(), 3);
}

void TestQueueModel::backupStartsAWaitingRowBeyondTheBound()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(2);
    for (int i = 0; i < 4; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    QCOMPARE(m_queue->RunningCount(), 2);
    // Starts row 3 at once although both places are taken, passing over row 2. Row 2 therefore
    // stays first in the engine's own list, which is checked next through the engine, a child
    // object of the queue.
    m_queue->backupRow(3);
    QCOMPARE(m_queue->RunningCount(), 3);
    QCOMPARE(
        m_queue->findChild<TBackupEngine *>()->Items().first().NodeIDStringKey, m_queue->nodeData(2)->NodeIDStringKey);
    // A row that no longer waits: nothing happens.
    m_queue->backupRow(0);
    // Row 0 is already running and row 7 does not exist; both calls must leave the count at 3.
    m_queue->backupRow(7);
    QCOMPARE(m_queue->RunningCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(startRecords(runningDir()).size(), 3, Timeout);
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    // The peak stays at 3: the fourth job may not start on top of the extra run.
    QCOMPARE(highestConcurrency(runningDir()), 3);
}

void TestQueueModel::stopAbortsTheWaitingRows()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    QSignalSpy commands(m_queue.get(), &TQueueModel::commandStatesChanged);
    m_queue->setCountOfProcessesAtOnce(1);
    for (int i = 0; i < 3; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    // The gate is still shut, so row 0 is running here. Stopping affects the two waiting rows; the
    // started run goes on to its normal end.
    m_queue->StopQueue();
    // The state stays aborted while the started run is going and returns to idle once that run has
    // ended.
    QCOMPARE(m_queue->State(), esAborted);
    QCOMPARE(m_queue->waitingCount(), 0);
    // One signal for the stop and none for the three jobs added before it.
    QCOMPARE(commands.size(), 1);
    for (int row = 1; row < 3; ++row) {
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Aborted by user"));
        QCOMPARE(m_queue->nodeData(row)->StatusCode, pisAborted);
    }
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("Finished: OK"));
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Aborted by user"));
    QCOMPARE(m_queue->State(), esIdle);
}

void TestQueueModel::pauseKeepsWaitingRowsWaiting()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    QSignalSpy commands(m_queue.get(), &TQueueModel::commandStatesChanged);
    m_queue->setCountOfProcessesAtOnce(1);
    for (int i = 0; i < 3; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    m_queue->PauseQueue();
    QCOMPARE(m_queue->State(), esPaused);
    QCOMPARE(commands.size(), 1);
    gate().open();
    // The wait is on the row's status because EngineEnded does not come while paused rows remain.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->nodeData(0)->Status, QStringLiteral("Finished: OK"), Timeout);
    // A start the end set going would be posted by now, and a start counts at once.
    QCoreApplication::processEvents();
    QCOMPARE(m_queue->RunningCount(), 0);
    for (int row = 1; row < 3; ++row) {
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Paused..."));
        // Pausing changes the text but not the code: these rows still count as pending, which is
        // why they can run later.
        QCOMPARE(m_queue->nodeData(row)->StatusCode, pisPending);
    }
    QCOMPARE(ended.size(), 0);
    QCOMPARE(m_queue->State(), esPaused);

    // The gate was opened above, so both remaining jobs run through, and the queue's one end
    // signal comes after the last.
    m_queue->RunQueue();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    for (int row = 1; row < 3; ++row)
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Finished: OK"));
}

void TestQueueModel::runAfterPauseShowsWaitingRowsPendingAgain()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    for (int i = 0; i < 4; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    m_queue->PauseQueue();
    QCOMPARE(m_queue->nodeData(3)->Status, QStringLiteral("Paused..."));
    // Created after the pause, so it counts the changes made by RunQueue() and not those of
    // pausing.
    QSignalSpy changed(m_queue.get(), &QAbstractItemModel::dataChanged);
    m_queue->RunQueue();
    // Resuming starts one beside the run still going; the rows behind wait, and say so again.
    QCOMPARE(m_queue->RunningCount(), 2);
    for (int row = 2; row < 4; ++row) {
        QCOMPARE(m_queue->nodeData(row)->StatusCode, pisPending);
        QCOMPARE(m_queue->data(m_queue->index(row, TQueueModel::ColStatus)).toString(), QStringLiteral("Pending..."));
    }
    // At least one change for row 2 and one for row 3. More are fine, as row 1 also changes when
    // it starts.
    QVERIFY(changed.size() >= 2);
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
}

void TestQueueModel::heldQueueStartsNothingUntilReleased_data()
{
    // What the user answers while the queue is held: go on, stop, or pause (from elsewhere).
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("lastStatus");
    // An empty "then" means no command is given before the release, so the waiting jobs run to
    // their end.
    QTest::newRow("go on") << QString() << QStringLiteral("Finished: OK");
    QTest::newRow("stop") << QStringLiteral("stop") << QStringLiteral("Aborted by user");
    QTest::newRow("pause") << QStringLiteral("pause") << QStringLiteral("Paused...");
}

void TestQueueModel::heldQueueStartsNothingUntilReleased()
{
    QFETCH(QString, then);
    QFETCH(QString, lastStatus);
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(2);
    for (int i = 0; i < 4; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    QCOMPARE(m_queue->RunningCount(), 2);
    // Called while two packers are held at the gate: holding does not touch them, it keeps their
    // ends from starting the next jobs.
    m_queue->holdStarts();
    gate().open();
    // Row 1 may end before row 0, so the running count is awaited as well before the records are
    // read.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->nodeData(1)->Status, QStringLiteral("Finished: OK"), Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->RunningCount(), 0, Timeout);
    QCoreApplication::processEvents();
    // Both places are free, yet nothing started, and the queue is not over.
    QCOMPARE(startRecords(runningDir()).size(), 2);
    QCOMPARE(m_queue->waitingCount(), 2);
    QCOMPARE(m_queue->nodeData(2)->Status, QStringLiteral("Pending..."));
    // Still running with no packer going: waiting jobs keep the queue alive, so no end signal may
    // be sent.
    QCOMPARE(m_queue->State(), esRunning);
    QCOMPARE(ended.size(), 0);

    if (then == QLatin1String("stop"))
        m_queue->StopQueue();
    else if (then == QLatin1String("pause"))
        m_queue->PauseQueue();
    // Releasing fills both free places at once, but only if the queue was neither stopped nor
    // paused in the meantime. The order is the point: the command is given while starts are still
    // held.
    m_queue->releaseStarts();
    if (then.isEmpty()) {
        QCOMPARE(m_queue->RunningCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    } else {
        QCOMPARE(m_queue->RunningCount(), 0);
    }
    QCOMPARE(m_queue->nodeData(3)->Status, lastStatus);
    // Two packers started before the hold. Going on adds the two waiting jobs, making 4; stop and
    // pause leave it at 2.
    QVERIFY(startRecords(runningDir()).size() == (then.isEmpty() ? 4 : 2));
}

void TestQueueModel::skippedJobIsTold()
{
    QSignalSpy skipped(m_queue.get(), &TQueueModel::jobSkipped);
    const QString blocker = m_work->filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QModelIndex job = addJob(QStringLiteral("Blocked"), QString(), blocker);
    QCOMPARE(m_queue->AddJob(m_document.get(), job, QString()), QString());
    QCOMPARE(skipped.size(), 1);
    // The signal carries the caption, the destination tried and the reason, in that order. The
    // destination is given as it was set, while the reason names it with a slash at the end.
    QCOMPARE(skipped.first(),
        QVariantList({ QStringLiteral("Blocked"), blocker, QStringLiteral("\"%1/\" is not a folder.").arg(blocker) }));
    // A usable destination, and a group, are not skipped jobs.
    QVERIFY(QFile::remove(blocker));
    QVERIFY(!m_queue->AddJob(m_document.get(), job, QString()).isEmpty());
    // A group is refused with an empty key too, but it is no job, so the signal count stays at 1.
    QCOMPARE(m_queue->AddJob(m_document.get(), m_document->AddGroup(QStringLiteral("Group")), QString()), QString());
    QCOMPARE(skipped.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->RunningCount(), 0, Timeout);
}

void TestQueueModel::clearFinishedRowsKeepsRowsStillToRun()
{
    QSignalSpy commands(m_queue.get(), &TQueueModel::commandStatesChanged);
    m_queue->setCountOfProcessesAtOnce(1);
    // Ended well, failed, running and waiting rows.
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Good"), QString()), {});
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Bad"), QStringLiteral("status=18")), {});
    // With a bound of 1 "Bad" cannot start before "Good" has ended, so an error in row 1 means
    // both runs are over.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->nodeData(1)->StatusCode, pisError, Timeout);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->RunningCount(), 0, Timeout);
    // Each end told the commands.
    QCOMPARE(commands.size(), 2);
    QVERIFY(m_queue->hasEndedRows());
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Running"), gate().directive()), {});
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Waiting"), gate().directive()), {});
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Waiting2"), gate().directive()), {});
    QCOMPARE(m_queue->RunningCount(), 1);
    QCOMPARE(m_queue->waitingCount(), 2);

    // Removes "Good" and "Bad", the ended rows in front. The running and waiting rows move up and
    // must keep their links to the engine's jobs, which their final status proves.
    m_queue->clearFinishedRows();
    QStringList left;
    for (int row = 0; row < m_queue->rowCount(); ++row)
        left << m_queue->nodeData(row)->Caption;
    QCOMPARE(left, QStringList({ QStringLiteral("Running"), QStringLiteral("Waiting"), QStringLiteral("Waiting2") }));
    QVERIFY(!m_queue->hasEndedRows());
    // The waiting jobs are still the engine's: they run.
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Finished: OK"));

    // Aborted rows go too; rows in between stay in their order.
    m_queue->setCountOfProcessesAtOnce(1);
    // Opened above and still open; shutting it holds "Last" while the queue is stopped.
    gate().close();
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Last"), gate().directive()), {});
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Never"), gate().directive()), {});
    m_queue->StopQueue();
    m_queue->clearFinishedRows();
    // Five rows came in: three finished and the aborted "Never" leave, and "Last" stays because it
    // is still running.
    QCOMPARE(m_queue->rowCount(), 1);
    QCOMPARE(m_queue->nodeData(0)->Caption, QStringLiteral("Last"));
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, Timeout);
}

void TestQueueModel::stopAndPauseReachTheEngineWithNoRowLeft()
{
    QSignalSpy commands(m_queue.get(), &TQueueModel::commandStatesChanged);
    // The queue has no rows here, yet the state must change and the signal must be sent: the
    // command goes to the engine without depending on rows.
    m_queue->PauseQueue();
    QCOMPARE(m_queue->State(), esPaused);
    QCOMPARE(commands.size(), 1);
    // A paused engine whose rows were all removed is no longer left paused by a stop.
    m_queue->StopQueue();
    QCOMPARE(m_queue->State(), esAborted);
    QCOMPARE(commands.size(), 2);
    QCOMPARE(m_queue->rowCount(), 0);
}

void TestQueueModel::findNodeByKeyIgnoresTheCaseOfLetters()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    const QString first = m_queue->AddJob(m_document.get(), addJob(QStringLiteral("A"), QString()), {});
    const QString second = m_queue->AddJob(m_document.get(), addJob(QStringLiteral("B"), QString()), {});
    // Both directions are tried, upper and lower case, so the result does not hang on how the key
    // itself is written. An unknown key gives -1.
    QCOMPARE(m_queue->FindNodeByKey(second.toUpper()), 1);
    QCOMPARE(m_queue->FindNodeByKey(first.toLower()), 0);
    QCOMPARE(m_queue->FindNodeByKey(QStringLiteral("x")), -1);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
}

void TestQueueModel::destroyingTheQueueWhileRunsGoIsSafe()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(2);
    for (int i = 0; i < 4; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    // Both started packers are held at the gate; with no event loop since, both still count.
    QTRY_COMPARE_WITH_TIMEOUT(runningNow(runningDir()), 2, Timeout);
    // Has to come before the queue is destroyed: the destructor waits for the started runs, and
    // with the gate shut they would not end.
    gate().open();
    m_queue.reset();
    // Destroyed without a shutdown: the runs were waited for, their reports dropped.
    QCOMPARE(ended.size(), 0);
    // The two started runs went to their end; the waiting two never started.
    QCOMPARE(readAll(runningDir() + QStringLiteral("/concurrency")).count(u'\n'), 2);
    // A running.* file left behind would show a packer that had not reached its end.
    QCOMPARE(QDir(runningDir()).entryList({ QStringLiteral("running.*") }, QDir::Files).size(), 0);
}

void TestQueueModel::shutdownLetsStartedRunsEnd()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    QSignalSpy shutdownComplete(m_queue.get(), &TQueueModel::shutdownComplete);
    m_queue->setCountOfProcessesAtOnce(2);
    for (int i = 0; i < 4; ++i)
        m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Job%1").arg(i), gate().directive()), {});
    // Drops the waiting jobs at once but returns while the two packers are still held. Its
    // completion is told later by a signal, so the gate can be opened after this call.
    m_queue->shutdown();
    QCOMPARE(m_queue->waitingCount(), 0);
    gate().open();
    // Runs the event loop until the signal comes. Waiting from here misses nothing, as the ends of
    // the runs are handled in that loop.
    QVERIFY(shutdownComplete.wait(Timeout));
    QCOMPARE(ended.size(), 0);
    QCOMPARE(readAll(runningDir() + QStringLiteral("/concurrency")).count(u'\n'), 2);
    QCOMPARE(QDir(runningDir()).entryList({ QStringLiteral("running.*") }, QDir::Files).size(), 0);
    // No report reached the rows after the shutdown.
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("processing..."));
    // The engine has dropped this job, yet the row keeps its old text, unlike after a stop, which
    // marks waiting rows as aborted.
    QCOMPARE(m_queue->nodeData(2)->Status, QStringLiteral("Pending..."));
}

void TestQueueModel::progressFollowsTheOutputAndKeepsItsLastValueOnFailure()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    QSignalSpy progress(m_queue.get(), &TQueueModel::progressChanged);
    QSignalSpy console(m_queue.get(), &TQueueModel::consoleOutput);
    const QModelIndex job = m_document->AddJob({},
        jobRecord(QStringLiteral("Job"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(runningDir()),
            QStringLiteral("\"say=  1/  2 [ 30K/ 90K]   adding: a\" %1 \"say=  2/  1 [ 90K/ 30K]   adding: b\" "
                           "status=18")
                .arg(gate().directive())));
    const QString key = m_queue->AddJob(m_document.get(), job, {});
    QCOMPARE(m_queue->data(m_queue->index(0, TQueueModel::ColProgress)).toInt(), 0);
    // The first line counts while the packer is held; the second comes after the gate.
    QTRY_COMPARE_WITH_TIMEOUT(progress.size(), 1, Timeout);
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QList<int> seen;
    for (const QList<QVariant> &arguments : progress) {
        QCOMPARE(arguments[0].toInt(), 0);
        QCOMPARE(arguments[1].toString(), key);
        seen << arguments[2].toInt();
    }
    // The percentage comes from the sizes in brackets, done and left: 30 / (30 + 90) = 25 and 90 /
    // (90 + 30) = 75. The counts in front would have given 33 and 67.
    QCOMPARE(seen, QList<int>({ 25, 75 }));
    // The failed run stays at 75; the value is set to 100 for a run that succeeds, as the last job
    // of this test shows.
    QCOMPARE(m_queue->nodeData(0)->progress, 75);
    QCOMPARE(m_queue->data(m_queue->index(0, TQueueModel::ColProgress)).toInt(), 75);
    // The console was off, yet the output was handed on and kept for "Show output".
    QCOMPARE(console.size(), 2);
    QCOMPARE(m_queue->keptOutput(0), QByteArray("  1/  2 [ 30K/ 90K]   adding: a\n  2/  1 [ 90K/ 30K]   adding: b\n"));

    // Before its start a row has no progress; with the console on the output comes too.
    m_queue->setShowBackupConsole(true);
    m_queue->setCountOfProcessesAtOnce(1);
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("First"), QString()), {});
    const QString next
        = m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Next"), QStringLiteral("say=hello")), {});
    // Row 2 is "Next", which waits behind "First" under the bound of 1. Its cell holds no value at
    // all, which differs from the 0 of a started run.
    QVERIFY(!m_queue->data(m_queue->index(2, TQueueModel::ColProgress)).isValid());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, Timeout);
    QCOMPARE(m_queue->nodeData(2)->progress, 100);
    QByteArray text;
    // The spy also holds the first job's lines, so they are sorted out by key. The pieces are
    // joined because output need not arrive in one signal.
    for (const QList<QVariant> &arguments : console) {
        if (arguments[0].toString() == next)
            text += arguments[1].toByteArray();
    }
    QCOMPARE(text, QByteArray("hello\n"));
}

void TestQueueModel::rowsTellTheirStatusToViews()
{
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Fails"), QStringLiteral("status=18")), {});
    // An item that does not exist: refused before zip starts.
    const QModelIndex missing = m_document->AddJob({},
        jobRecord(QStringLiteral("Missing"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("gone")))));
    m_queue->AddJob(m_document.get(), missing, {});
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Runs"), QString()), {});
    m_queue->AddJob(m_document.get(), addJob(QStringLiteral("Waits"), QString()), {});
    m_queue->StopQueue();
    // "Runs" is row 2. Once it is removed the aborted "Waits" moves up into its place, giving the
    // order of codes listed below.
    m_queue->removeRow(2);

    const QList<TItemProcessingStatus> codes { pisError, pisError, pisAborted };
    for (int row = 0; row < 3; ++row) {
        const TQueueNodeData *data = m_queue->nodeData(row);
        QCOMPARE(m_queue->data(m_queue->index(row, 0), TQueueModel::StatusCodeRole).toInt(), int(codes[row]));
        for (int column = 0; column < TQueueModel::ColumnCount; ++column) {
            const QString tip = m_queue->data(m_queue->index(row, column), Qt::ToolTipRole).toString();
            // Whatever else a cell's tooltip says, it ends with the row's status; the destination
            // cell puts its full path on a line before it.
            QVERIFY2(tip.endsWith(data->Status), qPrintable(tip));
            QCOMPARE(m_queue->data(m_queue->index(row, column), TQueueModel::StatusCodeRole).toInt(), int(codes[row]));
        }
        const QString pathTip
            = m_queue->data(m_queue->index(row, TQueueModel::ColDestination), Qt::ToolTipRole).toString();
        QCOMPARE(pathTip, data->Destination + u'\n' + data->Status);
    }
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("Finished: zip could not open a specified file to read"));
    // Only the beginning is compared, as the reason follows it.
    QVERIFY(m_queue->nodeData(1)->Status.startsWith(QStringLiteral("Not started: ")));
    // A failed run keeps the value it reached; one that never started and an aborted one show none.
    QVERIFY(m_queue->data(m_queue->index(0, TQueueModel::ColProgress)).isValid());
    QVERIFY(!m_queue->data(m_queue->index(1, TQueueModel::ColProgress)).isValid());
    QVERIFY(!m_queue->data(m_queue->index(2, TQueueModel::ColProgress)).isValid());
}

void TestQueueModel::keptOutputHoldsTheLastLines()
{
    TRunOutput output;
    QByteArray all;
    // Far past the size at which it trims, in pieces that split lines.
    for (int line = 0; line < 60000; ++line)
        all += QByteArray::number(line) + QByteArray(40, 'x') + '\n';
    // Pieces of 777 bytes hold 16 to 18 whole lines and seldom end on a line's end, so lines have
    // to be joined again across calls. The minimum shortens the last piece, which would otherwise
    // reach past the data.
    for (qsizetype at = 0; at < all.size(); at += 777)
        output.append(QByteArrayView(all).sliced(at, std::min<qsizetype>(777, all.size() - at)));
    const QByteArray kept = output.text();
    QCOMPARE(kept.count('\n'), TRunOutput::MaxLines);
    // Lines are numbered from 0, so the first one kept has the number 60000 - MaxLines. The "x"
    // after it stops a longer number with the same leading digits from matching.
    QVERIFY(kept.startsWith(QByteArray(QByteArray::number(60000 - TRunOutput::MaxLines) + 'x')));
    // Together with the line count this shows that the kept text is an unbroken tail of the input,
    // with nothing lost where it was trimmed.
    QVERIFY(all.endsWith(kept));
    // A last line without its end counts as one.
    QCOMPARE(TRunOutput::lastLines(QByteArray("a\nb\nc"), 2), QByteArray("b\nc"));
    // Asking for 5 lines of a text with 2 gives the whole text back, here through the string form
    // of the function.
    QCOMPARE(TRunOutput::lastLines(QString(QStringLiteral("a\nb\n")), 5), QStringLiteral("a\nb\n"));
}

// Runs the tests under a core application without a GUI, which still provides the event loop that
// the signals and waits need. The moc file is included below because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestQueueModel)
#include "tst_queuemodel.moc"
