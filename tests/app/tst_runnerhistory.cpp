// SPDX-License-Identifier: GPL-3.0-or-later
// corvalent-run and the run history: its runs recorded, failures told to the desktop (a
// private session bus and a notification service of this test's own) or to standard error,
// and --status judged from a history and schedules the test writes.
#include "JobRecord.h"
#include "NotificationBus.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"
#include "core/history/TRunHistory.h"
#include "core/schedule/ScheduleUnits.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <utime.h>

namespace {

// Each test lays out a job file in a fresh temporary folder, runs the runner as a child process
// whose state and config folders point into that folder, and compares its exit code, output,
// history and notices. The notification service is an object in this very process, so the event
// loop has to turn while the child runs; run() sees to that. init() claims the service name and
// empties the notices, and cleanup() releases the name for the next test. The status tests pack
// nothing: they write history records and timer files by hand and ask the runner to judge them.
constexpr int Timeout = 60000;
// In seconds, as status() subtracts it from a Unix time; 64 bits wide, so its product with an int
// number of days is too.
constexpr qint64 Day = 24 * 60 * 60;

// Runs of a job: outcome ("ok", "failed"...) and hours ago, in the order they ended.
using Runs = QList<std::pair<QString, int>>;

} // namespace

class TestRunnerHistory : public QObject
{
    Q_OBJECT

public:
    // An empty address is accepted here and refused in initTestCase(), so a bus that did not start
    // shows up as a failed test.
    explicit TestRunnerHistory(const QString &busAddress)
        : m_busAddress(busAddress)
    {
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runsAreRecorded();
    void aFailureIsNoticed_data();
    void aFailureIsNoticed();
    void anOkRunIsNotNoticed();
    void aJobFileThatCannotBeReadIsNoticed();
    void withoutADesktopTheNoticeGoesToStandardError_data();
    void withoutADesktopTheNoticeGoesToStandardError();
    void status_data();
    void status();
    void statusOfAnUnreadableFile();

private:
    // A job file of jobs packing the work folder's data, each caption to its destination; the
    // `unchecked` ones without their check mark.
    QString jobFile(const QList<std::pair<QString, QString>> &jobs, const QStringList &unchecked = {});
    // Runs the runner to its end while this process serves the bus.
    ProgramResult run(const QStringList &arguments, const QString &busAddress);
    QList<TRunRecord> records() const;
    // Inside the test's own folder, so no test sees the history of another or of the user; valid
    // only once init() has made m_work.
    QString stateHome() const { return m_work->filePath(QStringLiteral("state")); }
    QString configHome() const { return m_work->filePath(QStringLiteral("config")); }

    QString m_busAddress;
    // QDBusConnection has no default constructor, so the member begins as a placeholder until
    // initTestCase() assigns the real connection.
    QDBusConnection m_fakeBus { QString() };
    // Registered on the bus by pointer, once for all tests; it must live as long as that
    // registration is used.
    FakeNotifications m_fake;
    // Replaced by each init(), which deletes the previous test's folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_work;
};

void TestRunnerHistory::initTestCase()
{
    QVERIFY2(!m_busAddress.isEmpty(), "dbus-daemon did not start");
    // Connected by address under a name of its own, not through sessionBus(), so the fake service
    // never claims its name on the desktop's real bus.
    m_fakeBus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fake notification service"));
    QVERIFY(m_fakeBus.isConnected());
    // Without ExportAllSlots the object would be on the bus with no method to call. The object
    // stays registered throughout; only the service name comes and goes between tests.
    QVERIFY(m_fakeBus.registerObject(NotificationBus::Path, &m_fake, QDBusConnection::ExportAllSlots));
}

void TestRunnerHistory::init()
{
    m_fake.notices.clear();
    // The plain default, text without markup; a test that wants another set assigns it before it
    // starts the runner, as aFailureIsNoticed() does.
    m_fake.capabilities = QStringList { QStringLiteral("body") };
    // Fails if the name is still taken, which is why cleanup() has to give it back.
    QVERIFY(m_fakeBus.registerService(NotificationBus::Service));
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // Serves twice: its folder is what the jobs pack, and the file itself, given as a destination,
    // makes a job fail, since a file stands where a folder is needed.
    writeFile(m_work->filePath(QStringLiteral("data/a.txt")), "alpha");
}

void TestRunnerHistory::cleanup()
{
    // The result is not checked: withoutADesktopTheNoticeGoesToStandardError() has already
    // released the name by then.
    m_fakeBus.unregisterService(NotificationBus::Service);
}

// A second call in the same test overwrites the first file, as the name is fixed. A failed save
// only warns, because QVERIFY returns without a value and cannot be used here; the runner then
// trips over the file.
QString TestRunnerHistory::jobFile(const QList<std::pair<QString, QString>> &jobs, const QStringList &unchecked)
{
    TJobDocument document;
    for (const auto &[caption, destination] : jobs) {
        // The empty parent puts the job at the top level. The file list is one quoted path closed
        // by a bar, such as "/work/data"|.
        const QModelIndex job = document.AddJob({},
            jobRecord(caption, destination, QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("data")))));
        document.setChecked(job, !unchecked.contains(caption));
    }
    // The space and the "&" are deliberate: the notice has to escape the "&" for a service that
    // reads markup, and the schedule's unit name has to be made from such a path too.
    const QString fileName = m_work->filePath(QStringLiteral("daily & weekly.zal"));
    QString error;
    if (!document.SaveToFile(fileName, &error))
        qWarning() << error;
    return fileName;
}

// On a timeout or a crash the result goes back as it was constructed, without the exit code or any
// output; a child still running is killed when `process` is destroyed.
ProgramResult TestRunnerHistory::run(const QStringList &arguments, const QString &busAddress)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three override the inherited environment, so the runner writes its history, looks for
    // timers and sends notices only where the test can see them.
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    process.setProcessEnvironment(environment);
    // Set up before the start, so the signal cannot be missed. Its wait() runs an event loop;
    // QProcess::waitForFinished() would block this thread, and the runner's calls to the fake
    // service would go unanswered.
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent-run"), arguments);
    ProgramResult result;
    // Served meanwhile: the fake service answers the runner's calls from this process.
    if (!finished.wait(Timeout) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Reads the file afresh on each call and keeps its order, which runsAreRecorded() relies on.
QList<TRunRecord> TestRunnerHistory::records() const
{
    QList<TRunRecord> read;
    TRunHistory(stateHome() + QStringLiteral("/Corvalent/history.jsonl")).read([&read](const TRunRecord &record) {
        read << record;
    });
    return read;
}

void TestRunnerHistory::runsAreRecorded()
{
    const QString out = m_work->filePath(QStringLiteral("out"));
    // "Bad" gets a plain file as its destination and is refused; "Good" is packed all the same.
    const QString file = jobFile(
        { { QStringLiteral("Good"), out }, { QStringLiteral("Bad"), m_work->filePath(QStringLiteral("data/a.txt")) } });
    const ProgramResult result = run({ file }, m_busAddress);
    // One failed job is enough for 1, even though the other one succeeded.
    QCOMPARE(result.exitCode, 1);
    const QList<TRunRecord> read = records();
    QCOMPARE(read.size(), 2);
    // The refused job is told before the runs end.
    QCOMPARE(read[0].caption, QStringLiteral("Bad"));
    QCOMPARE(read[0].outcome, RunOutcome::NotStarted);
    QCOMPARE(read[1].caption, QStringLiteral("Good"));
    QCOMPARE(read[1].outcome, RunOutcome::Ok);
    // The record has to hold a path under which the archive can be found again, not just its name.
    QVERIFY(QFileInfo::exists(read[1].archive));
    for (const TRunRecord &record : read) {
        QCOMPARE(record.jobFile, file);
        QCOMPARE(record.program, QStringLiteral("corvalent-run"));
    }
    // The state folder is the user's alone.
    QCOMPARE(
        QFileInfo(stateHome() + QStringLiteral("/Corvalent")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
        QFile::Permissions());
}

void TestRunnerHistory::aFailureIsNoticed_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("shownFile");
    // Has to match the name jobFile() gives its file.
    const QString file = QStringLiteral("daily & weekly.zal");
    QTest::newRow("plain text") << QStringList { QStringLiteral("body") } << file;
    // A service that reads markup would take the "&" of the file's name for it.
    QTest::newRow("markup") << QStringList { QStringLiteral("body"), QStringLiteral("body-markup") }
                            << QStringLiteral("daily &amp; weekly.zal");
}

void TestRunnerHistory::aFailureIsNoticed()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, shownFile);
    m_fake.capabilities = capabilities;
    const QString file = jobFile({ { QStringLiteral("Good"), m_work->filePath(QStringLiteral("out")) },
        { QStringLiteral("Bad"), m_work->filePath(QStringLiteral("data/a.txt")) } });
    const ProgramResult result = run({ file }, m_busAddress);
    QCOMPARE(result.exitCode, 1);
    // One notice for the whole run, not one per job: two jobs ran, and only the failed one is
    // spoken of.
    QCOMPARE(m_fake.notices.size(), 1);
    const Notice &notice = m_fake.notices.constFirst();
    QCOMPARE(notice.summary, QStringLiteral("Backup failed: Bad"));
    QVERIFY2(
        notice.body.startsWith(QStringLiteral("Bad: Not started: destination not usable: ")), qPrintable(notice.body));
    QVERIFY2(notice.body.contains(shownFile), qPrintable(notice.body));
    QVERIFY(!notice.body.contains(QStringLiteral("Good")));
    QCOMPARE(notice.appName, QStringLiteral("Corvalent"));
    QCOMPARE(notice.desktopEntry, QVariant(QStringLiteral("io.github.corvalent.Corvalent")));
    // Kept until seen, and no button that would need the runner to wait for a click.
    QCOMPARE(notice.hints.value(QStringLiteral("urgency")).toInt(), 2);
    QVERIFY(notice.actions.isEmpty());
    // Told to the desktop, so not again on standard error.
    QVERIFY2(!result.err.contains(QStringLiteral("Backup failed")), qPrintable(result.err));
}

void TestRunnerHistory::anOkRunIsNotNoticed()
{
    const ProgramResult result
        = run({ jobFile({ { QStringLiteral("Good"), m_work->filePath(QStringLiteral("out")) } }) }, m_busAddress);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(m_fake.notices.size(), 0);
    // Nothing at all on standard error, so a scheduled run that went well stays silent.
    QCOMPARE(result.err, QString());
}

void TestRunnerHistory::aJobFileThatCannotBeReadIsNoticed()
{
    const QString missing = m_work->filePath(QStringLiteral("moved away.zal"));
    // Looking at it is no backup that failed.
    QCOMPARE(run({ QStringLiteral("--list"), missing }, m_busAddress).exitCode, 2);
    QCOMPARE(m_fake.notices.size(), 0);
    const ProgramResult result = run({ missing }, m_busAddress);
    // 2 stands for a run that could not begin, against 1 for a job that failed.
    QCOMPARE(result.exitCode, 2);
    // Unlike a failed backup, this is told on standard error even though the desktop gets its
    // notice too.
    QVERIFY(result.err.contains(missing));
    QCOMPARE(m_fake.notices.size(), 1);
    QCOMPARE(m_fake.notices.constFirst().summary, QStringLiteral("Backup failed: the job file could not be read"));
    QVERIFY(m_fake.notices.constFirst().body.startsWith(missing + u'\n'));
}

void TestRunnerHistory::withoutADesktopTheNoticeGoesToStandardError_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("no session bus") << false;
    QTest::newRow("a bus without a notification service") << true;
}

void TestRunnerHistory::withoutADesktopTheNoticeGoesToStandardError()
{
    QFETCH(bool, bus);
    // Undoes what init() did, for both rows: the bus still answers, but nobody owns the service
    // name.
    QVERIFY(m_fakeBus.unregisterService(NotificationBus::Service));
    // Two failures, so the heading becomes a count, "2 backups failed", where a single one names
    // its job: "Backup failed: Bad".
    const QString file = jobFile({ { QStringLiteral("Bad"), m_work->filePath(QStringLiteral("data/a.txt")) },
        { QStringLiteral("Worse"), m_work->filePath(QStringLiteral("data/a.txt")) } });
    // Without a bus the address names a socket that was never created, so connecting fails.
    const QString address
        = bus ? m_busAddress : QStringLiteral("unix:path=") + m_work->filePath(QStringLiteral("no-bus"));
    const ProgramResult result = run({ file }, address);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("2 backups failed\nBad: Not started: destination not usable: ")),
        qPrintable(result.err));
    QVERIFY(result.err.contains(QStringLiteral("\nWorse: Not started: destination not usable: ")));
    QVERIFY(result.err.contains(QStringLiteral("Job file: ") + file + u'\n'));
    QCOMPARE(m_fake.notices.size(), 0);
}

void TestRunnerHistory::status_data()
{
    // Runs of the job "Docs"; a schedule "daily" set up `since` days ago (-1: none).
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<int>("since");
    QTest::addColumn<int>("exitCode");
    // The columns after the caption: last OK run, outcome of the newest run, schedule, verdict. %1
    // is the time of the last OK run, not of the newest: with OK 30 hours ago and a failure 1 hour
    // ago, the line shows the time of 30 hours ago beside "failed".
    QTest::addColumn<QString>("fields");
    QTest::newRow("never run") << Runs {} << -1 << 0 << QStringLiteral("-\t-\t-\tok");
    QTest::newRow("OK an hour ago") << Runs { { QStringLiteral("ok"), 1 } } << -1 << 0
                                    << QStringLiteral("%1\tok\t-\tok");
    QTest::newRow("failed after OK") << Runs {
        { QStringLiteral("ok"), 30 }, { QStringLiteral("failed"), 1 }
    } << -1 << 1 << QStringLiteral("%1\tfailed\t-\tneeds attention: the last run failed: Finished: zip error");
    // An aborted run is not counted as a failure, so the verdict stays "ok" and the exit code 0.
    QTest::newRow("aborted after OK") << Runs { { QStringLiteral("ok"), 1 }, { QStringLiteral("aborted"), 0 } } << -1
                                      << 0 << QStringLiteral("%1\taborted\t-\tok");
    QTest::newRow("daily, OK an hour ago")
        << Runs { { QStringLiteral("ok"), 1 } } << 30 << 0 << QStringLiteral("%1\tok\tdaily\tok");
    // The schedule is older than the run, and the run is 72 hours back on a daily timer, so the
    // delay is told from that run; %1 appears twice.
    QTest::newRow("daily, OK three days ago")
        << Runs { { QStringLiteral("ok"), 72 } } << 30 << 1
        << QStringLiteral("%1\tok\tdaily\tneeds attention: overdue: no backup since %1 (scheduled daily)");
    // With no run to count from, the day the schedule was set up is used. The text stops before
    // that day because status() compares only the beginning of the line.
    QTest::newRow("daily, never run, set up five days ago")
        << Runs {} << 5 << 1
        << QStringLiteral("-\t-\tdaily\tneeds attention: overdue: no backup since it was scheduled on");
}

void TestRunnerHistory::status()
{
    QFETCH(Runs, runs);
    QFETCH(int, since);
    QFETCH(int, exitCode);
    QFETCH(QString, fields);
    // Both jobs share a destination, but "Other" is unchecked, so the timer must not count for it.
    const QString file = jobFile({ { QStringLiteral("Docs"), m_work->filePath(QStringLiteral("out")) },
                                     { QStringLiteral("Other"), m_work->filePath(QStringLiteral("out")) } },
        { QStringLiteral("Other") });
    // No runner has run yet in this test, so the state folder does not exist.
    QVERIFY(QDir().mkpath(stateHome() + QStringLiteral("/Corvalent")));
    const TRunHistory history(stateHome() + QStringLiteral("/Corvalent/history.jsonl"));
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime lastOk;
    for (const auto &[outcome, hoursAgo] : runs) {
        TRunRecord record;
        record.jobFile = file;
        record.caption = QStringLiteral("Docs");
        // One more minute back than the row says, so that 0 hours ago is in the past as well: 0
        // gives 60 seconds before now, 72 gives 259260.
        record.end = now.addSecs(-qint64(hoursAgo) * 3600 - 60);
        // Dereferenced without a check, so the rows may use only words that fromWord() knows.
        record.outcome = *RunOutcomes::fromWord(outcome);
        // Given to every record, but expected in the output only where the newest run failed.
        record.status = QStringLiteral("Finished: zip error");
        // The rows list older runs first, so the newest OK run wins. With none it stays invalid,
        // which does no harm: those rows have no %1.
        if (record.outcome == RunOutcome::Ok)
            lastOk = record.end;
        QString error;
        QVERIFY2(history.append(record, &error), qPrintable(error));
    }
    if (since >= 0) {
        const QString units = configHome() + QStringLiteral("/systemd/user/");
        // Name and contents come from ScheduleUnits itself, so the runner finds the units as if
        // the schedule had been set up for this job file.
        const QString unit = ScheduleUnits::unitName(file);
        writeFile(units + unit + QStringLiteral(".service"),
            ScheduleUnits::serviceText(QStringLiteral("/usr/bin/corvalent-run"), file, false).toUtf8());
        writeFile(
            units + unit + QStringLiteral(".timer"), ScheduleUnits::timerText(file, QStringLiteral("daily")).toUtf8());
        // The timer file's modification time tells when the schedule was set up: 5 days ago is now
        // less 432000 seconds. A freshly written file would look like a schedule of today, and no
        // backup would be overdue yet.
        const time_t setUp = time_t(now.toSecsSinceEpoch() - since * Day);
        const utimbuf times { setUp, setUp };
        QCOMPARE(::utime(QFile::encodeName(units + unit + QStringLiteral(".timer")).constData(), &times), 0);
    }
    const ProgramResult result = run({ QStringLiteral("--status"), file }, m_busAddress);
    QCOMPARE(result.exitCode, exitCode);
    // Without SkipEmptyParts the final line break would add an empty third entry.
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // arg() warns when there is no place marker, hence the test first; where there is one, it
    // fills every %1 at once.
    const QString expected = QStringLiteral("Docs\t")
        + (fields.contains(QStringLiteral("%1")) ? fields.arg(lastOk.toString(QStringLiteral("yyyy-MM-dd hh:mm")))
                                                 : fields);
    QVERIFY2(lines[0].startsWith(expected), qPrintable(lines[0] + QStringLiteral(" / ") + expected));
    // The other job has no runs, and the timer runs only the checked jobs.
    QCOMPARE(lines[1], QStringLiteral("Other\t-\t-\t-\tok"));
    // --status runs nothing.
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
    QCOMPARE(m_fake.notices.size(), 0);
}

void TestRunnerHistory::statusOfAnUnreadableFile()
{
    const ProgramResult result
        = run({ QStringLiteral("--status"), m_work->filePath(QStringLiteral("none.zal")) }, m_busAddress);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.contains(QStringLiteral("none.zal")));
    // Standard output stays empty, so a program reading the status lines never takes the error for
    // one of them.
    QCOMPARE(result.out, QString());
}

// Written out because the test object needs the bus address, which QTEST_GUILESS_MAIN could not
// pass. The order counts: the bus is made before the test and, as locals go in reverse, destroyed
// after it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const PrivateBus bus;
    TestRunnerHistory test(bus.address());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runnerhistory.moc"
