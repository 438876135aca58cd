// SPDX-License-Identifier: GPL-3.0-or-later
// Every job's end that passes through the queue lands in the run history, once: with the
// real zip (held at a gate where the test acts while a run goes).
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"
#include "core/history/TRunRecorder.h"
#include "core/queue/TQueueModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs real zip jobs through a TQueueModel with a TRunRecorder attached and reads back what
// reached the history file. Each test gets its own work folder, document, queue and recorder from
// init; addJobs saves the jobs in a document, and the tests queue them from there. Tests that act
// in the middle of a run use a zip that waits for a gate file: they wait for its start, act on the
// queue, open the gate and wait for the queue's signal before they read the remaining records.
constexpr int Timeout = 60000;

} // namespace

class TestRunRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyEndIsRecordedOnce();
    void removedRowsAndStopsAreRecorded();
    void theProgramsEndIsRecorded();
    void removedArchivesAreRecorded();

private:
    // A saved document of jobs (caption, destination, items) in the work folder.
    QModelIndexList addJobs(const QList<TJobNodeData> &jobs);
    QList<TRunRecord> records() const;
    QString historyFile() const { return m_work->filePath(QStringLiteral("state/history.jsonl")); }
    // zip.exe held until gateOpen().
    void useGatedZip();
    void waitForStarts(int runs) const;
    void openGate() const { writeFile(m_gate, "open"); }
    // "Running" held at the gate, "Waiting" behind it (one run at a time).
    void startOneRunningOneWaiting();

    std::unique_ptr<QTemporaryDir> m_work;
    // Made by useGatedZip() only. The queue starts its zip.exe from here, so the folder has to
    // stay as long as the queue may start programs.
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<TJobDocument> m_document;
    std::unique_ptr<TQueueModel> m_queue;
    QString m_source;
    // Empty unless the test called useGatedZip(); cleanup() goes by that to tell whether a zip may
    // still be held.
    QString m_gate;
};

void TestRunRecorder::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // Appending to the history does not create a missing folder but fails, so the folder is made
    // beforehand.
    QVERIFY(QDir().mkpath(m_work->filePath(QStringLiteral("state"))));
    m_source = m_work->filePath(QStringLiteral("data"));
    writeFile(m_source + QStringLiteral("/a.txt"), "alpha");
    m_document = std::make_unique<TJobDocument>();
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    // Attached before any job is queued, as an end can come without a run: a refused job is
    // recorded too.
    new TRunRecorder(m_queue.get(), TRunHistory(historyFile()));
}

void TestRunRecorder::cleanup()
{
    // Also reached after a failed check, when a zip may still be held. It has to be let go before
    // the queue is destroyed, and that takes the gate's path, so m_gate is cleared last.
    if (!m_gate.isEmpty())
        openGate();
    m_queue.reset();
    // The environment belongs to the whole process and would carry over into the next test.
    qunsetenv("CORVALENT_GATE");
    m_gate.clear();
}

QModelIndexList TestRunRecorder::addJobs(const QList<TJobNodeData> &jobs)
{
    QModelIndexList added;
    for (const TJobNodeData &job : jobs)
        added << m_document->AddJob({}, job);
    const QString fileName = m_work->filePath(QStringLiteral("jobs.zal"));
    QString error;
    if (!m_document->SaveToFile(fileName, &error))
        qWarning() << error;
    // As the window names a file opened from a relative path.
    m_document->setFileName(QDir::current().relativeFilePath(fileName));
    return added;
}

// Opens the history anew on each call, so it shows what has been written up to now. The records
// come in the order of the file, which is the order the jobs ended in; tests that take records by
// index rely on it.
QList<TRunRecord> TestRunRecorder::records() const
{
    QList<TRunRecord> read;
    TRunHistory(historyFile()).read([&read](const TRunRecord &record) { read << record; });
    return read;
}

// To be called before jobs are queued: it points the queue at a folder whose zip.exe is a link to
// the gated program, and passes the path of the gate in the environment.
void TestRunRecorder::useGatedZip()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::link(QStringLiteral(CORVALENT_GATEDZIP), m_programDir->filePath(QStringLiteral("zip.exe"))));
    m_queue->setProgramDirectory(m_programDir->path() + u'/');
    m_gate = m_work->filePath(QStringLiteral("gate"));
    qputenv("CORVALENT_GATE", QFile::encodeName(m_gate));
}

void TestRunRecorder::waitForStarts(int runs) const
{
    // Each start leaves a file gate.started.* next to the gate. The macro keeps the event loop
    // going while it polls, so the queue can go on meanwhile, and it wants exactly this number: a
    // start too many fails as well.
    QTRY_COMPARE_WITH_TIMEOUT(
        QDir(m_work->path()).entryList({ QStringLiteral("gate.started.*") }).size(), runs, Timeout);
}

void TestRunRecorder::startOneRunningOneWaiting()
{
    useGatedZip();
    const QString out = m_work->filePath(QStringLiteral("out"));
    const QModelIndexList jobs = addJobs({
        jobRecord(QStringLiteral("Running"), out, QStringLiteral("\"%1\"|").arg(m_source)),
        jobRecord(QStringLiteral("Waiting"), out, QStringLiteral("\"%1\"|").arg(m_source)),
    });
    // Set before the jobs are added; with room for two, "Waiting" could start as well.
    m_queue->setCountOfProcessesAtOnce(1);
    for (const QModelIndex &job : jobs)
        m_queue->AddJob(m_document.get(), job, QString());
    // Returns only once the zip has really begun, so that what the test does next meets a run and
    // not a row about to start.
    waitForStarts(1);
}

void TestRunRecorder::everyEndIsRecordedOnce()
{
    const QString out = m_work->filePath(QStringLiteral("out"));
    // A plain file where a folder is expected makes the destination unusable.
    const QString notAFolder = m_work->filePath(QStringLiteral("file"));
    writeFile(notAFolder, "x");
    const QModelIndexList jobs = addJobs({
        jobRecord(QStringLiteral("Good"), out, QStringLiteral("\"%1\"|").arg(m_source)),
        jobRecord(QStringLiteral("NoMatch"), out, QStringLiteral("\"%1/*.none\"|").arg(m_source)),
        jobRecord(QStringLiteral("Refused"), notAFolder, QStringLiteral("\"%1\"|").arg(m_source)),
    });
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    for (const QModelIndex &job : jobs)
        m_queue->AddJob(m_document.get(), job, QString());
    QVERIFY(ended.wait(Timeout));

    const QList<TRunRecord> read = records();
    QCOMPARE(read.size(), 3);
    // Looked up by caption, since the ends may come in another order than the jobs were queued:
    // the refused job needs no run to end.
    QHash<QString, TRunRecord> byCaption;
    for (const TRunRecord &record : read) {
        byCaption.insert(record.caption, record);
        // addJobs() left the document with a relative name; the record has to hold the full path,
        // which does not depend on the current folder.
        QCOMPARE(record.jobFile, m_work->filePath(QStringLiteral("jobs.zal")));
        QCOMPARE(record.program, QCoreApplication::applicationName());
        QVERIFY(record.end.isValid());
    }
    const TRunRecord good = byCaption.value(QStringLiteral("Good"));
    QCOMPARE(good.outcome, RunOutcome::Ok);
    QVERIFY(good.start.isValid() && good.start <= good.end);
    QVERIFY(good.archive.startsWith(out + QStringLiteral("/Good_")));
    QCOMPARE(good.archiveSize, QFileInfo(good.archive).size());
    QVERIFY(good.archiveSize > 0);
    // The source folder holds only a.txt, so *.none matches nothing: that counts as not started
    // rather than failed, and leaves no archive.
    QCOMPARE(byCaption.value(QStringLiteral("NoMatch")).outcome, RunOutcome::NotStarted);
    QVERIFY(byCaption.value(QStringLiteral("NoMatch")).archive.isEmpty());
    // Refused when queued: it never started at all.
    const TRunRecord refused = byCaption.value(QStringLiteral("Refused"));
    QCOMPARE(refused.outcome, RunOutcome::NotStarted);
    QVERIFY(!refused.start.isValid());
    QVERIFY2(
        refused.status.startsWith(QStringLiteral("Not started: destination not usable: ")), qPrintable(refused.status));
}

void TestRunRecorder::removedRowsAndStopsAreRecorded()
{
    startOneRunningOneWaiting();
    // The running row goes; its run does not.
    QVERIFY(m_queue->removeRow(0));
    // Only the waiting row is left for the stop to end. Its record is there at once, without a
    // turn of the event loop; the run held at the gate has none yet.
    m_queue->StopQueue();
    QCOMPARE(records().size(), 1);
    QCOMPARE(records().constFirst().caption, QStringLiteral("Waiting"));
    QCOMPARE(records().constFirst().outcome, RunOutcome::Aborted);

    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    openGate();
    QVERIFY(ended.wait(Timeout));
    const QList<TRunRecord> read = records();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read[1].caption, QStringLiteral("Running"));
    // The stop did not touch the run already going: once the gate opens it completes and counts as
    // OK, with its archive in place.
    QCOMPARE(read[1].outcome, RunOutcome::Ok);
    QVERIFY(QFileInfo::exists(read[1].archive));
}

void TestRunRecorder::theProgramsEndIsRecorded()
{
    startOneRunningOneWaiting();
    QSignalSpy done(m_queue.get(), &TQueueModel::shutdownComplete);
    m_queue->shutdown();
    QCOMPARE(records().size(), 1);
    QCOMPARE(records().constFirst().outcome, RunOutcome::Aborted);
    // The run that goes on is recorded when it ends, though no row hears of it any more.
    openGate();
    QVERIFY(done.wait(Timeout));
    // The row still shows the status of a running job, while the history already holds the real
    // end.
    QCOMPARE(m_queue->nodeData(0)->StatusCode, pisBackuping);
    QCOMPARE(records().size(), 2);
    QCOMPARE(records()[1].caption, QStringLiteral("Running"));
    QCOMPARE(records()[1].outcome, RunOutcome::Ok);
}

void TestRunRecorder::removedArchivesAreRecorded()
{
    const QString out = m_work->filePath(QStringLiteral("out"));
    // Oldest first, the order in which the record is expected to list them.
    const QStringList old { archiveNameDaysAgo(QStringLiteral("Kept"), 3),
        archiveNameDaysAgo(QStringLiteral("Kept"), 2) };
    for (const QString &name : old)
        writeFile(out + u'/' + name, EmptyZipArchive);
    TJobNodeData job = jobRecord(QStringLiteral("Kept"), out, QStringLiteral("\"%1\"|").arg(m_source));
    // With one archive to keep, the new one takes that place and both older ones go; the record
    // names them without their folder.
    job.KeepArchives = 1;
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->AddJob(m_document.get(), addJobs({ job }).constFirst(), QString());
    QVERIFY(ended.wait(Timeout));
    QCOMPARE(records().size(), 1);
    QCOMPARE(records().constFirst().outcome, RunOutcome::Ok);
    QCOMPARE(records().constFirst().removed, old);
}

QTEST_GUILESS_MAIN(TestRunRecorder)
#include "tst_runrecorder.moc"
