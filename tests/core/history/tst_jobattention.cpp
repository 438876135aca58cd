// SPDX-License-Identifier: GPL-3.0-or-later
// Which jobs need attention: the history folded per job, the rule, how often a schedule comes
// round (the real systemd-analyze), and a job file's schedule read from its unit files.
#include "core/documents/TJobDocument.h"
#include "core/history/JobAttention.h"
#include "core/history/TRunHistory.h"
#include "core/schedule/ScheduleUnits.h"
#include "core/schedule/TCalendarPeriods.h"
#include "core/schedule/TUserTimers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <utime.h>

// Checks how run records and a schedule turn into a verdict on whether a job needs attention.
// Records made by recordOf are folded into a TRunSummary, whose state for a job goes with a
// schedule and a fixed point in time to JobAttention, either for one job or for a whole document.
// What makes up a schedule is tested on its own: TCalendarPeriods answers asynchronously how much
// time a calendar expression leaves between runs, and TUserTimers reads expression, job file and
// set-up time back from unit files.
Q_DECLARE_METATYPE(RunOutcome)

namespace {

// Runs in the order they ended: outcome and days ago.
using Runs = QList<std::pair<RunOutcome, int>>;

} // namespace

namespace {

// In seconds, as addSecs takes them; being qint64, it also makes products with an int number of
// days 64 bits wide.
constexpr qint64 Day = 24 * 60 * 60;

// Start, archive and program keep their defaults, as the tests here go by file, caption, outcome,
// end and status. The job file is the same for each record; a test that needs another one
// overwrites it afterwards.
TRunRecord recordOf(const QString &caption, RunOutcome outcome, const QDateTime &end, const QString &status = {})
{
    TRunRecord record;
    record.jobFile = QStringLiteral("/jobs/daily.zal");
    record.caption = caption;
    record.end = end;
    record.outcome = outcome;
    record.status = status;
    return record;
}

} // namespace

class TestJobAttention : public QObject
{
    Q_OBJECT

private slots:
    void summaryFoldsRunsPerJob();
    void attention_data();
    void attention();
    void statusesFollowTheCheckMarksOfTheSchedule();
    void periodsComeFromSystemdAnalyze_data();
    void periodsComeFromSystemdAnalyze();
    void scheduleIsReadFromTheUnitFiles();
};

void TestJobAttention::summaryFoldsRunsPerJob()
{
    // Taken once, so that the times put in and the times expected back are exactly equal.
    const QDateTime now = QDateTime::currentDateTime();
    TRunSummary summary;
    summary.take(recordOf(QStringLiteral("Docs"), RunOutcome::Ok, now.addSecs(-300)));
    summary.take(
        recordOf(QStringLiteral("docs"), RunOutcome::Failed, now.addSecs(-200), QStringLiteral("Finished: x")));
    // An aborted run becomes the last one but settles nothing: lastConclusive stays with the
    // failure 200 seconds ago and lastOk with the run 300 seconds ago.
    summary.take(recordOf(QStringLiteral("DOCS"), RunOutcome::Aborted, now.addSecs(-100)));
    // The newest OK of all, under the same caption but in another file: were the files mixed up,
    // lastOk of the daily job would be now instead of 300 seconds ago.
    TRunRecord elsewhere = recordOf(QStringLiteral("Docs"), RunOutcome::Ok, now);
    elsewhere.jobFile = QStringLiteral("/jobs/other.zal");
    summary.take(elsewhere);

    // Captions fold A to Z, as in a document; the job file keeps jobs of other files apart.
    const TJobRunState *docs = summary.stateOf(QStringLiteral("/jobs/./daily.zal"), QStringLiteral("dOcS"));
    // The records were taken under /jobs/daily.zal, so a path with a redundant "./" has to lead to
    // the same job. A failed QVERIFY returns, which keeps a null pointer from being followed
    // below.
    QVERIFY(docs);
    QCOMPARE(docs->lastOk, now.addSecs(-300));
    QCOMPARE(docs->last->outcome, RunOutcome::Aborted);
    QCOMPARE(docs->lastConclusive->outcome, RunOutcome::Failed);
    QCOMPARE(summary.stateOf(QStringLiteral("/jobs/other.zal"), QStringLiteral("Docs"))->lastOk, now);
    // A job without a run has no state at all: null, not an empty state.
    QVERIFY(!summary.stateOf(QStringLiteral("/jobs/daily.zal"), QStringLiteral("Photos")));
}

void TestJobAttention::attention_data()
{
    // The period of a schedule in days (0: none, -1: scheduled with the period not known yet),
    // set up `since` days ago.
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("since");
    QTest::addColumn<bool>("needed");
    // Compared as the beginning of the reason given; an empty text therefore puts no condition on
    // it.
    QTest::addColumn<QString>("reason");
    const auto ok = RunOutcome::Ok;
    const auto failed = RunOutcome::Failed;
    QTest::newRow("never run, no schedule") << Runs {} << 0 << 0 << false << QString();
    QTest::newRow("OK long ago, no schedule") << Runs { { ok, 400 } } << 0 << 0 << false << QString();
    QTest::newRow("failed") << Runs { { ok, 3 }, { failed, 1 } } << 0 << 0 << true
                            << QStringLiteral("the last run failed: status");
    // The status recorded for this row is "Not started: why"; the reason takes over what follows
    // the prefix and words the prefix anew.
    QTest::newRow("did not start") << Runs { { RunOutcome::NotStarted, 1 } } << 0 << 0 << true
                                   << QStringLiteral("the last run did not start: why");
    QTest::newRow("aborted after a failure") << Runs { { failed, 2 }, { RunOutcome::Aborted, 1 } } << 0 << 0 << true
                                             << QStringLiteral("the last run failed: status");
    QTest::newRow("OK after a failure") << Runs { { failed, 2 }, { ok, 1 } } << 0 << 0 << false << QString();
    // Each end lies 60 seconds further back than its days say, so this OK is already a little
    // older than one period: a job is not overdue the moment a period has passed. Ten days still
    // pass for a weekly job (about 1.4 periods), while three days are too many for a daily one.
    QTest::newRow("daily, OK yesterday") << Runs { { ok, 1 } } << 1 << 30 << false << QString();
    QTest::newRow("daily, OK three days ago") << Runs { { ok, 3 } } << 1 << 30 << true << QStringLiteral("overdue");
    QTest::newRow("weekly, OK ten days ago") << Runs { { ok, 10 } } << 7 << 30 << false << QString();
    QTest::newRow("daily, aborted since the last OK")
        << Runs { { ok, 3 }, { RunOutcome::Aborted, 0 } } << 1 << 30 << true << QStringLiteral("overdue");
    // Without a run the time counts from the set-up: one minute ago here, a week ago in the next
    // row.
    QTest::newRow("daily, never run, set up today") << Runs {} << 1 << 0 << false << QString();
    QTest::newRow("daily, never run, set up a week ago") << Runs {} << 1 << 7 << true << QStringLiteral("overdue");
    // Without a period nothing can be called overdue, even with the last OK 30 days back.
    QTest::newRow("period not known yet") << Runs { { ok, 30 } } << -1 << 60 << false << QString();
}

void TestJobAttention::attention()
{
    QFETCH(Runs, runs);
    QFETCH(int, period);
    QFETCH(int, since);
    QFETCH(bool, needed);
    QFETCH(QString, reason);
    const QDateTime now = QDateTime::currentDateTime();
    TRunSummary summary;
    // Taken in the order of the table, oldest first, so that the last one taken is also the one
    // that ended last.
    for (const auto &[outcome, daysAgo] : runs) {
        const bool notStarted = outcome == RunOutcome::NotStarted;
        // Three days ago becomes 3 * 86400 + 60 = 259260 seconds back; the extra minute keeps a
        // run of 0 days ago in the past.
        summary.take(recordOf(QStringLiteral("Docs"), outcome, now.addSecs(-daysAgo * Day - 60),
            notStarted ? QStringLiteral("Not started: why") : QStringLiteral("status")));
    }
    std::optional<TJobSchedule> schedule;
    // Zero leaves the optional empty, for a job without a schedule; -1 gives a schedule whose
    // period is nullopt, as it is before systemd-analyze has answered.
    if (period != 0)
        schedule = TJobSchedule { QStringLiteral("*-*-* 02:00:00"), now.addSecs(-since * Day - 60),
            period > 0 ? std::optional<qint64>(period * Day) : std::nullopt };
    // Both inputs are pointers that may be null: an empty list of runs gives no state, period 0
    // gives no schedule.
    const TJobAttention attention
        = JobAttention::of(summary.stateOf(QStringLiteral("/jobs/daily.zal"), QStringLiteral("Docs")),
            schedule ? &*schedule : nullptr, now);
    QCOMPARE(attention.needed, needed);
    QVERIFY2(attention.reason.startsWith(reason), qPrintable(attention.reason));
    // An overdue reason also has to name the calendar expression it was measured by.
    if (needed && reason == u"overdue")
        QVERIFY(attention.reason.contains(QStringLiteral("*-*-* 02:00:00")));
}

void TestJobAttention::statusesFollowTheCheckMarksOfTheSchedule()
{
    TJobDocument document;
    document.setFileName(QStringLiteral("/jobs/daily.zal"));
    const QModelIndex group = document.AddGroup(QStringLiteral("Daily"));
    document.AddJob(group, [] {
        TJobNodeData job;
        job.NodeType = ntJob;
        job.Caption = QStringLiteral("Checked");
        return job;
    }());
    const QModelIndex unchecked = document.AddJob({}, [] {
        TJobNodeData job;
        job.NodeType = ntJob;
        job.Caption = QStringLiteral("Unchecked");
        return job;
    }());
    document.setChecked(unchecked, false);
    const QDateTime now = QDateTime::currentDateTime();
    // Daily, set up ten days ago and with no run recorded since: overdue for each job it applies
    // to, so attention.needed shows which jobs those are.
    const TJobSchedule schedule { QStringLiteral("daily"), now.addSecs(-10 * Day), Day };
    TRunSummary none;
    for (const bool allJobs : { false, true }) {
        const QList<TJobStatus> statuses = JobAttention::statusesOf(document, none, schedule, allJobs, now);
        // The group gets no status of its own, and the job inside it comes before the one at the
        // top level.
        QCOMPARE(statuses.size(), 2);
        QCOMPARE(statuses[0].caption, QStringLiteral("Checked"));
        QVERIFY(statuses[0].attention.needed);
        // The timer runs the checked jobs only, unless it runs them all.
        QCOMPARE(statuses[1].schedule.has_value(), allJobs);
        QCOMPARE(statuses[1].attention.needed, allJobs);
    }
    // A document never saved has no runs in the history and no schedule of its own.
    TRunSummary summary;
    TRunRecord failed = recordOf(QStringLiteral("Checked"), RunOutcome::Failed, now);
    // The empty job file meets the empty file name set below. The two must not count as a match,
    // or a new document would show a failure that is not its own.
    failed.jobFile.clear();
    summary.take(failed);
    document.setFileName(QString());
    QVERIFY(!JobAttention::statusesOf(document, summary, std::nullopt, false, now)[0].state);
}

void TestJobAttention::periodsComeFromSystemdAnalyze_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<qint64>("period");
    QTest::newRow("daily") << QStringLiteral("daily") << Day;
    QTest::newRow("every day at 02:30") << QStringLiteral("*-*-* 02:30:00") << Day;
    QTest::newRow("hourly, as the window writes it") << QStringLiteral("*-*-* *:00:00") << qint64(3600);
    // The longest gap counts: Friday to Monday.
    QTest::newRow("Monday and Friday") << QStringLiteral("Mon,Fri *-*-* 02:00:00") << 4 * Day;
    QTest::newRow("weekly") << QStringLiteral("weekly") << 7 * Day;
    // Months have 28 to 31 days; the longest gap is the one taken.
    QTest::newRow("monthly") << QStringLiteral("monthly") << 31 * Day;
    // -1 stands for an answer without a period, here because there is a single date and so no gap
    // to a next one.
    QTest::newRow("once, not repeating") << QStringLiteral("2099-01-01 00:00:00") << qint64(-1);
    QTest::newRow("not a calendar expression") << QStringLiteral("whenever") << qint64(-1);
    // Has to be taken as an expression without a period, not as a switch for the program that is
    // asked.
    QTest::newRow("looks like an option") << QStringLiteral("--help") << qint64(-1);
}

void TestJobAttention::periodsComeFromSystemdAnalyze()
{
    QFETCH(QString, when);
    QFETCH(qint64, period);
    TCalendarPeriods periods;
    QSignalSpy known(&periods, &TCalendarPeriods::periodKnown);
    periods.request(when);
    // The answer has to come later, through the event loop: wait() counts only signals that arrive
    // while it runs, so one emitted inside request() would let it time out.
    QVERIFY(periods.isBusy());
    QVERIFY(known.wait(30000));
    QCOMPARE(known.constFirst().constFirst().toString(), when);
    // Known includes the answer that there is no period, so an expression that cannot be read is
    // settled as well.
    QVERIFY(periods.isKnown(when));
    QCOMPARE(periods.period(when).value_or(-1), period);
    // Asked once: the answer is kept.
    periods.request(when);
    QVERIFY(!periods.isBusy());
}

void TestJobAttention::scheduleIsReadFromTheUnitFiles()
{
    QTemporaryDir units;
    // In a systemd unit a blank separates arguments and a percent sign starts a specifier, so this
    // name comes back whole only if writing and reading agree on the escaping.
    const QString jobFile = QStringLiteral("/jobs/daily 100%.zal");
    const TUserTimers timers(units.path());
    QVERIFY(!timers.scheduleOf(jobFile));
    const QString unit = ScheduleUnits::unitName(jobFile);
    // The second pass overwrites both files and asks the same TUserTimers object, which must
    // report the new allJobs and not one remembered from the first pass.
    for (const bool allJobs : { false, true }) {
        QFile service(units.filePath(unit + QStringLiteral(".service")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        service.write(ScheduleUnits::serviceText(QStringLiteral("/usr/bin/corvalent-run"), jobFile, allJobs).toUtf8());
        service.close();
        QFile timer(units.filePath(unit + QStringLiteral(".timer")));
        QVERIFY(timer.open(QIODevice::WriteOnly));
        timer.write(ScheduleUnits::timerText(jobFile, QStringLiteral("Mon *-*-* 03:00:00")).toUtf8());
        // Closed before utime(): text still in the buffer would be written later and move the
        // modification time back to now.
        timer.close();
        // Set up ten days ago.
        const time_t tenDaysAgo = time_t(QDateTime::currentSecsSinceEpoch() - 10 * Day);
        const utimbuf times { tenDaysAgo, tenDaysAgo };
        QCOMPARE(::utime(QFile::encodeName(timer.fileName()).constData(), &times), 0);

        const std::optional<TUserTimers::TSchedule> schedule = timers.scheduleOf(jobFile);
        QVERIFY(schedule);
        QCOMPARE(schedule->when, QStringLiteral("Mon *-*-* 03:00:00"));
        QCOMPARE(schedule->jobFile, jobFile);
        QCOMPARE(schedule->allJobs, allJobs);
        // The set-up time is the modification time of the timer file, compared in whole seconds
        // because utimbuf carries no fractions.
        QCOMPARE(schedule->since.toSecsSinceEpoch(), qint64(tenDaysAgo));
    }
}

QTEST_GUILESS_MAIN(TestJobAttention)
#include "tst_jobattention.moc"
