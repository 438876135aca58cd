// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/OneLineText.h"
#include "core/common/RandomKey.h"
#include "core/common/StateFolder.h"
#include "core/common/TimeText.h"

#include <QThread>
#include <QtTest>

// Exercises the shared text helpers with Qt Test: random letter keys, stamps and durations, the
// private state folder and one-line escaping. A slot ending in _data fills a table, and its
// namesake then runs once per row. The key generator keeps its state between calls, so tests that
// expect particular keys seed it first. The state folder test replaces HOME and XDG_STATE_HOME for
// the rest of the process.
class TestCommonText : public QObject
{
    Q_OBJECT

private slots:
    void randomKeyUsesOnlyLettersAndAllOfThem();
    void randomKeyIsReproducibleFromItsSeed();
    void archiveStamp_data();
    void archiveStamp();
    void timeOfDayUsesTwoDigitsAndOneSeparator();
    void durationText_data();
    void durationText();
    void clockSeedDiffersFromMillisecondToMillisecond();
    void stateFolderFollowsXdgAndIsPrivate();
    void oneLineTextShowsEveryCharacter_data();
    void oneLineTextShowsEveryCharacter();
};

void TestCommonText::randomKeyUsesOnlyLettersAndAllOfThem()
{
    // With a fixed seed the 500 * 20 letters are the same on each run, so the count of 52 cannot
    // fail now and then by chance.
    seedRandomKey(12345);
    QSet<QChar> seen;
    for (int i = 0; i < 500; ++i) {
        const QString key = RandomKey(20);
        QCOMPARE(key.size(), 20);
        for (QChar c : key) {
            QVERIFY2((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'), qPrintable(key));
            seen.insert(c);
        }
    }
    // 10,000 draws miss one of 52 letters with a probability far below 1e-80.
    QCOMPARE(seen.size(), 52);
    // A length of 0 is raised to 1, so even this request gives a non-empty key.
    QCOMPARE(RandomKey(0).size(), 1);
}

void TestCommonText::randomKeyIsReproducibleFromItsSeed()
{
    // Index 42 lies past the 26 lower-case letters: 42 - 26 = 16, and 16 places after A comes Q.
    // The check thus pins the order of the alphabet as well as the generator and its scaling.
    seedRandomKey(5489);
    // The first MT19937 output for seed 5489 is 3499211612: 3499211612 * 52 / 2^32 = 42.
    QCOMPARE(RandomKey(1), QStringLiteral("Q"));
    seedRandomKey(7);
    const QString first = RandomKey(20);
    seedRandomKey(7);
    QCOMPARE(RandomKey(20), first);
    // Without a new seed the generator goes on from where it stood, so the next key differs.
    QVERIFY(RandomKey(20) != first);
}

void TestCommonText::archiveStamp_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("stamp");
    // Fields are padded with zeros, the milliseconds to three digits: 42 becomes "042".
    QTest::newRow("worked example") << QDateTime(QDate(2012, 3, 9), QTime(14, 7, 5, 42))
                                    << QStringLiteral("09.03.2012-(14-07-05.042)");
    QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0, 0))
                              << QStringLiteral("31.12.2026-(00-00-00.000)");
    QTest::newRow("last millisecond") << QDateTime(QDate(1999, 1, 1), QTime(23, 59, 59, 999))
                                      << QStringLiteral("01.01.1999-(23-59-59.999)");
}

void TestCommonText::archiveStamp()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, stamp);
    QCOMPARE(TimeText::archiveStamp(moment), stamp);
}

void TestCommonText::timeOfDayUsesTwoDigitsAndOneSeparator()
{
    // The separator is asked for, not assumed to be a colon, so the expected texts hold for
    // whatever TimeText uses.
    const QString separator = TimeText::timeSeparator();
    QVERIFY(!separator.isEmpty());
    QCOMPARE(TimeText::timeOfDay(QTime(7, 5, 3)),
        QStringLiteral("07") + separator + QStringLiteral("05") + separator + QStringLiteral("03"));
    QCOMPARE(TimeText::timeOfDay(QTime(23, 59, 59)),
        QStringLiteral("23") + separator + QStringLiteral("59") + separator + QStringLiteral("59"));
}

void TestCommonText::durationText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("minutes and seconds") << qint64(125) << "00:02:05";
    // 90061 = 25 * 3600 + 1 * 60 + 1. Hours do not wrap at 24, and the next row shows them growing
    // to three digits.
    QTest::newRow("a day and more") << qint64(90061) << "25:01:01";
    QTest::newRow("hundreds of hours") << qint64(360000) << "100:00:00";
    QTest::newRow("negative counts as zero") << qint64(-5) << "00:00:00";
}

void TestCommonText::durationText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, shown);
    // The table is written with colons; replace() changes the fetched local copy to the separator
    // in use.
    QCOMPARE(TimeText::durationText(seconds), shown.replace(u':', TimeText::timeSeparator()));
}

void TestCommonText::clockSeedDiffersFromMillisecondToMillisecond()
{
    seedRandomKeyFromClock();
    const QString first = RandomKey(20);
    // The pause puts the two clock readings into different milliseconds, and with them the two
    // seeds.
    QThread::msleep(3);
    seedRandomKeyFromClock();
    QVERIFY(RandomKey(20) != first);
}

void TestCommonText::stateFolderFollowsXdgAndIsPrivate()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    qputenv("HOME", home.path().toLocal8Bit());
    // A relative value is not an XDG base folder: the default under the home folder holds.
    qputenv("XDG_STATE_HOME", "relative/state");
    QCOMPARE(StateFolder::path(), home.path() + QStringLiteral("/.local/state/Corvalent/"));
    // The value ends in a slash, yet the expected path has no doubled one.
    qputenv("XDG_STATE_HOME", QString(home.path() + QStringLiteral("/st/")).toLocal8Bit());
    QCOMPARE(StateFolder::path(), home.path() + QStringLiteral("/st/Corvalent/"));
    QString error;
    QVERIFY2(StateFolder::make(&error), qPrintable(error));
    // The two checks together pin mode 0700: the owner has read, write and enter, and the mask
    // over the six group and other bits leaves nothing.
    const QFile::Permissions mode = QFileInfo(StateFolder::path()).permissions();
    QVERIFY(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QCOMPARE(mode
            & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther),
        QFile::Permissions());
    // A file where the folder should be is an error, not a success.
    qputenv("XDG_STATE_HOME", QString(home.path() + QStringLiteral("/blocked")).toLocal8Bit());
    QFile blocker(home.path() + QStringLiteral("/blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!StateFolder::make(&error));
    QVERIFY(error.contains(StateFolder::path()));
}

void TestCommonText::oneLineTextShowsEveryCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // Backslashes are not doubled, so a typed "\n" and a real line break look alike in the result:
    // it is for showing, not for reading back.
    QTest::newRow("plain, blanks and backslashes kept") << "a b\\c ä"
                                                        << "a b\\c ä";
    QTest::newRow("line breaks and tabs") << "a\nb\r\nc\td"
                                          << "a\\nb\\r\\nc\\td";
    QTest::newRow("escape, bell, DEL") << "\x1b[2J\x07\x7f"
                                       << "\\x1b[2J\\x07\\x7f";
    // Built from a code unit, because the lone byte 0x9b is not valid UTF-8 and would not decode
    // to this character.
    QTest::newRow("C1 control") << QString(QChar(0x9b)) + u'm' << "\\x9bm";
    QTest::newRow("line and paragraph separators") << QString(QChar(0x2028)) + QChar(0x2029) << "\\u{2028}\\u{2029}";
    // A NUL inside a C string literal would end the text early, so this one is built from a QChar
    // too.
    QTest::newRow("nul") << QString(QChar(0)) << "\\x00";
}

void TestCommonText::oneLineTextShowsEveryCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(oneLineText(text), line);
}

QTEST_GUILESS_MAIN(TestCommonText)
#include "tst_commontext.moc"
