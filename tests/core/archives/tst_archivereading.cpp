// SPDX-License-Identifier: GPL-3.0-or-later
// Entry names as they are shown and searched, and the core's reading, checking and restoring
// on archives the real zip made: progress, cancelling, and damaged data.
#include "TestHelpers.h"
#include "core/archives/ArchiveChecks.h"
#include "core/archives/ArchiveReading.h"
#include "core/archives/ArchiveRestore.h"
#include "core/common/StateFolder.h"
#include "core/platform/LockedFile.h"

#include <QtTest>

// Covers three areas: how entry names are escaped and matched, how check results are kept between
// runs, and how archives are restored and verified. The name tests are table-driven, while the
// result tests point XDG_STATE_HOME at a temporary folder so that what they record stays out of
// the real state. The archive tests zip generated files and hand the core an open descriptor
// together with a progress callback, through which they watch the work or cancel it.
class TestArchiveReading : public QObject
{
    Q_OBJECT

private slots:
    void displayKeepsEveryNameOnOneLine_data();
    void displayKeepsEveryNameOnOneLine();
    void patternMatches_data();
    void patternMatches();
    void leastRecentlyCheckedComesFirst();
    void checkResultsStayBounded();
    void restoreStopsWhenCancelled();
    void checkFindsAChangedByte();
};

void TestArchiveReading::displayKeepsEveryNameOnOneLine_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QByteArray("docs/a b.txt") << QStringLiteral("docs/a b.txt");
    QTest::newRow("UTF-8") << QByteArray("Übergrößen/€.txt") << QStringLiteral("Übergrößen/€.txt");
    QTest::newRow("line break and tab") << QByteArray("a\nb\tc\r") << QStringLiteral("a\\nb\\tc\\r");
    // Doubling the backslash keeps this name distinct from one with a real line break, which is
    // shown with a single backslash before the n.
    QTest::newRow("backslash") << QByteArray("a\\nb") << QStringLiteral("a\\\\nb");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.txt") << QStringLiteral("caf\\xe9.txt");
    // These are the first two bytes of the three-byte euro sign, so neither decodes and each is
    // escaped by itself.
    QTest::newRow("cut UTF-8 sequence") << QByteArray("\xe2\x82") << QStringLiteral("\\xe2\\x82");
    QTest::newRow("escape character") << QByteArray("\x1b[31m") << QStringLiteral("\\x1b[31m");
    // A bad byte spoils only itself: the valid euro sign right after it is still shown as a
    // character.
    QTest::newRow("UTF-8 beside a bad byte") << QByteArray("\xff€") << QStringLiteral("\\xff€");
}

void TestArchiveReading::displayKeepsEveryNameOnOneLine()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, shown);
    QCOMPARE(ArchiveEntryName::display(path), shown);
}

void TestArchiveReading::patternMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("matches");
    // A pattern without a slash is held against the last path component alone, and must fit all of
    // it.
    QTest::newRow("name") << "report.txt" << QByteArray("home/anna/report.txt") << true;
    QTest::newRow("name is not a part of one") << "report.txt" << QByteArray("home/anna/old-report.txt") << false;
    QTest::newRow("wildcard") << "rep*.t?t" << QByteArray("a/report.txt") << true;
    QTest::newRow("wildcard on the name only") << "anna*" << QByteArray("anna/report.txt") << false;
    QTest::newRow("path") << "anna/*.txt" << QByteArray("anna/report.txt") << true;
    // With a slash the pattern is held against the path from its very start, so the leading home/
    // makes this one fail.
    QTest::newRow("path is whole") << "anna/*.txt" << QByteArray("home/anna/report.txt") << false;
    // To match, the star would have to cover anna/report, and it does not cross a slash.
    QTest::newRow("* stays in one folder") << "home/*.txt" << QByteArray("home/anna/report.txt") << false;
    // Matching works on the displayed form: the raw byte e9 is shown as a backslash and xe9, which
    // the pattern spells out literally.
    QTest::newRow("as shown") << "caf\\xe9*" << QByteArray("caf\xe9.txt") << true;
    QTest::newRow("case counts") << "Report.txt" << QByteArray("report.txt") << false;
}

void TestArchiveReading::patternMatches()
{
    QFETCH(QString, pattern);
    QFETCH(QByteArray, path);
    QFETCH(bool, matches);
    QCOMPARE(TEntryPattern(pattern).matches(path), matches);
}

void TestArchiveReading::leastRecentlyCheckedComesFirst()
{
    QTemporaryDir state;
    // Must come before the first record call, so that the results land in the temporary folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const auto archive = [](const char *name) {
        return TJobArchive { QStringLiteral("Docs"), QStringLiteral("/d/"), QLatin1String(name), {}, 10, 1000 };
    };
    const QDateTime now = QDateTime::currentDateTime();
    QString error;
    QVERIFY(TArchiveChecks::record(archive("a"), { now.addDays(-1), true, {}, 3 }, &error));
    QVERIFY(TArchiveChecks::record(archive("b"), { now.addDays(-5), true, {}, 3 }, &error));
    // This second result for a is newer and failed, so it has to replace the good one from a day
    // earlier.
    QVERIFY(TArchiveChecks::record(archive("a"), { now, false, QStringLiteral("bad CRC"), 3 }, &error));
    const TArchiveChecks checks = TArchiveChecks::read();
    // The latest line of an archive holds.
    QVERIFY(!checks.resultOf(archive("a"))->ok);
    QCOMPARE(checks.resultOf(archive("a"))->problem, QStringLiteral("bad CRC"));
    // Another size or time is another archive.
    TJobArchive changed = archive("b");
    // The results were recorded with size 10, so 11 finds none although folder and name agree.
    changed.size = 11;
    QVERIFY(!checks.resultOf(changed));
    QStringList order;
    for (const TJobArchive &next : checks.leastRecentlyChecked({ archive("a"), archive("b"), archive("c") }, 2))
        order << next.name;
    // c was never checked and leads, b follows at five days old, and a, checked just now, falls
    // outside the limit of two.
    QCOMPARE(order, (QStringList { QStringLiteral("c"), QStringLiteral("b") }));
    qunsetenv("XDG_STATE_HOME");
}

void TestArchiveReading::checkResultsStayBounded()
{
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    const auto archive = [](const QString &name) {
        return TJobArchive { QStringLiteral("Docs"), QStringLiteral("/d/"), name, {}, 10, 1000 };
    };
    const TArchiveChecks::Limits limits { 4000, 1500 };
    // Taken once, so that the exact moment of the last night can be computed again for the
    // comparison below, milliseconds included.
    const QDateTime start = QDateTime::currentDateTime();
    QString error;
    // A line cut short by a crash is no result, and does not survive the rewrite.
    QVERIFY(StateFolder::make(&error));
    QVERIFY(Platform::appendLine(TArchiveChecks::fileName(), "{\"archive\":\"cut", &error) > 0);
    // A year of nights: each a new archive checked, and the same two kept ones again.
    for (int night = 1; night <= 365; ++night) {
        const QDateTime when = start.addDays(night);
        for (const QString &name :
            { QStringLiteral("night%1").arg(night), QStringLiteral("kept1"), QStringLiteral("kept2") }) {
            // Odd nights record a failure with the night's number as the problem, so night 365
            // must read back as not ok with "365".
            QVERIFY2(TArchiveChecks::record(
                         archive(name), { when, night % 2 == 0, QString::number(night), 3 }, &error, limits),
                qPrintable(error));
            // Checked after each record, not just at the end, so the file may not outgrow the
            // limit even between rewrites.
            QVERIFY(QFileInfo(TArchiveChecks::fileName()).size() <= limits.maxBytes);
        }
    }
    const TArchiveChecks checks = TArchiveChecks::read();
    for (const QString &name : { QStringLiteral("kept1"), QStringLiteral("kept2"), QStringLiteral("night365") }) {
        const std::optional<TArchiveCheckResult> last = checks.resultOf(archive(name));
        QVERIFY2(last, qPrintable(name));
        QCOMPARE(last->checked, start.addDays(365));
        QCOMPARE(last->problem, QStringLiteral("365"));
        QVERIFY(!last->ok);
    }
    // The archives checked longest ago went first once the results outgrew their room.
    QVERIFY(!checks.resultOf(archive(QStringLiteral("night1"))));
    // The raw file is searched because a leftover fragment would not show up through resultOf.
    QFile file(TArchiveChecks::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("\"cut"));
    qunsetenv("XDG_STATE_HOME");
}

void TestArchiveReading::restoreStopsWhenCancelled()
{
    QTemporaryDir work;
    for (int i = 0; i < 8; ++i)
        writeFile(work.filePath(QStringLiteral("source/file%1.bin").arg(i)), QByteArray(300000, char('a' + i)));
    const QString archivePath = work.filePath(QStringLiteral("set.zip"));
    QVERIFY(zipFolder(work.filePath(QStringLiteral("source")), archivePath));
    QFile archive(archivePath);
    QVERIFY(archive.open(QIODevice::ReadOnly));
    const QString target = work.filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(target));

    // Cancelled from the progress report once the first file's data is on its way.
    std::atomic_bool cancel = false;
    qint64 total = 0;
    const ArchiveRestore::TSummary summary = ArchiveRestore::restore(
        { archive.handle(), target, {} },
        [&](qint64, qint64 all) {
            // The total counts the files' unpacked size, 8 times 300000 or 2400000 bytes, and not
            // the size of the zip.
            total = all;
            cancel = true;
        },
        &cancel);
    QCOMPARE(total, 8 * 300000);
    QVERIFY(summary.cancelled);
    QVERIFY(!summary.succeeded());
    QVERIFY(summary.lines().contains(QStringLiteral("cancelled: nothing more was written")));
    // Only what was under way when it was cancelled, and that one named.
    QCOMPARE(summary.refused.size(), 1);
    // Either outcome is accepted for the file under way: it may be there or not, but no second one
    // may follow.
    QVERIFY(QDir(target).entryList(QDir::Files).size() <= 1);
}

void TestArchiveReading::checkFindsAChangedByte()
{
    QTemporaryDir work;
    writeFile(work.filePath(QStringLiteral("source/a.txt")), "alpha, stored as it is");
    writeFile(work.filePath(QStringLiteral("source/b.txt")), QByteArray(100000, 'b'));
    const QString archivePath = work.filePath(QStringLiteral("set.zip"));
    QVERIFY(zipFolder(work.filePath(QStringLiteral("source")), archivePath));
    QFile archive(archivePath);
    // Opened for writing too, since the same file is damaged in place further down.
    QVERIFY(archive.open(QIODevice::ReadWrite));
    qint64 lastDone = 0;
    ArchiveReading::TCheck check = ArchiveReading::check(archive.handle(), [&](qint64 done, qint64 total) {
        QVERIFY(done >= lastDone && done <= total);
        lastDone = done;
    });
    QVERIFY2(check.ok, qPrintable(check.problem));
    QCOMPARE(check.entries, 2);
    // Progress here is measured in bytes of the archive itself, so a full check ends exactly at
    // its size.
    QCOMPARE(lastDone, archive.size());

    // libarchive read through the same descriptor: back to the start.
    QVERIFY(archive.seek(0));
    QByteArray data = archive.readAll();
    // The text can be found only because zip stored it uncompressed; a position above zero is
    // expected as the entry's header comes first.
    const qsizetype at = data.indexOf("alpha, stored");
    QVERIFY(at > 0);
    // Swapping one letter for another keeps all lengths and offsets valid, which leaves the
    // checksum as the thing that reveals the change.
    data[at] = 'A';
    // Reading left the position at the end, where writing would append a second copy instead of
    // overwriting.
    archive.seek(0);
    archive.write(data);
    // The check reads through the descriptor and would miss data still held in QFile's buffer.
    archive.flush();
    check = ArchiveReading::check(archive.handle());
    QVERIFY(!check.ok);
    QVERIFY2(check.problem.startsWith(QStringLiteral("a.txt: ")) && check.problem.contains(QStringLiteral("CRC")),
        qPrintable(check.problem));
}

QTEST_GUILESS_MAIN(TestArchiveReading)
#include "tst_archivereading.moc"
