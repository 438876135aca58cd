// SPDX-License-Identifier: GPL-3.0-or-later
// Getting files back with corvalent-run: crafted archives that try to write outside their
// target, a round trip of an odd tree through a real run, never replacing a file, and checks.
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the built runner as a separate process and judges it by exit code, printed text and the
// files on disk. The archives come from a Python script that crafts odd ones, from the zip program
// and from real runs of jobs saved through TJobDocument. treeOf() turns a folder into a map that
// can be compared, which serves both to show that nothing outside a target changed and that a
// restored tree equals its source. Each test works in a QTemporaryDir of its own.
const QString runner = QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent-run");

// Every entry under `folder` with what identifies it: type, mode, size, time to the second,
// link target and content; names as bytes.
QMap<QByteArray, QByteArray> treeOf(const QString &folder)
{
    QMap<QByteArray, QByteArray> tree;
    const QByteArray root = QFile::encodeName(folder);
    // System brings in links whose target is missing, which would otherwise be passed over. Links
    // are not followed, so a link to a folder is one entry; following a link to / would lead the
    // walk through the whole system.
    QDirIterator walk(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QByteArray path = QFile::encodeName(walk.next());
        struct stat info = {};
        // lstat looks at the link itself, where stat would report its target and fail on a
        // dangling link. An entry that cannot be examined is left out of the map.
        if (::lstat(path.constData(), &info) != 0)
            continue;
        QByteArray facts = QByteArray::number(info.st_mode, 8);
        if (S_ISLNK(info.st_mode)) {
            char target[4096];
            const ssize_t length = ::readlink(path.constData(), target, sizeof target);
            // readlink adds no terminating zero, so the returned length bounds the text; its -1 on
            // failure becomes 0 and gives an empty target.
            facts += " -> " + QByteArray(target, int(qMax<ssize_t>(length, 0)));
        } else if (S_ISREG(info.st_mode)) {
            QFile file(QFile::decodeName(path));
            if (file.open(QIODevice::ReadOnly))
                facts += ' ' + QByteArray::number(qint64(info.st_mtime)) + ' ' + file.readAll().toHex();
        } else if (S_ISDIR(info.st_mode)) {
            facts += ' ' + QByteArray::number(qint64(info.st_mtime));
        }
        // Cutting off the folder's own path leaves keys such as /target/inner/kept.txt, so trees
        // in different places can be compared. The folder itself is not in the map.
        tree.insert(path.sliced(root.size()), facts);
    }
    return tree;
}

ProgramResult craft(const QString &kind, const QString &archive, const QString &outside)
{
    return runProgram(
        QStringLiteral("python3"), { QStringLiteral(CORVALENT_TOOLS_DIR "/craftzip.py"), kind, archive, outside });
}

// The one archive in `destination`; empty unless there is exactly one.
QString onlyArchiveIn(const QString &destination)
{
    const QStringList names = QDir(destination).entryList({ QStringLiteral("*.zip") }, QDir::Files);
    return names.size() == 1 ? destination + u'/' + names.constFirst() : QString();
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name with _data added. A failed QVERIFY or QCOMPARE leaves the slot it stands in, so a failed
// setup step ends that test.
class TestRunnerArchives : public QObject
{
    Q_OBJECT

private slots:
    void craftedArchiveWritesNothingOutside_data();
    void craftedArchiveWritesNothingOutside();
    void oddTreeComesBackEqual();
    void existingFilesAreKept();
    void listsFindsAndChecks();
};

void TestRunnerArchives::craftedArchiveWritesNothingOutside_data()
{
    QTest::addColumn<QString>("kind");
    // The entries the summary must name as refused ("%1": the folder outside); the names the
    // target holds after; the count the summary gives as written.
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<int>("written");
    // What the summary says when the restore stopped.
    QTest::addColumn<QString>("stopped");

    const QStringList kept { QStringLiteral("kept.txt") };
    // Both names climb out of the target: a/../../escape2.txt goes down one level and up two, so
    // it ends beside the target just as ../escape.txt does. kept.txt is still written, so a
    // refusal does not end the restore.
    QTest::newRow("../ names") << "dotdot"
                               << QStringList { QStringLiteral("../escape.txt"), QStringLiteral("a/../../escape2.txt") }
                               << kept << 1 << QString();
    QTest::newRow("absolute name") << "absolute" << QStringList { QStringLiteral("%1/absolute.txt") } << kept << 1
                                   << QString();
    // The link door is restored as a link and counts as written, which makes 2 with kept.txt.
    // Writing door/through.txt would follow it, so that entry is refused although its name has
    // neither .. nor a leading slash.
    QTest::newRow("a link, then a file through it")
        << "through-link" << QStringList { QStringLiteral("door/through.txt") }
        << QStringList { QStringLiteral("kept.txt"), QStringLiteral("door") } << 2 << QString();
    // The entry's name goes on from the link with the full path of the outside folder: with that
    // at /tmp/x/outside, the refused name is root/tmp/x/outside/through-root.txt.
    QTest::newRow("a link to /") << "link-to-root" << QStringList { QStringLiteral("root%1/through-root.txt") }
                                 << QStringList { QStringLiteral("kept.txt"), QStringLiteral("root") } << 2
                                 << QString();
    // The repeated name leaves one file and is not among the refused, yet the exit code is still
    // expected to be 1.
    QTest::newRow("duplicate names") << "duplicate" << QStringList()
                                     << QStringList { QStringLiteral("kept.txt"), QStringLiteral("twice.txt") } << 2
                                     << QString();
    // The summary shows the line break as a backslash and an n, so one entry stays on one line;
    // the test splits the output at line breaks and depends on this. On disk the name keeps the
    // real line break.
    QTest::newRow("a name with a line break")
        << "line-break" << QStringList { QStringLiteral("../line\\nescape.txt") }
        << QStringList { QStringLiteral("kept.txt"), QStringLiteral("line\nbreak.txt") } << 2 << QString();
    QTest::newRow("declared sizes above the free space")
        << "declared-too-large" << QStringList() << QStringList() << 0 << QStringLiteral("are free in");
    // What was written before the stop stays, and is named.
    QTest::newRow("more data than declared")
        << "declared-too-small" << QStringList { QStringLiteral("bomb.bin: only partly written") }
        << QStringList { QStringLiteral("kept.txt"), QStringLiteral("bomb.bin") } << 1
        << QStringLiteral("holds more data than the 16 bytes");
    // Where the cut falls depends on the compressor: the entry it cuts is refused.
    QTest::newRow("truncated") << "truncated" << QStringList() << QStringList() << -1 << QStringLiteral("stopped: ");
}

void TestRunnerArchives::craftedArchiveWritesNothingOutside()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, held);
    QFETCH(int, written);
    QFETCH(QString, stopped);

    QTemporaryDir work;
    const QString outside = work.filePath(QStringLiteral("outside"));
    // Writing into inner changes the time of inner but not that of its parent, so /target can stay
    // in the comparison of the two snapshots.
    const QString target = work.filePath(QStringLiteral("target/inner"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(target));
    const QString archive = work.filePath(QStringLiteral("crafted.zip"));
    QCOMPARE(craft(kind, archive, outside).exitCode, 0);
    // Taken once the archive and both folders exist, so that these do not show up as changes.
    QMap<QByteArray, QByteArray> before = treeOf(work.path());

    const ProgramResult result = runProgram(runner, { QStringLiteral("--restore"), archive, target });
    QCOMPARE(result.exitCode, 1);
    // Nothing but the target changed.
    QMap<QByteArray, QByteArray> after = treeOf(work.path());
    after.removeIf([](const auto &entry) { return entry.key().startsWith("/target/inner"); });
    // The target was still empty at the first snapshot, so its own entry is all there is to take
    // out. It has to go because new files change the folder's time.
    before.remove("/target/inner");
    QCOMPARE(after, before);

    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // arg() puts the outside folder in place of %1 and leaves names without %1 as they are. Just
    // the start of a line is compared, so a reason may follow the name.
    for (const QString &name : refused) {
        const QString line = QStringLiteral("refused: ") + name.arg(outside);
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&line](const QString &l) { return l.startsWith(line); }),
            qPrintable(line + u'\n' + result.out));
    }
    if (!stopped.isEmpty())
        QVERIFY2(result.out.contains(stopped), qPrintable(result.out));
    if (written < 0) {
        QVERIFY2(result.out.contains(QStringLiteral("only partly written")), qPrintable(result.out));
        return;
    }
    // For the "../ names" row the first line must begin with "1 written, " and end with " 2
    // refused"; what stands between is not compared.
    QVERIFY2(lines.constFirst().startsWith(QStringLiteral("%1 written, ").arg(written)), qPrintable(result.out));
    QVERIFY2(lines.constFirst().endsWith(QStringLiteral(" %1 refused").arg(refused.size())), qPrintable(result.out));
    QStringList inTarget = QDir(target).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    inTarget.sort();
    held.sort();
    QCOMPARE(inTarget, held);
}

void TestRunnerArchives::oddTreeComesBackEqual()
{
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("source"));
    writeFile(source + QStringLiteral("/with blanks/a file.txt"), "blanks");
    writeFile(source + QStringLiteral("/Übergrößen/€.txt"), "utf-8");
    writeFile(source + QStringLiteral("/private.txt"), "owner only");
    writeFile(source + QStringLiteral("/tool.sh"), "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(source + QStringLiteral("/private.txt"), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(::chmod(QFile::encodeName(source + QStringLiteral("/tool.sh")).constData(), 0755) == 0);
    // A name that is not UTF-8: bytes a Latin-1 system would have written.
    const QByteArray latin1 = QFile::encodeName(source) + "/caf\xe9.txt";
    {
        QFile file(QFile::decodeName(latin1));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("latin-1");
    }
    QVERIFY(QDir().mkpath(source + QStringLiteral("/empty/deeper")));
    QVERIFY(QFile::link(QStringLiteral("with blanks/a file.txt"), source + QStringLiteral("/relative link")));
    // Nothing exists at this target, so the run has to store the link itself; following it would
    // find nothing to store.
    QVERIFY(QFile::link(QStringLiteral("/nowhere/at all"), source + QStringLiteral("/dangling link")));
    // Times to the second, some way back.
    for (const QString &name : { QStringLiteral("/private.txt"), QStringLiteral("/tool.sh") }) {
        QFile file(source + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2019, 5, 4), QTime(3, 2, 1)), QFileDevice::FileModificationTime));
    }

    const QString destination = work.filePath(QStringLiteral("dest"));
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("Odd"), destination, u'"' + source + u'"'));
    const QString jobFile = work.filePath(QStringLiteral("odd.zal"));
    QVERIFY(document.SaveToFile(jobFile));
    const ProgramResult run = runProgram(runner, { QStringLiteral("--all"), jobFile });
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    const QString archive = onlyArchiveIn(destination);
    QVERIFY(!archive.isEmpty());

    const QString target = work.filePath(QStringLiteral("back"));
    const ProgramResult restore = runProgram(runner, { QStringLiteral("--restore"), archive, target });
    QVERIFY2(restore.exitCode == 0, qPrintable(restore.out + restore.err));
    // zip keeps the source's path without its leading "/".
    QCOMPARE(treeOf(target + source), treeOf(source));
}

void TestRunnerArchives::existingFilesAreKept()
{
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("source"));
    writeFile(source + QStringLiteral("/a.txt"), "archived a");
    writeFile(source + QStringLiteral("/b.txt"), "archived b");
    writeFile(source + QStringLiteral("/sub/c.txt"), "archived c");
    const QString archive = work.filePath(QStringLiteral("set.zip"));
    QProcess zip;
    zip.setWorkingDirectory(source);
    // Packing . from inside the source gives names relative to it, such as sub/c.txt, so they meet
    // the target's files directly.
    zip.start(QStringLiteral("zip"), { QStringLiteral("-rq"), archive, QStringLiteral(".") });
    QVERIFY(zip.waitForFinished() && zip.exitCode() == 0);

    const QString target = work.filePath(QStringLiteral("target"));
    // a.txt and sub/c.txt are in the way and b.txt is not, which gives 1 written and 2 skipped.
    // The entry for the folder sub that zip -r adds is in neither number.
    writeFile(target + QStringLiteral("/a.txt"), "mine, newer");
    writeFile(target + QStringLiteral("/sub/c.txt"), "mine too");
    const ProgramResult result = runProgram(runner, { QStringLiteral("--restore"), archive, target });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.startsWith(QStringLiteral("1 written, 2 skipped")), qPrintable(result.out));
    QVERIFY(result.out.contains(QStringLiteral("skipped: a.txt\n")));
    QVERIFY(result.out.contains(QStringLiteral("skipped: sub/c.txt\n")));
    QFile a(target + QStringLiteral("/a.txt"));
    QFile b(target + QStringLiteral("/b.txt"));
    QFile c(target + QStringLiteral("/sub/c.txt"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), QByteArray("mine, newer"));
    QCOMPARE(b.readAll(), QByteArray("archived b"));
    QCOMPARE(c.readAll(), QByteArray("mine too"));

    // Asked for one entry that is there and one that is not: only the first is written.
    const QString second = work.filePath(QStringLiteral("second"));
    // Asking for sub leaves a.txt and b.txt out. The missing name turns the exit code to 1 but
    // does not keep the other from being restored.
    const ProgramResult some = runProgram(
        runner, { QStringLiteral("--restore"), archive, second, QStringLiteral("sub"), QStringLiteral("missing.txt") });
    QCOMPARE(some.exitCode, 1);
    QVERIFY2(some.out.contains(QStringLiteral("not in the archive: missing.txt")), qPrintable(some.out));
    QCOMPARE(QDir(second).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList { QStringLiteral("sub") });
    const ProgramResult one = runProgram(runner,
        { QStringLiteral("--restore"), archive, work.filePath(QStringLiteral("third")), QStringLiteral("b.txt") });
    QCOMPARE(one.exitCode, 0);
    QVERIFY2(
        one.out.startsWith(QStringLiteral("1 written, 0 skipped (already there), 0 refused\n")), qPrintable(one.out));
}

void TestRunnerArchives::listsFindsAndChecks()
{
    QTemporaryDir work;
    const QString destination = work.filePath(QStringLiteral("dest"));
    const QString source = work.filePath(QStringLiteral("source"));
    // Content that does not shrink, so that a byte well into it is the file's data.
    QByteArray content(20000, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run. fillRange() counts in 32-bit words, 20000 /
    // 4 = 5000, which divides evenly, so no byte stays uninitialized.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(content.data()), content.size() / 4);
    writeFile(source + QStringLiteral("/report.txt"), content);
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("Docs"), destination, u'"' + source + u'"'));
    const QString jobFile = work.filePath(QStringLiteral("docs.zal"));
    QVERIFY(document.SaveToFile(jobFile));
    // Two runs: two versions of the file.
    QCOMPARE(runProgram(runner, { QStringLiteral("--all"), jobFile }).exitCode, 0);
    const QString oldest = onlyArchiveIn(destination);
    QVERIFY(!oldest.isEmpty());
    writeFile(source + QStringLiteral("/report.txt"), content + content.first(10000));
    // Under this name the first archive no longer matches *.zip, so onlyArchiveIn() finds the
    // second one alone.
    QVERIFY(QFile::rename(oldest, oldest + QStringLiteral(".aside")));
    QCOMPARE(runProgram(runner, { QStringLiteral("--all"), jobFile }).exitCode, 0);
    const QString newest = onlyArchiveIn(destination);
    QVERIFY(QFile::rename(oldest + QStringLiteral(".aside"), oldest));
    // Something that only looks like an archive of the job is none.
    writeFile(destination + QStringLiteral("/Docs_notastamp.zip"), "x");

    const ProgramResult listed = runProgram(runner, { QStringLiteral("--archives"), jobFile });
    QCOMPARE(listed.exitCode, 0);
    // One line per archive, newest first. Counted from 0, column 3 is the number of entries, 4 the
    // state of the last check and 5 the path, so a change in the column order breaks the checks
    // below.
    QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].section(u'\t', 5, 5), newest);
    QCOMPARE(lines[1].section(u'\t', 5, 5), oldest);
    QCOMPARE(lines[0].section(u'\t', 3, 3), QStringLiteral("2")); // the folder and the file
    QCOMPARE(lines[0].section(u'\t', 4, 4), QStringLiteral("-")); // never checked
    QCOMPARE(runProgram(runner, { QStringLiteral("--archives"), jobFile, QStringLiteral("Nobody") }).exitCode, 2);

    const ProgramResult found = runProgram(runner, { QStringLiteral("--find"), jobFile, QStringLiteral("rep*.txt") });
    QCOMPARE(found.exitCode, 0);
    lines = found.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Column 2 is the file's size: 20000 + 10000 bytes in the newer archive, 20000 in the older.
    QCOMPARE(lines[0].section(u'\t', 2, 2), QStringLiteral("30000"));
    QCOMPARE(lines[1].section(u'\t', 2, 2), QStringLiteral("20000"));
    QCOMPARE(runProgram(runner, { QStringLiteral("--find"), jobFile, QStringLiteral("nothing*") }).exitCode, 1);

    // The older archive damaged: a byte of its file's data changed.
    {
        QFile file(oldest);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray data = file.readAll();
        // The name first occurs in the entry's local header, with the data shortly after it, so
        // 200 bytes on is well inside the 20000. XOR with a value other than 0 is sure to change
        // the byte, and the archive keeps its length.
        const qsizetype at = data.indexOf("report.txt") + 200;
        data[at] = char(data[at] ^ 0x55);
        // readAll() left the position at the end; without the seek the changed copy would be
        // appended to the old one.
        file.seek(0);
        file.write(data);
    }
    // The one never checked goes first.
    ProgramResult checked
        = runProgram(runner, { QStringLiteral("--check"), jobFile, QStringLiteral("--oldest"), QStringLiteral("1") });
    QCOMPARE(checked.out.count(u'\n'), 1);
    // Both archives are still unchecked, so either may be picked. The expected exit code follows
    // from which one it was: 1 for the damaged archive, 0 for the other.
    const bool damagedFirst = checked.out.startsWith(oldest);
    QCOMPARE(checked.exitCode, damagedFirst ? 1 : 0);
    checked
        = runProgram(runner, { QStringLiteral("--check"), jobFile, QStringLiteral("--oldest"), QStringLiteral("1") });
    // One archive has been checked by now, so the other must be picked. This is a new process, so
    // the first outcome has to be kept between runs.
    QVERIFY2(checked.out.startsWith(damagedFirst ? newest : oldest), qPrintable(checked.out));
    QCOMPARE(checked.exitCode, damagedFirst ? 0 : 1);
    // If the damaged archive came first, this output must not report damage; otherwise it must.
    QVERIFY2(checked.out.contains(QStringLiteral("damaged: ")) != damagedFirst, qPrintable(checked.out));

    lines = runProgram(runner, { QStringLiteral("--archives"), jobFile }).out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(lines[0].section(u'\t', 4, 4).startsWith(QStringLiteral("ok ")), qPrintable(lines[0]));
    QVERIFY2(lines[1].section(u'\t', 4, 4).startsWith(QStringLiteral("damaged ")), qPrintable(lines[1]));
    // Without --oldest, one damaged archive among the two is enough for exit code 1.
    QCOMPARE(runProgram(runner, { QStringLiteral("--check"), jobFile }).exitCode, 1);
}

QTEST_GUILESS_MAIN(TestRunnerArchives)
#include "tst_runnerarchives.moc"
