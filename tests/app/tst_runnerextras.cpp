// SPDX-License-Identifier: GPL-3.0-or-later
// corvalent-run's choices beyond running jobs: keeping the newest archives, storing
// compressed files, the level, and schedules (through a fake systemctl).
#include "../core/schedule/FakeSystemctl.h"
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/common/TimeText.h"
#include "core/documents/TJobDocument.h"
#include "core/schedule/ScheduleUnits.h"

#include <QtTest>

namespace {

// Tests the runner from outside, by its output, its exit codes and the files it leaves. Program
// supplies a copy of the runner with a settings file of its own, so a test can set defaults there
// and override them with options. The archive tests put old archives of known ages in place and
// check which ones go. The schedule tests make a FakeSystemctl, point XDG_CONFIG_HOME into a
// temporary folder and look for unit files there.
constexpr int Timeout = 60000;

// The build's runner copied into a program directory of its own, with the real zip and
// the settings file given.
class Program
{
public:
    // The folder goes away with the object, so a Program must live until its run has ended. A
    // temporary Program() lasts to the end of the full expression, which is enough because run()
    // returns the finished result.
    explicit Program(const QByteArray &settings = QByteArray())
    {
        QFile::copy(QStringLiteral(CORVALENT_PROGRAM_DIR) + QStringLiteral("corvalent-run"), runner());
        // canonicalFilePath() resolves links, so the new link leads straight to the real program;
        // it gives an empty path if zip.exe does not exist in the build.
        QFile::link(QFileInfo(QStringLiteral(CORVALENT_PROGRAM_DIR) + QStringLiteral("zip.exe")).canonicalFilePath(),
            m_dir.filePath(QStringLiteral("zip.exe")));
        writeFile(m_dir.filePath(QStringLiteral("Corvalent.ini")), settings);
    }
    QString runner() const { return m_dir.filePath(QStringLiteral("corvalent-run")); }

    // The environment given here is for the child process, so a test can redirect XDG_CONFIG_HOME
    // without changing its own process.
    ProgramResult run(const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) const
    {
        return runProgram(runner(), arguments, environment);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestRunnerExtras : public QObject
{
    Q_OBJECT

private slots:
    void dryRunShowsSwitchesAndWhatWouldGo_data();
    void dryRunShowsSwitchesAndWhatWouldGo();
    void runSaysWhatItRemoved();
    void schedulesHeadless();
    void anUnknownTimeIsRefusedWithOrWithoutASession_data();
    void anUnknownTimeIsRefusedWithOrWithoutASession();
    void withoutASessionTheCrontabLineIsShown();
    void noCrontabLineForAJobFileWithALineBreak();
};

void TestRunnerExtras::dryRunShowsSwitchesAndWhatWouldGo_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("level");
    // Three old archives exist, and the one a run would add counts among those kept: the job's 2
    // leaves one old archive and removes 2, --keep 1 removes all 3, and --keep 0 removes none.
    QTest::addColumn<int>("wouldGo");
    QTest::newRow("defaults: stored suffixes, zip's level, the job's 2")
        << QByteArray() << QStringList() << true << "" << 2;
    QTest::newRow("settings: nothing stored, fastest")
        << QByteArray("[General]\r\nStoreCompressed=0\r\nCompressionLevel=1\r\n") << QStringList() << false << "-1"
        << 2;
    // An option wins over the settings file: that says level 1, but the command must carry -9 and
    // no -1.
    QTest::newRow("--level 9 --keep 1") << QByteArray("[General]\r\nCompressionLevel=1\r\n")
                                        << QStringList { QStringLiteral("--level"), QStringLiteral("9"),
                                               QStringLiteral("--keep"), QStringLiteral("1") }
                                        << true << QStringLiteral("-9") << 3;
    // Level 6 is zip's own default, so neither switch is expected, and the 9 from the settings
    // must not show through.
    QTest::newRow("--level 6 --keep 0") << QByteArray("[General]\r\nCompressionLevel=9\r\n")
                                        << QStringList { QStringLiteral("--level"), QStringLiteral("6"),
                                               QStringLiteral("--keep"), QStringLiteral("0") }
                                        << true << QStringLiteral("") << 0;
}

void TestRunnerExtras::dryRunShowsSwitchesAndWhatWouldGo()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(bool, stored);
    QFETCH(QString, level);
    QFETCH(int, wouldGo);

    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("out"));
    QStringList old;
    // Counting down from three days ago puts the oldest archive first in `old`, the order in which
    // the removals are expected.
    for (int day = 3; day >= 1; --day) {
        old << archiveNameDaysAgo(QStringLiteral("Docs"), day);
        writeFile(destination + u'/' + old.last(), EmptyZipArchive);
    }
    TJobDocument document;
    TJobNodeData job = jobRecord(QStringLiteral("Docs"), destination, QStringLiteral("\"%1\"|").arg(work.path()));
    job.KeepArchives = 2;
    document.AddJob({}, job);
    const QString jobFile = work.filePath(QStringLiteral("jobs.zal"));
    QVERIFY(document.SaveToFile(jobFile));

    const Program program(settings);
    const ProgramResult result
        = program.run(QStringList { QStringLiteral("--dry-run") } + options + QStringList { jobFile });
    QCOMPARE(result.exitCode, 0);
    QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // The umask line and the zip command come first, then one line per archive that would go: 4
    // lines for the first row, 2 with --keep 0. Taking the umask line out then leaves the command
    // at index 0 and the removals from index 1.
    QCOMPARE(lines.size(), 2 + wouldGo);
    QCOMPARE(lines.takeFirst(), QStringLiteral("umask 077"));
    const QString command = lines[0];
    QCOMPARE(command.contains(QStringLiteral(" -n .JPG:.JPEG:.HEIC:.PNG:.MP4:.MOV:.jpg:")), stored);
    QCOMPARE(command.contains(QStringLiteral(":.deb:.rpm:")), stored);
    // A switch must be there exactly when it is the expected level; with an empty level neither
    // may be. The blanks around it keep it from being found inside a longer word.
    for (const QString &switchText : { QStringLiteral(" -1 "), QStringLiteral(" -9 ") })
        QCOMPARE(command.contains(switchText), switchText.trimmed() == level);
    for (int i = 0; i < wouldGo; ++i)
        QCOMPARE(lines[1 + i], QStringLiteral("# would remove ") + destination + u'/' + old[i]);
    // Nothing was written or removed.
    QCOMPARE(QDir(destination).entryList(QDir::Files).size(), 3);
}

void TestRunnerExtras::runSaysWhatItRemoved()
{
    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("out"));
    writeFile(work.filePath(QStringLiteral("src/a.txt")), "alpha");
    const QStringList old { archiveNameDaysAgo(QStringLiteral("Docs"), 2),
        archiveNameDaysAgo(QStringLiteral("Docs"), 1) };
    for (const QString &name : old)
        writeFile(destination + u'/' + name, EmptyZipArchive);
    TJobDocument document;
    document.AddJob({},
        jobRecord(
            QStringLiteral("Docs"), destination, QStringLiteral("\"%1\"|").arg(work.filePath(QStringLiteral("src")))));
    const QString jobFile = work.filePath(QStringLiteral("jobs.zal"));
    QVERIFY(document.SaveToFile(jobFile));

    // With --keep 1 the new archive takes the one place, so both old ones go and a single file is
    // left.
    const ProgramResult result = Program().run({ QStringLiteral("--keep"), QStringLiteral("1"), jobFile });
    QCOMPARE(result.exitCode, 0);
    const QString said = QStringLiteral("Finished: OK; 2 old archives removed: ") + old.join(QStringLiteral(", "));
    // The run's report and the summary both name them.
    QCOMPARE(result.out.count(said), 2);
    QCOMPARE(QDir(destination).entryList(QDir::Files).size(), 1);
}

// Takes one schedule through its life: set, listed, removed, and removed again when it is already
// gone.
void TestRunnerExtras::schedulesHeadless()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("config/systemd/user"));
    FakeSystemctl fake(units);
    // Copied after the fake is made, so it includes whatever the fake may have changed in this
    // process's environment. systemd looks for a user's units in systemd/user below
    // XDG_CONFIG_HOME, hence the path of `units`.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    // The blank puts the quoting to the test: without quotes, ExecStart would split this path into
    // two arguments.
    const QString jobFile = work.filePath(QStringLiteral("home jobs.zal"));
    writeFile(jobFile, QByteArray());
    const QString unit = ScheduleUnits::unitName(jobFile);
    const Program program;

    ProgramResult result = program.run(
        { QStringLiteral("--schedule"), QStringLiteral("*-*-* 02:30:00"), QStringLiteral("--all"), jobFile },
        environment);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY2(result.out.contains(QStringLiteral("journalctl --user -u ") + unit + QStringLiteral(".service")),
        qPrintable(result.out));
    const QString service = units + u'/' + unit + QStringLiteral(".service");
    QFile serviceFile(service);
    QVERIFY(serviceFile.open(QIODevice::ReadOnly));
    QVERIFY(serviceFile.readAll().contains(
        (QStringLiteral("ExecStart=\"") + program.runner() + QStringLiteral("\" --all \"") + jobFile + u'"').toUtf8()));
    // Without --now the timer would be enabled but not started by this call.
    QVERIFY(fake.takeCalls().contains(QStringLiteral("--user enable --now ") + unit + QStringLiteral(".timer")));

    result = program.run({ QStringLiteral("--schedules") }, environment);
    QCOMPARE(result.exitCode, 0);
    // The columns are the unit, the time as it was given, the next run and the job file. The next
    // run is a fixed date, so the test does not depend on the clock.
    QCOMPARE(result.out, unit + QStringLiteral("\t*-*-* 02:30:00\tThu 2030-01-03 02:30:00 UTC\t") + jobFile + u'\n');

    result = program.run({ QStringLiteral("--unschedule"), jobFile }, environment);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QDir(units).entryList(QDir::Files), QStringList());
    // The first call removed the unit files, so there is nothing left to unschedule and the exit
    // code is 1.
    result = program.run({ QStringLiteral("--unschedule"), jobFile }, environment);
    QCOMPARE(result.exitCode, 1);
}

void TestRunnerExtras::withoutASessionTheCrontabLineIsShown()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("config/systemd/user"));
    FakeSystemctl fake(units);
    fake.setSession(false);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    const QString jobFile = work.filePath(QStringLiteral("jobs.zal"));
    writeFile(jobFile, QByteArray());
    const Program program;
    const ProgramResult result
        = program.run({ QStringLiteral("--schedule"), QStringLiteral("Mon,Fri *-*-* 21:00:00"), jobFile }, environment);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("No systemd user session answers")), qPrintable(result.err));
    // Cron's fields are minute, hour, day of month, month and weekday: 21:00:00 becomes 0 21, the
    // date part two stars, and Mon,Fri becomes 1,5. The line goes to standard output while the
    // reason goes to the error output.
    QCOMPARE(result.out,
        QStringLiteral("The same schedule as a crontab line (crontab -e):\n0 21 * * 1,5 ") + program.runner() + u' '
            + jobFile + u'\n');
    QVERIFY(!QFileInfo::exists(units));
}

void TestRunnerExtras::anUnknownTimeIsRefusedWithOrWithoutASession_data()
{
    QTest::addColumn<bool>("session");
    QTest::newRow("a user session: no timer") << true;
    QTest::newRow("no session: no crontab line") << false;
}

// The time is judged before the session matters: both rows expect the same message and exit code
// 2, where a missing session alone gives 1.
void TestRunnerExtras::anUnknownTimeIsRefusedWithOrWithoutASession()
{
    QFETCH(bool, session);
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("config/systemd/user"));
    FakeSystemctl fake(units);
    fake.setSession(session);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    const QString jobFile = work.filePath(QStringLiteral("jobs.zal"));
    writeFile(jobFile, QByteArray());
    const Program program;
    const ProgramResult result
        = program.run({ QStringLiteral("--schedule"), QStringLiteral("every tuesday"), jobFile }, environment);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(jobFile
                 + QStringLiteral(": not scheduled: \"every tuesday\" is not a time systemd understands "
                                  "(systemd-analyze calendar ended with status 1: Failed to parse calendar "
                                  "specification")),
        qPrintable(result.err));
    // The fake has no calls to report, so the refusal comes before the runner turns to systemctl.
    QCOMPARE(fake.takeCalls(), QStringList());
    QVERIFY(!QFileInfo::exists(units));
}

void TestRunnerExtras::noCrontabLineForAJobFileWithALineBreak()
{
    QTemporaryDir work;
    const QString units = work.filePath(QStringLiteral("config/systemd/user"));
    FakeSystemctl fake(units);
    fake.setSession(false);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));
    // Printed as it was, this name gives cron a second entry of its own.
    const QString jobFile = work.filePath(QStringLiteral("a\n* * * * * touch PWNED #.zal"));
    writeFile(jobFile, QByteArray());
    // systemd knows "daily" as a time, so what stands in the way here is the missing session and
    // then the file's name.
    const ProgramResult result
        = Program().run({ QStringLiteral("--schedule"), QStringLiteral("daily"), jobFile }, environment);
    QCOMPARE(result.exitCode, 1);
    // Not even the heading of the crontab line is printed; the whole explanation goes to the error
    // output.
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(QStringLiteral("No crontab line can be given either: the job file's name holds a "
                                                "line break or another control character.")),
        qPrintable(result.err));
    QVERIFY(!QFileInfo::exists(units));
}

QTEST_GUILESS_MAIN(TestRunnerExtras)
#include "tst_runnerextras.moc"
