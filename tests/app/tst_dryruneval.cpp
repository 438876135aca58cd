// SPDX-License-Identifier: GPL-3.0-or-later
// The dry run's output handed to a shell as its help suggests, eval "$(corvalent-run
// --dry-run FILE)", over hostile job files: nothing but zip may run, and the archives written
// are the owner's alone. Every program started is seen through strace.
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"

#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

constexpr int Timeout = 120000;

// "%w" in a row's texts stands for the test's work folder.
QString inWork(QString text, const QString &work)
{
    return text.replace(QStringLiteral("%w"), work);
}

// Every program a traced process tree started with success, from strace's log.
QStringList startedPrograms(const QString &log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("(no strace log)") };
    static const QRegularExpression started(QStringLiteral("execve(?:at)?\\(\"([^\"]*)\".*\\) = 0$"));
    QStringList programs;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (const QRegularExpressionMatch match = started.match(line); match.hasMatch())
            programs << match.captured(1);
    }
    return programs;
}

QStringList filesNamed(const QString &folder, const QString &pattern)
{
    QStringList found;
    QDirIterator it(folder, { pattern }, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class TestDryRunEval : public QObject
{
    Q_OBJECT

private slots:
    void hostileJobsRunNothingButZip_data();
    void hostileJobsRunNothingButZip();
};

void TestDryRunEval::hostileJobsRunNothingButZip_data()
{
    QTest::addColumn<QString>("caption");
    // The job's destination; the folder is made unless `files` makes it a file.
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("exclusions");
    QTest::addColumn<QStringList>("options");
    // Made in the work folder before the run: a name ending in "/" as a folder, any other as
    // a file; "OLD" stands for an older archive of the job in the destination.
    QTest::addColumn<QStringList>("files");
    // Archives the shell must have written, and a line the dry run must have printed.
    QTest::addColumn<int>("archives");
    QTest::addColumn<QString>("printed");

    const QString out = QStringLiteral("%w/out");
    const QStringList source { QStringLiteral("src/a.txt") };
    // After a pattern zip reads -T -TT as options, and runs the text of -TT in a shell to test
    // the archive: the run refuses it, so must the dry run.
    QTest::newRow("exclusions zip reads as a test command")
        << "J" << out << "\"%w/src\"|"
        << "*.tmp -T -TT \"touch PWNED #\"" << QStringList() << source << 0
        << "# J: Not started: \"-T\" would be read by zip as an option";
    // The job file makes a caption's control characters "_" as it is read.
    QTest::newRow("caption with a line break, refused")
        << "a\ntouch PWNED #" << out << "\"%w/src\"|"
        << "-x" << QStringList() << source << 0
        << "# a_touch PWNED #: Not started: \"-x\" would be read by zip as an option";
    // The archives --keep would remove are comments that name the folder.
    QTest::newRow("--keep with --to a folder with a line break")
        << "K" << out << "\"%w/src\"|"
        << ""
        << QStringList { QStringLiteral("--keep"), QStringLiteral("1"), QStringLiteral("--to"),
               QStringLiteral("%w/t\ntouch PWNED #") }
        << QStringList { QStringLiteral("src/a.txt"), QStringLiteral("t\ntouch PWNED #/"), QStringLiteral("OLD") } << 1
        << "# would remove %w/t\\ntouch PWNED #/K_";
    QTest::newRow("command substitutions in caption, destination and items")
        << "$(touch PWNED)`touch PWNED`"
        << "%w/$(touch PWNED)"
        << "\"%w/$(touch PWNED)x\"|\"%w/`touch PWNED`y\"|"
        << "" << QStringList() << QStringList { QStringLiteral("$(touch PWNED)x"), QStringLiteral("`touch PWNED`y") }
        << 1 << "umask 077";
    // An item's wildcard matches a name with a line break: the command spans two lines, quoted.
    QTest::newRow("wildcard matching a name with a line break")
        << "W" << out << "\"%w/wild/*\"|"
        << "" << QStringList()
        << QStringList { QStringLiteral("wild/x\ntouch PWNED #"), QStringLiteral("wild/y'$(touch PWNED)'") } << 1
        << "umask 077";
    QTest::newRow("--to a file named with a line break")
        << "D" << out << "\"%w/src\"|"
        << "" << QStringList { QStringLiteral("--to"), QStringLiteral("%w/f\ntouch PWNED #") }
        << QStringList { QStringLiteral("src/a.txt"), QStringLiteral("f\ntouch PWNED #") } << 0
        << "# D: Not started: destination not usable: \"%w/f\\ntouch PWNED #/\" is not a folder.";
    QTest::newRow("control characters in a refused item")
        << "E" << out << "\"%w/gone\x1b]0;x\x07*\"|"
        << "" << QStringList() << source << 0 << "# E: Not started: \"%w/gone\\x1b]0;x\\x07*\" matches nothing";
}

void TestDryRunEval::hostileJobsRunNothingButZip()
{
    QFETCH(QString, caption);
    QFETCH(QString, destination);
    QFETCH(QString, items);
    QFETCH(QString, exclusions);
    QFETCH(QStringList, options);
    QFETCH(QStringList, files);
    QFETCH(int, archives);
    QFETCH(QString, printed);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString w = work.path();
    destination = inWork(destination, w);
    for (QString &option : options)
        option = inWork(option, w);
    const int to = int(options.indexOf(QStringLiteral("--to")));
    const QString archiveFolder = to >= 0 ? options[to + 1] : destination;
    if (!files.contains(destination.mid(w.size() + 1)))
        QVERIFY(QDir().mkpath(destination));
    for (const QString &name : std::as_const(files)) {
        if (name == u"OLD")
            writeFile(archiveFolder + u'/' + archiveNameDaysAgo(caption, 1), "old");
        else if (name.endsWith(u'/'))
            QVERIFY(QDir().mkpath(work.filePath(name)));
        else
            writeFile(work.filePath(name), "data");
    }
    const QStringList before = filesNamed(w, QStringLiteral("*.zip"));

    TJobDocument document;
    document.AddJob({}, jobRecord(caption, destination, inWork(items, w), exclusions));
    const QString jobFile = work.filePath(QStringLiteral("j.zal"));
    QVERIFY(document.SaveToFile(jobFile));
    const QString runner = QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent-run");
    const QStringList runnerArguments
        = QStringList { runner, QStringLiteral("--dry-run") } + options + QStringList { jobFile };

    // bash gets the runner and its arguments as words of its own, never inside its script.
    const QString log = work.filePath(QStringLiteral("execve.log"));
    QProcess shell;
    shell.setWorkingDirectory(w);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A leak check cannot run under a tracer; the runner is checked for leaks elsewhere.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    shell.setProcessEnvironment(environment);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("strace"),
        QStringList { QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
            QStringLiteral("trace=execve,execveat"), QStringLiteral("-e"), QStringLiteral("signal=none"),
            QStringLiteral("-o"), log, QStringLiteral("bash"), QStringLiteral("-c"),
            QStringLiteral("umask 022; eval \"$(\"$@\")\""), QStringLiteral("bash") }
            + runnerArguments);
    QVERIFY2(shell.waitForFinished(Timeout), "the shell did not end");
    const QString said = QString::fromUtf8(shell.readAll());
    if (QFileInfo(log).size() == 0)
        QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") + said));

    QCOMPARE(filesNamed(w, QStringLiteral("PWNED")), QStringList());
    const QString zip = QFileInfo(QStringLiteral(CORVALENT_PROGRAM_DIR "zip.exe")).canonicalFilePath();
    QStringList strangers = startedPrograms(log);
    QVERIFY(!strangers.isEmpty());
    // bash itself, the runner inside $(...) and zip.
    strangers.removeFirst();
    strangers.removeAll(runner);
    strangers.removeAll(zip);
    QVERIFY2(strangers.isEmpty(), qPrintable(strangers.join(u'\n') + u'\n' + said));

    QStringList written = filesNamed(w, QStringLiteral("*.zip"));
    for (const QString &old : before)
        written.removeOne(old);
    QCOMPARE(written.size(), archives);
    for (const QString &archive : std::as_const(written)) {
        struct stat status
        {
        };
        QCOMPARE(::stat(QFile::encodeName(archive).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0600));
    }

    // What the shell was given.
    const ProgramResult dry = runProgram(runner, runnerArguments.mid(1));
    QCOMPARE(dry.exitCode, archives > 0 ? 0 : 1);
    QVERIFY2(dry.out.startsWith(QStringLiteral("umask 077\n")), qPrintable(dry.out));
    QVERIFY2(dry.out.contains(inWork(printed, w)), qPrintable(dry.out));
}

QTEST_GUILESS_MAIN(TestDryRunEval)
#include "tst_dryruneval.moc"
