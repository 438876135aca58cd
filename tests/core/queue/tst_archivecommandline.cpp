// SPDX-License-Identifier: GPL-3.0-or-later
#include "JobRecord.h"
#include "core/common/TimeText.h"
#include "core/queue/ArchiveCommandLine.h"
#include "core/queue/TQueueModel.h"

#include <QtTest>

namespace {

// Fixes the caption to "Docs", so the archive names expected below begin with "Docs_" and the rows
// differ just in destination, items and exclusions.
TJobNodeData job(const QString &destination, const QString &items, const QString &exclusions)
{
    return jobRecord(QStringLiteral("Docs"), destination, items, exclusions);
}

// A fixed moment makes the archive name predictable: it has to come out as
// "09.03.2012-(14-07-05.042)", with one-digit days and months padded to two places and the
// milliseconds to three.
const QDateTime QueuedAt(QDate(2012, 3, 9), QTime(14, 7, 5, 42));

} // namespace

// Checks how a job's text becomes zip's argument list, when a destination counts as usable, and
// how a run's duration is shown. Qt Test runs a slot once for each row of the slot of the same
// name ending in "_data". The command line tests work on text alone, while the destination tests
// build a fresh temporary folder per run, so no row depends on what another left on disk.
class TestArchiveCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void composedLine_data();
    void composedLine();
    void hostileTextNeverReachesZipAsAnOption_data();
    void hostileTextNeverReachesZipAsAnOption();
    void onlyTheUsabilityTestCreatesTheDestination();
    void destinationUsability_data();
    void destinationUsability();
    void testFilesOfOthersBlockNothing();
    void processingTime_data();
    void processingTime();
};

// An empty "destination" column stands for "no override": the test then takes the job's own
// destination. The "arguments" column is the complete list, so a missing, extra or moved argument
// fails the row.
void TestArchiveCommandLine::composedLine_data()
{
    QTest::addColumn<TJobNodeData>("job");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("arguments");
    // Items are stored as quoted texts, each closed by "|". The closing "|" of the last one must
    // not yield an empty third item, hence just "/data" and "/mail" in the expected lists.
    const TJobNodeData docs
        = job(QStringLiteral("/backup"), QStringLiteral("\"/data\"|\"/mail\"|"), QStringLiteral("*.tmp"));
    // "/backup" has no closing slash, so one is added before the archive name. The "--" stands
    // between the patterns of -x and the items; without it the items would be read as further
    // patterns.
    QTest::newRow("own destination") << docs << QString()
                                     << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"),
                                            QStringLiteral("-dc"), QStringLiteral("-dd"), QStringLiteral("-ds"),
                                            QStringLiteral("1m"),
                                            QStringLiteral("/backup/Docs_09.03.2012-(14-07-05.042).zip"),
                                            QStringLiteral("-x"), QStringLiteral("*.tmp"), QStringLiteral("--"),
                                            QStringLiteral("/data"), QStringLiteral("/mail") };
    // The override replaces "/backup" completely, and the slash it already ends with is not
    // doubled.
    QTest::newRow("override") << docs << QStringLiteral("/media/e/")
                              << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"),
                                     QStringLiteral("-dc"), QStringLiteral("-dd"), QStringLiteral("-ds"),
                                     QStringLiteral("1m"),
                                     QStringLiteral("/media/e/Docs_09.03.2012-(14-07-05.042).zip"),
                                     QStringLiteral("-x"), QStringLiteral("*.tmp"), QStringLiteral("--"),
                                     QStringLiteral("/data"), QStringLiteral("/mail") };
    // The quotes around the destination are dropped before the slash is added, which leads to the
    // same archive path as the row above.
    QTest::newRow("quoted destination without delimiter")
        << docs << QStringLiteral("\"/media/e\"")
        << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"), QStringLiteral("-dc"),
               QStringLiteral("-dd"), QStringLiteral("-ds"), QStringLiteral("1m"),
               QStringLiteral("/media/e/Docs_09.03.2012-(14-07-05.042).zip"), QStringLiteral("-x"),
               QStringLiteral("*.tmp"), QStringLiteral("--"), QStringLiteral("/data"), QStringLiteral("/mail") };
    // With no patterns the -x has to go as well, as it would otherwise stand there without a
    // value. The "--" then follows the archive name directly.
    QTest::newRow("no exclusions, no -x")
        << job(QStringLiteral("/b/"), QStringLiteral("\"/data\"|"), QString()) << QString()
        << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"), QStringLiteral("-dc"),
               QStringLiteral("-dd"), QStringLiteral("-ds"), QStringLiteral("1m"),
               QStringLiteral("/b/Docs_09.03.2012-(14-07-05.042).zip"), QStringLiteral("--"), QStringLiteral("/data") };
    // Blanks and line breaks alone hold no pattern, so the result equals that of an empty text.
    QTest::newRow("blank exclusions, no -x")
        << job(QStringLiteral("/b/"), QStringLiteral("\"/data\"|"), QStringLiteral(" \r\n ")) << QString()
        << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"), QStringLiteral("-dc"),
               QStringLiteral("-dd"), QStringLiteral("-ds"), QStringLiteral("1m"),
               QStringLiteral("/b/Docs_09.03.2012-(14-07-05.042).zip"), QStringLiteral("--"), QStringLiteral("/data") };
    // Outside quotes a blank or a line break separates items just as "|" does: "/a b" gives "/a"
    // and "b", while "/c d" in quotes stays whole. Among exclusions "|" is an ordinary character,
    // so "a|b" remains one pattern.
    QTest::newRow("unquoted items and line breaks as blanks")
        << job(QStringLiteral("/b"), QStringLiteral("/a b|\"/c d\"\r\n/e|"), QStringLiteral("\"My Docs/*\" *.o\r\na|b"))
        << QString()
        << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"), QStringLiteral("-dc"),
               QStringLiteral("-dd"), QStringLiteral("-ds"), QStringLiteral("1m"),
               QStringLiteral("/b/Docs_09.03.2012-(14-07-05.042).zip"), QStringLiteral("-x"),
               QStringLiteral("My Docs/*"), QStringLiteral("*.o"), QStringLiteral("a|b"), QStringLiteral("--"),
               QStringLiteral("/a"), QStringLiteral("b"), QStringLiteral("/c d"), QStringLiteral("/e") };
    // The archive path precedes the "--", so a destination "-m" would put an argument with a
    // leading dash where zip still looks for options. The "./" in front keeps the same folder and
    // takes the dash off the start.
    QTest::newRow("relative destination read as an option")
        << job(QStringLiteral("-m"), QStringLiteral("x|"), QString()) << QString()
        << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"), QStringLiteral("-dc"),
               QStringLiteral("-dd"), QStringLiteral("-ds"), QStringLiteral("1m"),
               QStringLiteral("./-m/Docs_09.03.2012-(14-07-05.042).zip"), QStringLiteral("--"), QStringLiteral("x") };
    // Without the C++ escapes the stored text is "a\"b\\" in quotes. A backslash there keeps the
    // next character literal, so the item is a, quote, b, backslash.
    QTest::newRow("quote and backslash in an item")
        << job(QStringLiteral("/b"), QStringLiteral("\"a\\\"b\\\\\"|"), QString()) << QString()
        << QStringList { QStringLiteral("-r"), QStringLiteral("-y"), QStringLiteral("-db"), QStringLiteral("-dc"),
               QStringLiteral("-dd"), QStringLiteral("-ds"), QStringLiteral("1m"),
               QStringLiteral("/b/Docs_09.03.2012-(14-07-05.042).zip"), QStringLiteral("--"),
               QStringLiteral("a\"b\\") };
}

void TestArchiveCommandLine::composedLine()
{
    QFETCH(TJobNodeData, job);
    QFETCH(QString, destination);
    QFETCH(QStringList, arguments);
    // composeCommand gets a destination that is already prepared: unquoted and closed with a
    // slash. The choice between override and own destination is made here, before that step.
    const QString prepared = preparedDestinationText(destination.isEmpty() ? job.DestinationDirectory : destination);
    const TPackerCommand command = composeCommand(job, prepared, QueuedAt);
    // Comparing lists rather than one joined line also proves where each argument begins and ends,
    // which matters for names with blanks.
    QCOMPARE(command.arguments(), arguments);
    QVERIFY(command.refusal.isEmpty());
}

// An empty "refusal" means the command must be accepted. The items are expected in "literalItems"
// even for a refused command, because a bad pattern does not change how the items are split.
void TestArchiveCommandLine::hostileTextNeverReachesZipAsAnOption_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("exclusions");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("literalItems");
    // Items with a leading dash or "@" are not refused, as they stand behind the "--". The quotes
    // inside -TT="sh -c x" just hold the blanks together, so this is one item, and six come out in
    // all.
    QTest::newRow("options among items") << QStringLiteral("\"/a\" -TT=\"sh -c x\" -T|-m|@/etc/list|--|") << QString()
                                         << QString()
                                         << QStringList { QStringLiteral("/a"), QStringLiteral("-TT=sh -c x"),
                                                QStringLiteral("-T"), QStringLiteral("-m"),
                                                QStringLiteral("@/etc/list"), QStringLiteral("--") };
    // The quote before /x is never closed, so the last item runs to the end of the text and the
    // "|" in it turns into a blank: "/x " with a blank at its end.
    QTest::newRow("quote inside a quoted item")
        << QStringLiteral("\"/a\" -la -lf \"/x|") << QStringLiteral("*.o") << QString()
        << QStringList { QStringLiteral("/a"), QStringLiteral("-la"), QStringLiteral("-lf"), QStringLiteral("/x ") };
    // Patterns stand before the "--", where a leading dash still counts as an option. Unlike items
    // they cannot be shielded by their position, so the command is refused.
    QTest::newRow("pattern read as an option")
        << QStringLiteral("/a|") << QStringLiteral("*.o -m")
        << QStringLiteral("\"-m\" would be read by zip as an option") << QStringList { QStringLiteral("/a") };
    // A "--" among the patterns would end the options too early and turn "/etc" behind it into an
    // item to pack.
    QTest::newRow("-- as a pattern") << QStringLiteral("/a|") << QStringLiteral("*.o -- /etc")
                                     << QStringLiteral("\"--\" would be read by zip as an option")
                                     << QStringList { QStringLiteral("/a") };
    QTest::newRow("pattern read as a list file")
        << QStringLiteral("/a|") << QStringLiteral("@/etc/list")
        << QStringLiteral("\"@/etc/list\" would be read by zip as a list of names")
        << QStringList { QStringLiteral("/a") };
    // A pair of quotes with nothing between them is a pattern of its own, not a gap between
    // patterns, and is refused as such.
    QTest::newRow("empty pattern") << QStringLiteral("/a|") << QStringLiteral("*.o \"\"")
                                   << QStringLiteral("an empty exclusion pattern")
                                   << QStringList { QStringLiteral("/a") };
    // The escaped quote does not close the pattern, so x" -m is a single pattern that begins with
    // "x". Splitting it at that quote would set a "-m" free.
    QTest::newRow("quote in a pattern") << QStringLiteral("/a|") << QStringLiteral("\"x\\\" -m\"") << QString()
                                        << QStringList { QStringLiteral("/a") };
}

void TestArchiveCommandLine::hostileTextNeverReachesZipAsAnOption()
{
    QFETCH(QString, items);
    QFETCH(QString, exclusions);
    QFETCH(QString, refusal);
    QFETCH(QStringList, literalItems);
    // The destination is passed in its prepared form, "/b/", since just items and exclusions are
    // under test.
    const TPackerCommand command
        = composeCommand(job(QStringLiteral("/b"), items, exclusions), QStringLiteral("/b/"), QueuedAt);
    QCOMPARE(command.refusal, refusal);
    QCOMPARE(command.items, literalItems);
    // The items come last, after a "--" that follows the archive name: zip takes them literally.
    const QStringList arguments = command.arguments();
    // Counted from the end, because "--" may also occur as a pattern or an item and a search could
    // hit the wrong one. Example: the first row has 15 arguments and 6 items, so 15 - 6 - 1 = 8,
    // right behind the archive at 7.
    const qsizetype end = arguments.size() - literalItems.size() - 1;
    QCOMPARE(arguments.mid(end + 1), literalItems);
    QCOMPARE(arguments[end], QStringLiteral("--"));
    QVERIFY(end > arguments.indexOf(command.archive()));
}

// Composing a command must leave the disk alone; the missing folders appear with the usability
// check, and just those of the destination in use.
void TestArchiveCommandLine::onlyTheUsabilityTestCreatesTheDestination()
{
    QTemporaryDir root;
    const QString own = root.filePath(QStringLiteral("own/a b/ä"));
    const QString override = root.filePath(QStringLiteral("drive/x/y"));
    const TJobNodeData data = job(own, QStringLiteral("/a|"), QString());
    // No time is passed here, so the stamp in the archive name is unknown and the check below
    // stops at "/Docs_".
    const TPackerCommand command = BuildCommandLine(data, preparedDestinationText(override));
    QVERIFY(command.archive().startsWith(override + QStringLiteral("/Docs_")));
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("drive"))));
    QVERIFY(IsDestinationUsable(override));
    QVERIFY(QFileInfo(override).isDir());
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("own"))));
}

// The "relative" column is set below the temporary folder by the test. A link that leads nowhere
// is not usable although no file is found behind it: its name is taken, so no folder can be made
// there.
void TestArchiveCommandLine::destinationUsability_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("usable");
    QTest::newRow("existing") << QStringLiteral("dir") << true;
    QTest::newRow("missing, created") << QStringLiteral("new/deeper/") << true;
    QTest::newRow("quoted") << QStringLiteral("\"dir\"") << true;
    QTest::newRow("parent is a file") << QStringLiteral("file/sub") << false;
    QTest::newRow("a file") << QStringLiteral("file") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("a link leading nowhere") << QStringLiteral("link") << false;
    QTest::newRow("below a link leading nowhere") << QStringLiteral("link/sub") << false;
}

void TestArchiveCommandLine::destinationUsability()
{
    QFETCH(QString, relative);
    QFETCH(bool, usable);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("dir")));
    QFile file(root.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(QStringLiteral("link"))));
    // An empty text has to stay empty, as filePath would turn it into the temporary folder itself,
    // which is usable. For a quoted name the root goes behind the opening quote, so the quotes
    // enclose the whole path.
    const QString directory = relative.isEmpty() ? QString()
        : relative.startsWith(u'"')              ? u'"' + root.path() + u'/' + relative.mid(1)
                                                 : root.filePath(relative);
    // A dry run looks without creating anything and comes to the queue's answer.
    const QString looked = destinationProblem(directory, DestinationCheck::LookOnly);
    // The look must come before IsDestinationUsable, which creates "new/deeper". QDir::System is
    // needed for the list to show the link that leads nowhere.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList({ QStringLiteral("dir"), QStringLiteral("file"), QStringLiteral("link") }));
    QCOMPARE(IsDestinationUsable(directory), usable);
    QCOMPARE(looked, destinationProblem(directory));
    // The test file never stays behind.
    QCOMPARE(QDir(root.filePath(QStringLiteral("dir"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The text may still carry quotes, which QFileInfo would take as part of the name, so it is
    // prepared first.
    if (usable)
        QVERIFY(QFileInfo(preparedDestinationText(directory)).isDir());
}

// A file that already stands in the destination must neither be overwritten by the check nor make
// it fail.
void TestArchiveCommandLine::testFilesOfOthersBlockNothing()
{
    QTemporaryDir root;
    QFile planted(root.filePath(QStringLiteral("chk.tmp")));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write("keep");
    planted.close();
    // Repeating the check in one folder shows that its result does not depend on earlier checks,
    // and any file left by one of them would show in the listing at the end.
    for (int i = 0; i < 200; ++i)
        QVERIFY(IsDestinationUsable(root.path()));
    QVERIFY(planted.open(QIODevice::ReadOnly));
    QCOMPARE(planted.readAll(), QByteArray("keep"));
    // Nothing of ours stays behind.
    QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("chk.tmp") });
}

void TestArchiveCommandLine::processingTime_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("shown");
    const QDate day(2024, 5, 6);
    QTest::newRow("minutes") << QDateTime(day, QTime(10, 15, 30)) << QDateTime(day, QTime(10, 17, 5))
                             << QStringLiteral("00:01:35");
    // The milliseconds are dropped from both times before subtracting: 10:15:30 to 10:17:05 is 95
    // seconds. The exact span of 94.2 seconds would show as 00:01:34 and not fit the two times on
    // display.
    QTest::newRow("whole seconds as shown") << QDateTime(day, QTime(10, 15, 30, 900))
                                            << QDateTime(day, QTime(10, 17, 5, 100)) << QStringLiteral("00:01:35");
    QTest::newRow("across midnight") << QDateTime(day, QTime(23, 59, 50)) << QDateTime(day.addDays(1), QTime(0, 0, 10))
                                     << QStringLiteral("00:00:20");
    // One day and 2:03:04 become 26 hours; the hours are not wrapped at 24.
    QTest::newRow("more than a day") << QDateTime(day, QTime(8, 0, 0)) << QDateTime(day.addDays(1), QTime(10, 3, 4))
                                     << QStringLiteral("26:03:04");
    // An end before the start gives zero, not a negative time.
    QTest::newRow("clock set back") << QDateTime(day, QTime(8, 0, 0)) << QDateTime(day, QTime(7, 0, 0))
                                    << QStringLiteral("00:00:00");
}

void TestArchiveCommandLine::processingTime()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, shown);
    // The rows are written with ":", while the separator shown comes from TimeText, so the
    // expected text is adapted before comparing.
    QCOMPARE(TQueueModel::ProcessingTime(start, end), QString(shown).replace(u':', TimeText::timeSeparator()));
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestArchiveCommandLine)
#include "tst_archivecommandline.moc"
