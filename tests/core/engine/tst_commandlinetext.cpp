/*
 * Checks how a zip command turns into text and back, and how zip's environment and output are
 * handled. The split cases compare a parsed string with a fixed list. The shell cases build a
 * TPackerCommand, let a real /bin/sh run its displayed line against a small script posing as
 * zip.exe, and compare what the script received with Arguments(). The remaining cases look at the
 * variables zip would inherit and at the percentage read from one output line.
 */
#include "core/engine/CommandLineText.h"
#include "core/engine/PackingProgram.h"
#include "core/engine/TPackerCommand.h"

#include <QRandomGenerator>
#include <QtTest>

class TestCommandLineText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills a table first, then its partner
    // runs once per row and picks the columns up with QFETCH.
    void splitFollowsTheCRuntime_data();
    void splitFollowsTheCRuntime();
    void shownLineRunsExactlyThatZipInAShell_data();
    void shownLineRunsExactlyThatZipInAShell();
    void shownLineRunsRandomTextInAShell();
    void environmentHasNoZipOptions();
    void progressOfAnOutputLine_data();
    void progressOfAnOutputLine();
};

namespace {

// What `sh -c line` hands to a zip.exe found first on PATH that writes its arguments out.
QStringList argumentsThroughAShell(const QString &line)
{
    // Declared before the process, so it is destroyed after it and the script's directory outlives
    // the shell.
    QTemporaryDir bin;
    const QString received = bin.filePath(QStringLiteral("received"));
    QFile standIn(bin.filePath(QStringLiteral("zip.exe")));
    // Failures come back as a one-element list, which cannot equal the expected arguments, so the
    // reason shows up in the caller's QCOMPARE message.
    if (!standIn.open(QIODevice::WriteOnly))
        return { QStringLiteral("no stand-in") };
    // Each argument ends in a NUL because that is the one byte an argument cannot contain; a line
    // break as separator would cut items such as "a\nb" in two.
    standIn.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$RECEIVED\"\n");
    // Closing flushes the script and releases the write handle; Linux refuses to execute a file
    // still open for writing.
    standIn.close();
    standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin.path() + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("RECEIVED"), received);
    shell.setProcessEnvironment(environment);
    // Run where a * would find files to expand to, had it been left unquoted.
    shell.setWorkingDirectory(bin.path());
    shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), line });
    if (!shell.waitForFinished(20000))
        return { QStringLiteral("shell did not end") };
    QFile file(received);
    if (!file.open(QIODevice::ReadOnly))
        return { QStringLiteral("zip.exe was not run") };
    QStringList arguments;
    for (const QByteArray &argument : file.readAll().split('\0'))
        arguments << QString::fromUtf8(argument);
    // The output ends with a NUL, so split() yields one empty piece too many: "a\0b\0" gives "a",
    // "b" and "". Only that last one goes; earlier empty pieces are real empty arguments.
    arguments.removeLast();
    return arguments;
}

// Only the items vary. The fixed archive name has parentheses and the pattern a star, so both need
// quoting in every case.
TPackerCommand commandOf(const QStringList &items)
{
    TPackerCommand command;
    command.Switches = QStringList { QStringLiteral("-r") };
    command.Archive = QStringLiteral("/b/Docs_09.03.2012-(14-07-05.042).zip");
    command.Patterns = QStringList { QStringLiteral("*.tmp") };
    command.Items = items;
    return command;
}

} // namespace

void TestCommandLineText::splitFollowsTheCRuntime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral(" \t ") << QStringList();
    QTest::newRow("blanks and tabs separate")
        << QStringLiteral(" a\tb ") << QStringList { QStringLiteral("a"), QStringLiteral("b") };
    QTest::newRow("line breaks do not separate")
        << QStringLiteral("a\r\nb") << QStringList { QStringLiteral("a\r\nb") };
    QTest::newRow("quotes group and vanish")
        << QStringLiteral("\"a b\"c \"\"") << QStringList { QStringLiteral("a bc"), QStringLiteral("") };
    // A backslash not followed by a quote is an ordinary character, so the one before the blank
    // does not keep "d" attached.
    QTest::newRow("backslashes literal") << QStringLiteral("C:\\a\\b\\ d")
                                         << QStringList { QStringLiteral("C:\\a\\b\\"), QStringLiteral("d") };
    // Two backslashes before a quote become one, and the quote still opens a group, which keeps
    // the blank in "b c".
    QTest::newRow("2n backslashes and a quote")
        << QStringLiteral("a\\\\\"b c\"") << QStringList { QStringLiteral("a\\b c") };
    // With three, the first two become one and the third makes the quote literal; no group opens,
    // so the blank separates.
    QTest::newRow("2n+1 backslashes and a quote")
        << QStringLiteral("a\\\\\\\"b c") << QStringList { QStringLiteral("a\\\"b"), QStringLiteral("c") };
    // The doubled quote yields one literal quote and the group stays open; the quote after b then
    // closes it, so c stands apart.
    QTest::newRow("double quote inside quotes")
        << QStringLiteral("\"a\"\"b\" c") << QStringList { QStringLiteral("a\"b"), QStringLiteral("c") };
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("\"a b") << QStringList { QStringLiteral("a b") };
    QTest::newRow("hostile item splits") << QStringLiteral("\"C:\\a\" -TT=x \"b\"")
                                         << QStringList { QStringLiteral("C:\\a"), QStringLiteral("-TT=x"),
                                                QStringLiteral("b") };
}

void TestCommandLineText::splitFollowsTheCRuntime()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(CommandLineText::splitArguments(text), arguments);
}

void TestCommandLineText::shownLineRunsExactlyThatZipInAShell_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("plain") << QStringList { QStringLiteral("/data"), QStringLiteral("/mail") };
    // Double quotes would not be enough here, since the shell still expands all three inside them.
    QTest::newRow("command substitution")
        << QStringList { QStringLiteral("$(touch X)"), QStringLiteral("`touch Y`"), QStringLiteral("${HOME}") };
    QTest::newRow("quotes") << QStringList { QStringLiteral("it's"), QStringLiteral("say \"hi\""), QStringLiteral("'"),
        QStringLiteral("\"") };
    QTest::newRow("blanks and wildcards") << QStringList { QStringLiteral("My Docs"), QStringLiteral("*"),
        QStringLiteral("*.tmp"), QStringLiteral("a?[b]"), QStringLiteral(" ") };
    QTest::newRow("separators and redirections")
        << QStringList { QStringLiteral("a;b"), QStringLiteral("a|b"), QStringLiteral("a&b"), QStringLiteral(">x"),
               QStringLiteral("<y"), QStringLiteral("#c"), QStringLiteral("a\\b") };
    // An empty item would vanish if unquoted, and "-m" must arrive as a name behind the "--".
    QTest::newRow("empty and line breaks") << QStringList { QStringLiteral(""), QStringLiteral("a\nb"),
        QStringLiteral("\r\n"), QStringLiteral("~"), QStringLiteral("-m") };
}

void TestCommandLineText::shownLineRunsExactlyThatZipInAShell()
{
    QFETCH(QStringList, items);
    const TPackerCommand command = commandOf(items);
    const QString line = command.CommandLineText();
    QVERIFY2(line.startsWith(QStringLiteral("zip.exe -r '/b/Docs_09.03.2012-(14-07-05.042).zip' -x '*.tmp' -- ")),
        qPrintable(line));
    QCOMPARE(argumentsThroughAShell(line), command.Arguments());
}

void TestCommandLineText::shownLineRunsRandomTextInAShell()
{
    // A fixed seed repeats the same sequence, so a failing round can be reproduced.
    QRandomGenerator random(20121);
    const QString alphabet = QStringLiteral("ab \t\"'\\$`|&;<>()*?[]{}~#!%=\nä-");
    for (int round = 0; round < 50; ++round) {
        QStringList items;
        // The upper bound is exclusive: one to four items, each of zero to seven characters, so
        // empty items occur too.
        for (int count = random.bounded(1, 5); count > 0; --count) {
            QString item;
            for (int length = random.bounded(0, 8); length > 0; --length)
                item += alphabet[random.bounded(int(alphabet.size()))];
            items << item;
        }
        const TPackerCommand command = commandOf(items);
        QCOMPARE(argumentsThroughAShell(command.CommandLineText()), command.Arguments());
    }
}

void TestCommandLineText::environmentHasNoZipOptions()
{
    // zip reads default options from these two variables, and -m would make it delete the files it
    // has packed.
    qputenv("ZIPOPT", "-m");
    qputenv("ZIP", "-m");
    // Shares the ZIP prefix, so removing by prefix instead of by exact name would fail here.
    qputenv("ZIPCORVALENTTEST", "kept");
    const QProcessEnvironment environment = PackingProgram::Environment();
    QVERIFY(!environment.contains(QStringLiteral("ZIPOPT")));
    QVERIFY(!environment.contains(QStringLiteral("ZIP")));
    QCOMPARE(environment.value(QStringLiteral("ZIPCORVALENTTEST")), QStringLiteral("kept"));
}

void TestCommandLineText::progressOfAnOutputLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("percent");
    QTest::newRow("start") << QByteArray("  0/  6 [   0/ 58M]   adding: s/ (stored 0%)") << 0;
    QTest::newRow("kilobytes of megabytes") << QByteArray("  2/  4 [292K/ 58M]   adding: s/f3") << 0;
    // The bracket holds done and remaining sizes, so the total is their sum: 13 / (13 + 106) is
    // 10.9 percent, cut down to 10.
    QTest::newRow("units mixed") << QByteArray("  3/  2 [ 13K/106K]   adding: x") << 10;
    QTest::newRow("half") << QByteArray("  9/  9 [ 50M/ 50M]   adding: y") << 50;
    // Units are brought to a common size first: 1.5G done and 0.5G left give 75.
    QTest::newRow("fractions and gigabytes") << QByteArray("1/1 [1.5G/512M] adding: z") << 75;
    // Both sizes are zero, so the sum cannot serve as a divisor; 0 is expected, not -1, as the
    // line is still a progress line.
    QTest::newRow("nothing to pack") << QByteArray("  0/  0 [   0/   0]   adding: e") << 0;
    QTest::newRow("warning") << QByteArray("  zip warning: name not matched: a/b [c]") << -1;
    QTest::newRow("a name with brackets") << QByteArray("  adding: a[1]/b (stored 0%)") << -1;
    // Sizes alone are not enough; without the entry counts in front the result is -1.
    QTest::newRow("no counts") << QByteArray("[ 13K/106K]") << -1;
    QTest::newRow("not a size") << QByteArray("  1/  1 [ab/cd]") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

void TestCommandLineText::progressOfAnOutputLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, percent);
    QCOMPARE(PackingProgram::ProgressPercent(line), percent);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCommandLineText)
#include "tst_commandlinetext.moc"
