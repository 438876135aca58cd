// SPDX-License-Identifier: GPL-3.0-or-later
// Scheduled backups: the unit texts, the crontab line, and the timers through a fake
// systemctl; systemd-analyze judges the texts.
#include "FakeSystemctl.h"
#include "core/schedule/ScheduleUnits.h"
#include "core/schedule/TUserTimers.h"

#include <QtTest>

using ScheduleUnits::TScheduleChoice;

namespace {

// In milliseconds, the longest a single external tool may take.
constexpr int Timeout = 60000;

struct Outcome
{
    // Stands for a tool that did not start, took too long or crashed. Exit codes are not negative,
    // so it cannot be taken for a real one.
    int exitCode = -1;
    QString output;
};

// Runs a tool to its end and gives its exit code with all it printed.
Outcome runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Errors go to standard error; merged in, they can be shown when a check fails, and an empty
    // output means that the tool was silent on both channels.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // ends up here too.
    if (!process.waitForFinished(Timeout) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), QString::fromUtf8(process.readAll()) };
}

QString runner()
{
    // The folder is joined to the name without a separator, so the macro's value has to end with a
    // slash.
    return QStringLiteral(CORVALENT_PROGRAM_DIR) + QStringLiteral("corvalent-run");
}

QString readText(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file gives an empty text, on which the checks for expected lines then fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString &fileName, const QString &text)
{
    // Opening a file for writing does not create its folder, so that is made first. The file is
    // closed on return, which puts the text on disk before another program reads it.
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

// Two kinds of test: the ScheduleUnits functions turn a choice into text and are checked directly
// or by systemd-analyze, and TUserTimers is run against FakeSystemctl, so the user's own timers
// are not touched.
class TestSchedule : public QObject
{
    Q_OBJECT

private slots:
    void choicesBecomeCalendarExpressions_data();
    void choicesBecomeCalendarExpressions();
    void unitsPassSystemdVerify_data();
    void unitsPassSystemdVerify();
    void unitNamesNeverCollide();
    void crontabLines_data();
    void crontabLines();
    void crontabLinesRefuseControlCharacters_data();
    void crontabLinesRefuseControlCharacters();
    void scheduleListAndRemove();
    void failedEnableLeavesNoUnits();
    void unfitTextsAreRefused();
    void timesAreCheckedBeforeAnythingIsWritten_data();
    void timesAreCheckedBeforeAnythingIsWritten();
    void withoutSystemdAnalyzeOnlyCrontabFormsPass_data();
    void withoutSystemdAnalyzeOnlyCrontabFormsPass();
};

void TestSchedule::choicesBecomeCalendarExpressions_data()
{
    // The enum travels as an int and is cast back in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QTime>("at");
    QTest::addColumn<QList<int>>("weekdays");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("every day") << int(TScheduleChoice::EveryDay) << QTime(2, 30) << QList<int>() << "*-*-* 02:30:00"
                               << "*-*-* 02:30:00";
    // Days are numbered from 1 for Monday to 7 for Sunday. They are given out of order to show
    // that the expression sorts them: 7, 1, 3 becomes Mon,Wed,Sun.
    QTest::newRow("weekdays") << int(TScheduleChoice::OnWeekdays) << QTime(23, 5) << QList<int> { 7, 1, 3 }
                              << "Mon,Wed,Sun *-*-* 23:05:00"
                              << "Mon,Wed,Sun *-*-* 23:05:00";
    // The time 09:15 is ignored, its minutes included: every hour means on the hour.
    QTest::newRow("every hour") << int(TScheduleChoice::EveryHour) << QTime(9, 15) << QList<int>() << "*-*-* *:00:00"
                                << "*-*-* *:00:00";
}

void TestSchedule::choicesBecomeCalendarExpressions()
{
    QFETCH(int, kind);
    QFETCH(QTime, at);
    QFETCH(QList<int>, weekdays);
    QFETCH(QString, expression);
    QFETCH(QString, normalized);
    TScheduleChoice choice;
    choice.kind = TScheduleChoice::Kind(kind);
    choice.at = at;
    choice.weekdays = weekdays;
    QCOMPARE(choice.calendarExpression(), expression);
    // The real systemd parses the expression, which shows that it is valid and not merely the text
    // expected here.
    const Outcome analyzed = runTool(QStringLiteral("systemd-analyze"), { QStringLiteral("calendar"), expression });
    QVERIFY2(analyzed.exitCode == 0, qPrintable(analyzed.output));
    // systemd prints its own reading of the expression. That it equals the input in each row shows
    // that nothing was understood differently.
    QVERIFY2(analyzed.output.contains(QStringLiteral("Normalized form: ") + normalized), qPrintable(analyzed.output));
}

void TestSchedule::unitsPassSystemdVerify_data()
{
    QTest::addColumn<QString>("jobFileName");
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("allJobs");
    QTest::newRow("plain, daily") << "home.zal"
                                  << "daily" << false;
    // Quotes, the backslash, % and $ all have a meaning in a unit file: quoting, escapes,
    // specifiers and variables. The name has to come through as plain text.
    QTest::newRow("blanks, quotes, % and $ in the name") << "my \"job\" 100% $HOME\\x.zal"
                                                         << "Mon,Fri *-*-* 02:30:00" << true;
    QTest::newRow("letters beyond ASCII") << "Zálohy ü.zal"
                                          << "*-*-* *:00:00" << false;
}

void TestSchedule::unitsPassSystemdVerify()
{
    QFETCH(QString, jobFileName);
    QFETCH(QString, when);
    QFETCH(bool, allJobs);
    QTemporaryDir work;
    const QString jobFile = work.filePath(jobFileName);
    // Both files share one name, which is how a systemd timer finds the service it starts.
    const QString unit = ScheduleUnits::unitName(jobFile);
    const QString service = work.filePath(unit + QStringLiteral(".service"));
    const QString timer = work.filePath(unit + QStringLiteral(".timer"));
    writeText(service, ScheduleUnits::serviceText(runner(), jobFile, allJobs));
    writeText(timer, ScheduleUnits::timerText(jobFile, when));

    // Without --man=no, verify would also look up the manual pages that units refer to.
    const Outcome verified = runTool(
        QStringLiteral("systemd-analyze"), { QStringLiteral("verify"), QStringLiteral("--man=no"), service, timer });
    // verify can print a warning and still end with 0, so the output has to be empty too.
    QVERIFY2(verified.exitCode == 0 && verified.output.isEmpty(), qPrintable(verified.output));
    const QString timerText = readText(timer);
    // With Persistent, systemd makes up for a run missed while the machine was off; WantedBy is
    // what enabling the timer links it to.
    QVERIFY(timerText.contains(QStringLiteral("\nPersistent=true\n")));
    QVERIFY(timerText.contains(QStringLiteral("\nWantedBy=timers.target\n")));
    // The time and the job file are read back from the timer's text, so whatever was escaped on
    // writing must come back exactly as it was.
    QCOMPARE(ScheduleUnits::whenOf(timerText), when);
    QCOMPARE(ScheduleUnits::jobFileOf(timerText), jobFile);
    // The quotes on both sides are the end of the program's path and the start of the job file's,
    // so the switch stands between them as an argument of its own.
    QCOMPARE(readText(service).contains(QStringLiteral("\" --all \"")), allJobs);
    QVERIFY(readText(service).contains(QStringLiteral("ExecStart=\"") + runner() + u'"'));
}

void TestSchedule::unitNamesNeverCollide()
{
    // Two files of the same name in different folders: the folder has to count in the unit's name,
    // or one schedule would overwrite the other.
    const QString a = ScheduleUnits::unitName(QStringLiteral("/home/a/backup.zal"));
    const QString b = ScheduleUnits::unitName(QStringLiteral("/home/b/backup.zal"));
    QVERIFY(a != b);
    QVERIFY(a.startsWith(QStringLiteral("corvalent-backup-")));
    // The path is cleaned first, so another spelling of the same file leads to the same unit.
    QCOMPARE(a, ScheduleUnits::unitName(QStringLiteral("/home/a/./backup.zal")));
    const QString odd = ScheduleUnits::unitName(QStringLiteral("/x/Zálohy mé@1.zal"));
    // The letters á and é, the blank and the @ each become an underscore, so "Zálohy mé@1" turns
    // into "Z_lohy_m__1", followed by 8 hex digits. In systemd an @ would mark a template's
    // instance.
    QVERIFY2(QRegularExpression(QStringLiteral("^corvalent-Z_lohy_m__1-[0-9a-f]{8}$")).match(odd).hasMatch(),
        qPrintable(odd));
}

void TestSchedule::crontabLines_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("allJobs");
    QTest::addColumn<QString>("line");
    // Minute and hour swap places and lose their leading zeros: 02:30 becomes "30 2". The job file
    // is quoted because of its blank.
    QTest::newRow("every day") << "*-*-* 02:30:00" << false << "30 2 * * * /opt/c/corvalent-run '/j/my jobs.zal'";
    // Sunday is 0 here, and the days keep the order of the expression: Mon,Wed,Sun gives 1,3,0.
    QTest::newRow("weekdays, all jobs") << "Mon,Wed,Sun *-*-* 23:05:00" << true
                                        << "5 23 * * 1,3,0 /opt/c/corvalent-run --all '/j/my jobs.zal'";
    QTest::newRow("every hour") << "*-*-* *:00:00" << false << "0 * * * * /opt/c/corvalent-run '/j/my jobs.zal'";
    QTest::newRow("daily") << "daily" << false << "0 0 * * * /opt/c/corvalent-run '/j/my jobs.zal'";
    // An empty line is how crontabLine says that it has no crontab form for a time, here one with
    // a day of the month.
    QTest::newRow("no crontab form") << "*-*-01 02:30:00" << false << "";
}

void TestSchedule::crontabLines()
{
    QFETCH(QString, when);
    QFETCH(bool, allJobs);
    QFETCH(QString, line);
    QCOMPARE(ScheduleUnits::crontabLine(
                 when, QStringLiteral("/opt/c/corvalent-run"), QStringLiteral("/j/my jobs.zal"), allJobs),
        line);
    // cron ends a command at "%".
    QCOMPARE(
        ScheduleUnits::crontabLine(QStringLiteral("daily"), QStringLiteral("/r"), QStringLiteral("/j/100%.zal"), false),
        QStringLiteral("0 0 * * * /r /j/100\\%.zal"));
}

void TestSchedule::crontabLinesRefuseControlCharacters_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("runner");
    QTest::addColumn<QString>("jobFile");
    QTest::addColumn<QString>("reason");
    // Shell quotes do not hold a crontab entry together: the line break would begin another.
    QTest::newRow("job file with a line break") << "daily"
                                                << "/opt/c/corvalent-run"
                                                << "/j/a\n* * * * * touch PWNED #.zal"
                                                << "the job file's name";
    QTest::newRow("job file with a carriage return") << "daily"
                                                     << "/opt/c/corvalent-run"
                                                     << "/j/a\r.zal"
                                                     << "the job file's name";
    QTest::newRow("runner with a line break") << "daily"
                                              << "/opt/c\n* * * * * touch PWNED #/corvalent-run"
                                              << "/j/a.zal"
                                              << "the program's path";
    // A time is checked the same way, since it too becomes part of the line.
    QTest::newRow("time with a line break") << "daily\n* * * * * touch PWNED"
                                            << "/opt/c/corvalent-run"
                                            << "/j/a.zal"
                                            << "the time";
}

void TestSchedule::crontabLinesRefuseControlCharacters()
{
    QFETCH(QString, when);
    QFETCH(QString, runner);
    QFETCH(QString, jobFile);
    QFETCH(QString, reason);
    // The refusal itself is an empty line, the same answer as for a time without a crontab form;
    // crontabUnfit tells the reason.
    QCOMPARE(ScheduleUnits::crontabLine(when, runner, jobFile, false), QString());
    const QString unfit = ScheduleUnits::crontabUnfit(when, runner, jobFile);
    QVERIFY2(unfit.startsWith(reason) && unfit.contains(QStringLiteral("control character")), qPrintable(unfit));
    // The same texts without the control characters are fine.
    const auto cleaned = [](QString text) { return text.remove(u'\n').remove(u'\r'); };
    // The cleaned texts still hold the stars, the # and the blanks, so it is the control
    // characters alone that were refused. Whether the time makes sense is not judged here: "daily*
    // * * * * touch PWNED" passes.
    QCOMPARE(ScheduleUnits::crontabUnfit(cleaned(when), cleaned(runner), cleaned(jobFile)), QString());
}

// Follows one schedule through its life: session check, scheduling, listing, removal, a second
// removal, and a missing session.
void TestSchedule::scheduleListAndRemove()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    // Both objects get the same folder: the timers write their units there, and the fake lists
    // what it finds in it.
    FakeSystemctl fake(units);
    const TUserTimers timers(units);
    const QString jobFile = work.filePath(QStringLiteral("home.zal"));
    const QString unit = ScheduleUnits::unitName(jobFile);

    QString error;
    QVERIFY(timers.hasSession(&error));
    QVERIFY2(timers.schedule(runner(), jobFile, QStringLiteral("*-*-* 02:30:00"), false, &error), qPrintable(error));
    // The reload has to come before enable, since systemd does not know newly written unit files
    // until then. The first call comes from hasSession above.
    QCOMPARE(fake.takeCalls(),
        QStringList({ QStringLiteral("--user show-environment"), QStringLiteral("--user daemon-reload"),
            QStringLiteral("--user enable --now ") + unit + QStringLiteral(".timer") }));
    QVERIFY(QFileInfo::exists(units + u'/' + unit + QStringLiteral(".service")));
    QVERIFY(QFileInfo::exists(units + u'/' + unit + QStringLiteral(".timer")));

    const QList<TUserTimers::TSchedule> listed = timers.schedules();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].unit, unit);
    QCOMPARE(listed[0].jobFile, jobFile);
    QCOMPARE(listed[0].when, QStringLiteral("*-*-* 02:30:00"));
    // The fake prints "Thu 2030-01-03 02:30:00 UTC 3 years left ..."; the first four words are the
    // time, and the remaining columns must be cut off.
    QCOMPARE(listed[0].nextRun, QStringLiteral("Thu 2030-01-03 02:30:00 UTC"));
    // Discards the calls made for the listing, so the next comparison sees what unschedule does
    // and nothing else.
    fake.takeCalls();

    QVERIFY2(timers.unschedule(unit, &error), qPrintable(error));
    // The timer is stopped and disabled while systemd still knows it; the reload then makes
    // systemd forget it.
    QCOMPARE(fake.takeCalls(),
        QStringList({ QStringLiteral("--user disable --now ") + unit + QStringLiteral(".timer"),
            QStringLiteral("--user daemon-reload") }));
    QCOMPARE(QDir(units).entryList(QDir::Files), QStringList());
    QVERIFY(timers.schedules().isEmpty());
    // Removing a schedule that is no longer there is reported as a failure, not passed over.
    QVERIFY(!timers.unschedule(unit, &error));

    // The flag is a file the script looks for on each call, so it takes effect at once.
    fake.setSession(false);
    QVERIFY(!timers.hasSession(&error));
    QVERIFY2(error.contains(QStringLiteral("Failed to connect to bus")), qPrintable(error));
}

// Enabling comes after the unit files are written, so a failure there has to take them away again,
// or a schedule that does not run would stay on disk.
void TestSchedule::failedEnableLeavesNoUnits()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    FakeSystemctl fake(units);
    fake.setEnableFails(true);
    QString error;
    QVERIFY(!TUserTimers(units).schedule(
        runner(), work.filePath(QStringLiteral("home.zal")), QStringLiteral("daily"), false, &error));
    // What systemctl wrote to its error channel reaches the caller.
    QVERIFY2(error.contains(QStringLiteral("Unit has a bad setting")), qPrintable(error));
    QCOMPARE(QDir(units).entryList(QDir::Files), QStringList());
}

void TestSchedule::unfitTextsAreRefused()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    FakeSystemctl fake(units);
    QString error;
    const TUserTimers timers(units);
    // A line break in the time would add a line of its own to the unit, here a command to run.
    QVERIFY(!timers.schedule(runner(), work.filePath(QStringLiteral("a.zal")),
        QStringLiteral("daily\nExecStartPre=/bin/evil"), false, &error));
    // The job file's name goes into the unit texts as well, so a line break is refused there too.
    QVERIFY(
        !timers.schedule(runner(), work.filePath(QStringLiteral("a\nb.zal")), QStringLiteral("daily"), false, &error));
    // A time of nothing but blanks counts as no time.
    QVERIFY(!timers.schedule(runner(), work.filePath(QStringLiteral("a.zal")), QStringLiteral(" "), false, &error));
    // No calls and no unit folder: the refusal comes before the first step that leaves a trace.
    QVERIFY(fake.takeCalls().isEmpty());
    QVERIFY(!QFileInfo::exists(units));
}

void TestSchedule::timesAreCheckedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<QString>("when");
    // Empty when systemd takes it; else what the refusal must quote from systemd-analyze.
    QTest::addColumn<QString>("reason");
    // The beginning of systemd-analyze's own message, which the refusal has to pass on.
    const QString unparsable = QStringLiteral("Failed to parse calendar specification");
    QTest::newRow("daily") << "daily" << QString();
    QTest::newRow("weekly, which has no crontab form") << "weekly" << QString();
    QTest::newRow("weekdays and a time") << "Mon,Fri *-*-* 02:30:00" << QString();
    QTest::newRow("every hour") << "*-*-* *:00:00" << QString();
    // Accepted as given; the test then expects it to be stored without the outer blanks.
    QTest::newRow("blanks around it") << "  Tue *-*-* 02:00  " << QString();
    QTest::newRow("words") << "every tuesday" << unparsable;
    QTest::newRow("an hour past the day") << "*-*-* 24:00:00" << unparsable;
    QTest::newRow("a day that is none") << "Mon,Funday *-*-* 02:00" << unparsable;
    // The parse error shows that the text was read as a time; taken as an option, it would have
    // brought a different message.
    QTest::newRow("a leading dash, not an option") << "-1" << unparsable;
    QTest::newRow("a crontab line's fields") << "30 2 * * *" << unparsable;
}

void TestSchedule::timesAreCheckedBeforeAnythingIsWritten()
{
    QFETCH(QString, when);
    QFETCH(QString, reason);
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("units"));
    const QString jobFile = work.filePath(QStringLiteral("home.zal"));
    // The fake replaces systemctl alone. The rest of PATH stays behind it, so the real
    // systemd-analyze judges the times.
    FakeSystemctl fake(units);
    // Asked for directly as well as through schedule(), to show that both give the same verdict
    // and the same text.
    const QString refusal = TUserTimers::refusal(jobFile, when);
    QString error;
    const bool scheduled = TUserTimers(units).schedule(runner(), jobFile, when, false, &error);
    if (reason.isEmpty()) {
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        QVERIFY2(scheduled, qPrintable(error));
        // A new object on the same folder, so the schedule has to be read back from the unit
        // files.
        const std::optional<TUserTimers::TSchedule> written = TUserTimers(units).scheduleOf(jobFile);
        QVERIFY(written);
        QCOMPARE(written->when, when.trimmed());
        return;
    }
    // The time is quoted just as it was typed.
    QVERIFY(refusal.startsWith(u'"' + when + QStringLiteral("\" is not a time systemd understands")));
    QVERIFY2(refusal.contains(QStringLiteral("(systemd-analyze calendar ended with status 1: ") + reason),
        qPrintable(refusal));
    QVERIFY(!scheduled);
    QCOMPARE(error, refusal);
    // Refused before systemctl or the unit folder is touched.
    QCOMPARE(fake.takeCalls(), QStringList());
    QVERIFY(!QFileInfo::exists(units));
}

void TestSchedule::withoutSystemdAnalyzeOnlyCrontabFormsPass_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("passes");
    QTest::newRow("daily") << "daily" << true;
    QTest::newRow("weekdays and a time") << "Mon,Fri *-*-* 02:30:00" << true;
    // systemd would take it, but without its tool a time passes if it has a crontab form, and
    // weekly has none.
    QTest::newRow("weekly: right for systemd, but not checkable here") << "weekly" << false;
    QTest::newRow("words") << "every tuesday" << false;
}

void TestSchedule::withoutSystemdAnalyzeOnlyCrontabFormsPass()
{
    QFETCH(QString, when);
    QFETCH(bool, passes);
    // A PATH where no systemd-analyze is found.
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    // No check stands between this line and the one that restores PATH: a failing check returns
    // from the test at once and would leave the later tests without their tools.
    qputenv("PATH", QFile::encodeName(emptyPath.path()));
    const QString refusal = TUserTimers::refusal(QStringLiteral("/home/u/home.zal"), when);
    qputenv("PATH", path);
    if (passes) {
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    } else {
        // The message says that the time could not be checked, which is not the same as calling it
        // wrong.
        QVERIFY2(refusal.startsWith(QStringLiteral("systemd-analyze could not be run to check \"") + when + u'"'),
            qPrintable(refusal));
    }
}

// Uses a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
