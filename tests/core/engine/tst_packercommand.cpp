// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/PackingProgram.h"
#include "core/engine/TPackerCommand.h"
#include "core/engine/TPackerLosses.h"
#include "core/queue/CommandLineSplitting.h"

#include <QRandomGenerator>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

class TestPackerCommand : public QObject
{
    Q_OBJECT

private slots:
    void splitFollowsTheCRuntime_data();
    void splitFollowsTheCRuntime();
    void shownLineRunsExactlyThatZipInAShell_data();
    void shownLineRunsExactlyThatZipInAShell();
    void shownLineRunsRandomTextInAShell();
    void linksToFilesAndNamesThatAreNotTextInEveryPass();
    void environmentHasNoZipOptions();
    void progressOfAnOutputLine_data();
    void progressOfAnOutputLine();
    void warningOfAnOutputLine_data();
    void warningOfAnOutputLine();
    void folderAndSkippedCountOfAnOutputLine_data();
    void folderAndSkippedCountOfAnOutputLine();
    void outcomeOfWhatZipSaid_data();
    void outcomeOfWhatZipSaid();
};

namespace {

struct ZipCall
{
    QStringList arguments;
    QByteArray input;
};

// What `sh -c line` hands to each zip.exe it starts (one found first on PATH that writes out
// its arguments and standard input); a single call saying what went wrong otherwise.
QList<ZipCall> callsThroughAShell(const QString &line)
{
    // The folder is deleted when the function returns, so the record has to be read completely
    // before that.
    QTemporaryDir bin;
    const QString received = bin.filePath(QStringLiteral("received"));
    QFile standIn(bin.filePath(QStringLiteral("zip.exe")));
    if (!standIn.open(QIODevice::WriteOnly))
        return { { { QStringLiteral("no stand-in") }, {} } };
    // Each argument ends in NUL, \1 closes the arguments, then comes the input, and \2 closes the
    // call. A call with -r and a, fed "x\n", leaves "-r\0a\0\1x\n\2". Appending with >> keeps the
    // calls of a line that starts zip.exe more than once, in their order.
    standIn.write("#!/bin/sh\nprintf '%s\\0' \"$@\" >> \"$RECEIVED\"\nprintf '\\001' >> \"$RECEIVED\"\n"
                  "cat >> \"$RECEIVED\"\nprintf '\\002' >> \"$RECEIVED\"\n");
    // Closing writes out the buffered script, which has to be whole before the shell starts it.
    standIn.close();
    // Without the execute permission the shell could not start the script by its name.
    standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin.path() + u':' + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("RECEIVED"), received);
    shell.setProcessEnvironment(environment);
    shell.setStandardInputFile(QProcess::nullDevice());
    // Run where a * would find files to expand to, had it been left unquoted.
    shell.setWorkingDirectory(bin.path());
    shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), line });
    // This is also false when the shell could not be started, not only after 20 seconds.
    if (!shell.waitForFinished(20000))
        return { { { QStringLiteral("shell did not end") }, {} } };
    QFile file(received);
    if (!file.open(QIODevice::ReadOnly))
        return { { { QStringLiteral("zip.exe was not run") }, {} } };
    QList<ZipCall> calls;
    // Every record ends in \2, so the split leaves one empty piece after the last call, which is
    // dropped. Two calls give three pieces.
    QList<QByteArray> records = file.readAll().split('\x02');
    records.removeLast();
    for (const QByteArray &record : std::as_const(records)) {
        // The first \1 is the boundary, so the input behind it may hold any byte but \2.
        const qsizetype end = record.indexOf('\x01');
        ZipCall call;
        // The closing NUL leaves one empty piece here too. "-x\0\0" splits into "-x", "" and "",
        // and dropping just the last keeps the argument that really was empty.
        for (const QByteArray &argument : record.first(end).split('\0'))
            call.arguments << QString::fromUtf8(argument);
        call.arguments.removeLast();
        call.input = record.sliced(end + 1);
        calls << call;
    }
    return calls;
}

QStringList argumentsThroughAShell(const QString &line)
{
    // For lines that should start zip once. A failure reported by callsThroughAShell is a single
    // call as well, so its message turns up as the arguments in the failed comparison.
    const QList<ZipCall> calls = callsThroughAShell(line);
    return calls.size() == 1 ? calls.first().arguments : QStringList { QStringLiteral("not one call") };
}

TPackerCommand commandOf(const QStringList &items)
{
    TPackerCommand command;
    command.switches = QStringList { QStringLiteral("-r") };
    command.destination = QStringLiteral("/b/");
    // The brackets are shell syntax, so this name already tests quoting. The start of the line
    // expected in shownLineRunsExactlyThatZipInAShell repeats the values set here and has to
    // change with them.
    command.archiveName = QStringLiteral("Docs_09.03.2012-(14-07-05.042).zip");
    command.patterns = QStringList { QStringLiteral("*.tmp") };
    command.items = items;
    return command;
}

} // namespace

void TestPackerCommand::splitFollowsTheCRuntime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    // No text means no arguments at all, unlike a pair of quotes, which makes one empty argument
    // two rows further down the quoting cases.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral(" \t ") << QStringList();
    QTest::newRow("blanks and tabs separate")
        << QStringLiteral(" a\tb ") << QStringList { QStringLiteral("a"), QStringLiteral("b") };
    QTest::newRow("line breaks do not separate")
        << QStringLiteral("a\r\nb") << QStringList { QStringLiteral("a\r\nb") };
    // A closing quote does not end the argument: c joins "a b" and gives a bc. The lone pair of
    // quotes still counts as an argument, an empty one.
    QTest::newRow("quotes group and vanish")
        << QStringLiteral("\"a b\"c \"\"") << QStringList { QStringLiteral("a bc"), QStringLiteral("") };
    // Backslashes not followed by a quote stay as they are, so the one before the blank does not
    // protect it and d is an argument of its own.
    QTest::newRow("backslashes literal") << QStringLiteral("C:\\a\\b\\ d")
                                         << QStringList { QStringLiteral("C:\\a\\b\\"), QStringLiteral("d") };
    // Two backslashes before a quote become one, and the quote opens a group, so the blank in b c
    // does not separate.
    QTest::newRow("2n backslashes and a quote")
        << QStringLiteral("a\\\\\"b c\"") << QStringList { QStringLiteral("a\\b c") };
    // Three backslashes before a quote become one backslash and a literal quote. No group is
    // opened, so the blank separates c.
    QTest::newRow("2n+1 backslashes and a quote")
        << QStringLiteral("a\\\\\\\"b c") << QStringList { QStringLiteral("a\\\"b"), QStringLiteral("c") };
    // Inside a group a doubled quote gives one literal quote and the group goes on. The quote
    // after b then closes it, which is why c stands alone.
    QTest::newRow("double quote inside quotes")
        << QStringLiteral("\"a\"\"b\" c") << QStringList { QStringLiteral("a\"b"), QStringLiteral("c") };
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("\"a b") << QStringList { QStringLiteral("a b") };
    // Quotes put around a text that holds quotes itself do not keep it together: the inner ones
    // close and reopen the group, and three arguments come out.
    QTest::newRow("hostile item splits") << QStringLiteral("\"C:\\a\" -TT=x \"b\"")
                                         << QStringList { QStringLiteral("C:\\a"), QStringLiteral("-TT=x"),
                                                QStringLiteral("b") };
}

void TestPackerCommand::splitFollowsTheCRuntime()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(splitCommandLine(text), arguments);
}

void TestPackerCommand::shownLineRunsExactlyThatZipInAShell_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("plain") << QStringList { QStringLiteral("/data"), QStringLiteral("/mail") };
    // Had the shell evaluated these, the arguments received would be the results and not the
    // texts.
    QTest::newRow("command substitution")
        << QStringList { QStringLiteral("$(touch X)"), QStringLiteral("`touch Y`"), QStringLiteral("${HOME}") };
    // The line quotes with single quotes, and nothing can escape a single quote inside such a
    // pair, so items holding one need a way out of it.
    QTest::newRow("quotes") << QStringList { QStringLiteral("it's"), QStringLiteral("say \"hi\""), QStringLiteral("'"),
        QStringLiteral("\"") };
    // Unquoted, the lone * would become zip.exe, the file that lies in the folder the shell runs
    // in.
    QTest::newRow("blanks and wildcards") << QStringList { QStringLiteral("My Docs"), QStringLiteral("*"),
        QStringLiteral("*.tmp"), QStringLiteral("a?[b]"), QStringLiteral(" ") };
    // Unquoted, >x would create a file and vanish from the arguments, and #c would turn the rest
    // of the line into a comment.
    QTest::newRow("separators and redirections")
        << QStringList { QStringLiteral("a;b"), QStringLiteral("a|b"), QStringLiteral("a&b"), QStringLiteral(">x"),
               QStringLiteral("<y"), QStringLiteral("#c"), QStringLiteral("a\\b") };
    // The empty item has to arrive as an empty argument and not disappear, and -m has to stay
    // behind the -- that ends the options.
    QTest::newRow("empty and line breaks") << QStringList { QStringLiteral(""), QStringLiteral("a\nb"),
        QStringLiteral("\r\n"), QStringLiteral("~"), QStringLiteral("-m") };
}

void TestPackerCommand::shownLineRunsExactlyThatZipInAShell()
{
    // Where wildcards match nothing they reach zip as they are, and the shell must not expand them.
    QTemporaryDir empty;
    QVERIFY(QDir::setCurrent(empty.path()));
    QFETCH(QStringList, items);
    const TPackerCommand command = commandOf(items);
    const QString line = command.shellCommandLine();
    // This fixes the order and the look of the line: switches, archive, excluded patterns, then --
    // before the items. The comparison after it covers the meaning, whatever the quoting looks
    // like.
    QVERIFY2(line.startsWith(QStringLiteral("zip.exe -r '/b/Docs_09.03.2012-(14-07-05.042).zip' -x '*.tmp' -- ")),
        qPrintable(line));
    QCOMPARE(argumentsThroughAShell(line), command.arguments());
}

void TestPackerCommand::shownLineRunsRandomTextInAShell()
{
    // Where wildcards match nothing they reach zip as they are, and the shell must not expand them.
    QTemporaryDir empty;
    QVERIFY(QDir::setCurrent(empty.path()));
    // The fixed seed gives the same 50 rounds in every run, so a failure can be repeated.
    QRandomGenerator random(20121);
    // ä takes two bytes in UTF-8. NUL, \1 and \2 must stay out because callsThroughAShell cuts its
    // record at them.
    const QString alphabet = QStringLiteral("ab \t\"'\\$`|&;<>()*?[]{}~#!%=\nä-");
    for (int round = 0; round < 50; ++round) {
        QStringList items;
        // The upper bound is excluded: one to four items of zero to seven characters, so empty
        // items occur too.
        for (int count = random.bounded(1, 5); count > 0; --count) {
            QString item;
            for (int length = random.bounded(0, 8); length > 0; --length)
                item += alphabet[random.bounded(int(alphabet.size()))];
            items << item;
        }
        const TPackerCommand command = commandOf(items);
        QCOMPARE(argumentsThroughAShell(command.shellCommandLine()), command.arguments());
    }
}

// With -y, passes() splits the work into two runs of zip on one archive, the second for links to
// files. In each, names that are valid text go into items and become arguments, while the others
// go into listedItems and reach zip as bytes on standard input.
void TestPackerCommand::linksToFilesAndNamesThatAreNotTextInEveryPass()
{
    QTemporaryDir work;
    const QByteArray dir = QFile::encodeName(work.path());
    // A Latin-1 name, not valid UTF-8, with what printf(1) and the shell read specially.
    const QByteArray latin = dir + "/caf\xe9 '%s\\n'.txt";
    // The files are made with open(2) because a QString could not carry the byte \xe9 unchanged.
    // O_EXCL makes it fail if the name is already there.
    for (const QByteArray &path : { latin, QByteArray(dir + "/plain.txt") }) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    // The dot ends the hex escape. A hex digit in its place would be read as part of it.
    const QByteArray latinLink = dir + "/lien \xe0.txt";
    QVERIFY(::symlink(latin.constData(), latinLink.constData()) == 0);
    QVERIFY(QFile::link(work.filePath(QStringLiteral("plain.txt")), work.filePath(QStringLiteral("link.txt"))));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("folder"))));
    QVERIFY(QFile::link(work.filePath(QStringLiteral("folder")), work.filePath(QStringLiteral("to-folder"))));

    // The wildcard matches four entries, the two files and the links to them. The link to the
    // folder does not match it and is named on its own.
    TPackerCommand command
        = commandOf({ work.filePath(QStringLiteral("*.txt")), work.filePath(QStringLiteral("to-folder")) });
    // -y makes zip store links as links, so without it there would be no reason to treat them
    // apart.
    command.switches = QStringList { QStringLiteral("-r"), QStringLiteral("-y") };
    const QList<TPackerPass> passes = command.passes();
    // The size has to be checked first, since a failed comparison leaves the slot before passes[1]
    // is read.
    QCOMPARE(passes.size(), 2);
    // Links as links, but a link to a folder packs the folder; then the links to files.
    QCOMPARE(passes[0].followsLinks, false);
    // The slash behind to-folder makes the path lead to the folder itself and not to the link.
    QCOMPARE(passes[0].items,
        QStringList({ work.filePath(QStringLiteral("plain.txt")), work.filePath(QStringLiteral("to-folder/")) }));
    QCOMPARE(passes[0].listedItems, QList<QByteArray> { latin });
    QCOMPARE(passes[1].followsLinks, true);
    QCOMPARE(passes[1].items, QStringList { work.filePath(QStringLiteral("link.txt")) });
    QCOMPARE(passes[1].listedItems, QList<QByteArray> { latinLink });
    const QString archive = command.archive();
    // -@ makes zip read names from standard input, which this pass needs for its listed name.
    QCOMPARE(command.arguments(archive, passes[0]).mid(0, 3),
        QStringList({ QStringLiteral("-@"), QStringLiteral("-r"), QStringLiteral("-y") }));
    // With -y the second pass would store the links again and not the contents of their files.
    QVERIFY(!command.arguments(archive, passes[1]).contains(QStringLiteral("-y")));

    // The shown line runs both passes, each given its names.
    const QList<ZipCall> calls = callsThroughAShell(command.shellCommandLine());
    // A failure in callsThroughAShell gives one call, so it ends here and not at calls[1].
    QCOMPARE(calls.size(), 2);
    for (qsizetype pass = 0; pass < 2; ++pass) {
        QCOMPARE(calls[pass].arguments, command.arguments(archive, passes[pass]));
        QCOMPARE(calls[pass].input, passes[pass].listedText());
    }
    // Compared with the bytes themselves, so that a mistake in listedText() cannot hide on both
    // sides. The \n inside the name is a backslash and a letter and has to pass unchanged; only
    // the last byte is a line break.
    QCOMPARE(calls[0].input, QByteArray(latin + "\n"));
}

void TestPackerCommand::environmentHasNoZipOptions()
{
    // zip reads default options from both variables, and -m would make it delete the files it has
    // packed.
    qputenv("ZIPOPT", "-m");
    qputenv("ZIP", "-m");
    // Starts with ZIP as well, so dropping variables by that prefix would fail here.
    qputenv("ZIPCORVALENTTEST", "kept");
    const QProcessEnvironment environment = PackingProgram::environment();
    QVERIFY(!environment.contains(QStringLiteral("ZIPOPT")));
    QVERIFY(!environment.contains(QStringLiteral("ZIP")));
    QCOMPARE(environment.value(QStringLiteral("ZIPCORVALENTTEST")), QStringLiteral("kept"));
}

// The sizes in brackets are done and left, and the percentage is done out of their sum. A result
// of -1 means that the line tells no progress.
void TestPackerCommand::progressOfAnOutputLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("percent");
    QTest::newRow("start") << QByteArray("  0/  6 [   0/ 58M]   adding: s/ (stored 0%)") << 0;
    QTest::newRow("kilobytes of megabytes") << QByteArray("  2/  4 [292K/ 58M]   adding: s/f3") << 0;
    // 13 of 13 + 106 is 10.9 percent, rounded down to 10.
    QTest::newRow("units mixed") << QByteArray("  3/  2 [ 13K/106K]   adding: x") << 10;
    QTest::newRow("half") << QByteArray("  9/  9 [ 50M/ 50M]   adding: y") << 50;
    // 1.5G is 1536M, and 1536 of 1536 + 512 is 75 percent.
    QTest::newRow("fractions and gigabytes") << QByteArray("1/1 [1.5G/512M] adding: z") << 75;
    // The sum is zero here, and the answer is 0 rather than a division by it.
    QTest::newRow("nothing to pack") << QByteArray("  0/  0 [   0/   0]   adding: e") << 0;
    QTest::newRow("warning") << QByteArray("  zip warning: name not matched: a/b [c]") << -1;
    QTest::newRow("a name with brackets") << QByteArray("  adding: a[1]/b (stored 0%)") << -1;
    QTest::newRow("no counts") << QByteArray("[ 13K/106K]") << -1;
    QTest::newRow("not a size") << QByteArray("  1/  1 [ab/cd]") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    // Each dot counts as 1M of the file in work: 0 + 2 of 10M is 20 percent. In the next row 5 + 3
    // of 10M gives 80.
    QTest::newRow("dots of a file being packed") << QByteArray("  0/  2 [   0/ 10M]   adding: big.bin ..") << 20;
    QTest::newRow("dots after a name with dots") << QByteArray("  1/  1 [  5M/  5M]   adding: a.b. ...") << 80;
    // Dots count only after a blank; these belong to the name.
    QTest::newRow("a name ending in dots is no dot") << QByteArray("  0/  1 [   0/ 10M]   adding: big...") << 0;
    // Once the result in brackets follows, the dots no longer count.
    QTest::newRow("a finished line counts no dots")
        << QByteArray("  0/  2 [   0/ 10M]   adding: big.bin .. (stored 0%)") << 0;
}

void TestPackerCommand::progressOfAnOutputLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, percent);
    QCOMPARE(PackingProgram::progressPercent(line), percent);
}

void TestPackerCommand::warningOfAnOutputLine_data()
{
    using PackingProgram::WarningKind;
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("path");
    // Lines as zip 3.0 printed them here, with -r -y -db -dc.
    QTest::newRow("not found") << QByteArray("\tzip warning: name not matched: src/rnox/f")
                               << int(WarningKind::NotMatched) << QByteArray("src/rnox/f");
    QTest::newRow("unreadable") << QByteArray("\tzip warning: could not open for reading: src/secret")
                                << int(WarningKind::NotOpened) << QByteArray("src/secret");
    // The tab in front may be missing, and the path runs to the end of the line, blanks included.
    QTest::newRow("read failed") << QByteArray("zip warning: could not read input file: a b")
                                 << int(WarningKind::NotRead) << QByteArray("a b");
    QTest::newRow("link packed as folder")
        << QByteArray("\tzip warning: file and directory with the same name: lk/home/docs/")
        << int(WarningKind::FileAndFolder) << QByteArray("lk/home/docs/");
    // The path starts after the whole fixed wording, which has a hyphen and an option of its own.
    // FIFOs and devices share one kind.
    QTest::newRow("fifo") << QByteArray("\tzip warning: ignoring FIFO (Named Pipe) - use -FI to read: src/fifo")
                          << int(WarningKind::Special) << QByteArray("src/fifo");
    QTest::newRow("device") << QByteArray("\tzip warning: ignoring special file: src/dev") << int(WarningKind::Special)
                            << QByteArray("src/dev");
    // The wording has to begin the line, so a packed file with such a name is not taken for a
    // warning.
    QTest::newRow("a name that looks like a warning")
        << QByteArray("  1/  1 [ 0/ 0]   adding: zip warning: name not matched: x (stored 0%)")
        << int(WarningKind::None) << QByteArray();
    QTest::newRow("summary") << QByteArray("zip warning: Not all files were readable") << int(WarningKind::None)
                             << QByteArray();
    QTest::newRow("error number") << QByteArray("zip warning: No such device or address") << int(WarningKind::None)
                                  << QByteArray();
    // Known wording without a path behind it is no warning either, so the kind is None.
    QTest::newRow("no path") << QByteArray("zip warning: name not matched: ") << int(WarningKind::None) << QByteArray();
}

void TestPackerCommand::warningOfAnOutputLine()
{
    QFETCH(QByteArray, line);
    QFETCH(int, kind);
    QFETCH(QByteArray, path);
    const PackingProgram::Warning warning = PackingProgram::parseWarning(line);
    QCOMPARE(int(warning.kind), kind);
    QCOMPARE(warning.path, path);
}

// Both parsers see every line. An empty folder and a count of -1 mean that the line says nothing
// of the sort.
void TestPackerCommand::folderAndSkippedCountOfAnOutputLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<int>("skipped");
    QTest::newRow("folder") << QByteArray("  2/  7 [   0/   6]   adding: src/locked/ (stored 0%)")
                            << QByteArray("src/locked/") << -1;
    // Only the last (stored 0%) is cut off, because the name may contain the same words.
    QTest::newRow("folder with blanks and brackets")
        << QByteArray("  adding: a [1] (stored 0%)/ (stored 0%)") << QByteArray("a [1] (stored 0%)/") << -1;
    QTest::newRow("file") << QByteArray("  8/  1 [   4/   2]   adding: src/a.txt (stored 0%)") << QByteArray() << -1;
    // The slash alone is not enough: without (stored 0%) the folder does not count as added.
    QTest::newRow("link packed as folder")
        << QByteArray("  0/  4 [   0/   4]   adding: lk/home/docs/") << QByteArray() << -1;
    QTest::newRow("summary") << QByteArray("  files/entries read:  7 (19 bytes)  skipped:  2 (2 bytes)") << QByteArray()
                             << 2;
    // One entry with 0 bytes shows that the entries are counted and not the bytes.
    QTest::newRow("summary of nothing read")
        << QByteArray("  files/entries read:  0 (0 bytes)  skipped:  1 (0 bytes)") << QByteArray() << 1;
    QTest::newRow("other") << QByteArray("zip warning: Not all files were readable") << QByteArray() << -1;
}

void TestPackerCommand::folderAndSkippedCountOfAnOutputLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, folder);
    QFETCH(int, skipped);
    QCOMPARE(PackingProgram::addedFolder(line), folder);
    QCOMPARE(PackingProgram::skippedCount(line), skipped);
}

void TestPackerCommand::outcomeOfWhatZipSaid_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("ok");
    // Paths that do not exist here: nothing is a socket and every folder can be listed.
    QTest::newRow("all packed") << QStringList { QStringLiteral("src") }
                                << QByteArray("  0/  1 [ 0/ 0]   adding: src/a (stored 0%)\n") << 0
                                << QStringLiteral("Finished: OK") << true;
    // Files that zip cannot pack by their nature are named in the status but do not make the run
    // fail.
    QTest::newRow("special files") << QStringList { QStringLiteral("src") }
                                   << QByteArray(
                                          "\tzip warning: ignoring FIFO (Named Pipe) - use -FI to read: src/fifo\n"
                                          "\tzip warning: ignoring special file: src/dev\n")
                                   << 0
                                   << QStringLiteral("Finished: OK; 2 special files (FIFO, socket, device) left out: "
                                                     "\"src/fifo\", \"src/dev\"")
                                   << true;
    // An exit status of 0 does not save the run when names were not found. With more than one loss
    // only the first is named.
    QTest::newRow("not found, status 0")
        << QStringList { QStringLiteral("/tmp/x"), QStringLiteral("gone") }
        << QByteArray("\tzip warning: name not matched: gone\n\tzip warning: name not matched: /tmp/x/deep\n") << 0
        << QStringLiteral("Failed; 2 entries not packed, the first \"gone\" (name not matched)") << false;
    // zip names the file as stored, without the leading slash, and the item /tmp/x lets the status
    // give the full path again.
    QTest::newRow("unreadable, named as stored")
        << QStringList { QStringLiteral("/tmp/x") }
        << QByteArray("\tzip warning: could not open for reading: tmp/x/secret\n\nzip warning: Not all files were "
                      "readable\n  files/entries read:  7 (19 bytes)  skipped:  1 (2 bytes)\n")
        << 18
        << QStringLiteral("Finished: zip could not open a specified file to read; 1 entry not packed: "
                          "\"/tmp/x/secret\" (could not open for reading)")
        << false;
    // The skipped count alone names no file, so the status has only zip's own reason, and the run
    // still counts as failed.
    QTest::newRow("skipped without a word read here")
        << QStringList { QStringLiteral("src") }
        << QByteArray("  files/entries read:  7 (19 bytes)  skipped:  1 (2 bytes)\n") << 18
        << QStringLiteral("Finished: zip could not open a specified file to read") << false;
    // The item itself is the folder behind a link, so this warning is expected. It accounts for
    // the one skipped entry, and status 18 still ends as OK.
    QTest::newRow("link packed as folder")
        << QStringList { QStringLiteral("/tmp/lk/docs/") }
        << QByteArray("  0/  4 [   0/   4]   adding: tmp/lk/docs/\n\tzip warning: file and directory with the same "
                      "name: tmp/lk/docs/\n  files/entries read:  3 (4 bytes)  skipped:  1 (0 bytes)\n")
        << 18 << QStringLiteral("Finished: OK") << true;
    // The same warning for a folder that is not an item is a real loss. The status names it
    // without the closing slash.
    QTest::newRow("a folder turned link on its own") << QStringList { QStringLiteral("src") }
                                                     << QByteArray("\tzip warning: file and directory with the same "
                                                                   "name: src/d/\n")
                                                     << 18
                                                     << QStringLiteral("Finished: zip could not open a specified file "
                                                                       "to read; 1 entry not packed: \"src/d\" (file "
                                                                       "and directory with the same name)")
                                                     << false;
    // Twelve files, to go past the limit: ten are named and the other two only counted.
    QByteArray many;
    for (int i = 0; i < 12; ++i)
        many += "\tzip warning: ignoring special file: d/" + QByteArray::number(i) + '\n';
    QTest::newRow("many special files")
        << QStringList { QStringLiteral("d") } << many << 0
        << QStringLiteral("Finished: OK; 12 special files (FIFO, socket, device) left out: \"d/0\", \"d/1\", \"d/2\", "
                          "\"d/3\", \"d/4\", \"d/5\", \"d/6\", \"d/7\", \"d/8\", \"d/9\", and 2 more")
        << true;
}

void TestPackerCommand::outcomeOfWhatZipSaid()
{
    QFETCH(QStringList, items);
    QFETCH(QByteArray, output);
    QFETCH(int, exitStatus);
    QFETCH(QString, status);
    QFETCH(bool, ok);
    // The losses are matched with zip's output, which is bytes, so the items are encoded like file
    // names.
    QList<QByteArray> paths;
    for (const QString &item : std::as_const(items))
        paths << QFile::encodeName(item);
    TPackerLosses losses(paths);
    // The output ends in a line break, so the last line taken is empty and has to be harmless. All
    // lines go in before outcome() is asked.
    for (const QByteArray &line : output.split('\n'))
        losses.takeLine(line);
    const auto [text, code] = losses.outcome(exitStatus);
    QCOMPARE(text, status);
    QCOMPARE(code, ok ? pisFinished : pisError);
}

// Starts a QCoreApplication without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestPackerCommand)
#include "tst_packercommand.moc"
