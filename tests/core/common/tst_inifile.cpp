// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/IniFile.h"

#include <QBuffer>
#include <QtTest>

namespace {

// Read as the program reads a file.
IniFile iniOf(const QByteArray &bytes)
{
    // The folder is deleted when this function returns, so the IniFile handed back has to hold its
    // content in memory.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("test.ini")));
    // QVERIFY cannot be used here: on failure it returns without a value, which a function with a
    // result does not allow. qFatal ends the whole run instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file");
    // Closing flushes QFile's buffer. Without it readFile, which opens the file by name, could
    // find it empty or cut short.
    file.close();
    IniFile ini;
    QString error;
    if (!IniFile::readFile(file.fileName(), ini, &error))
        qFatal("%s", qPrintable(error));
    return ini;
}

// What the program writes to a file.
QByteArray bytesOf(const IniFile &ini)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!ini.writeTo(buffer))
        qFatal("cannot write to a buffer");
    return buffer.data();
}

// Lists the headers in stored order and spelling, repeated ones included, so that tests can check
// order and duplicates, which lookups by name do not show.
QStringList sectionNames(const IniFile &ini)
{
    QStringList names;
    for (qsizetype i = 0; i < ini.sectionCount(); ++i)
        names << ini.sectionName(i).toString();
    return names;
}

} // namespace

// Pins the INI dialect from both sides: iniOf parses bytes through a real file, bytesOf gives the
// exact bytes that would be written. Lookups ignore case and take the first match, while spelling
// and order are kept for writing. Byte comparisons therefore also fix the CRLF line ends and the
// blank line between sections.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void readsStrings_data();
    void readsStrings();
    void readsIntegers_data();
    void readsIntegers();
    void lineEndsAndBlankLines();
    void firstOccurrenceWins();
    void commentsSurviveOnlyBeforeFirstSection();
    void writesSectionsInOrderOfFirstAppearance();
    void lineBreaksInValuesCannotForgeEntries();
    void rewritesSettingsFileWithErasedSection();
    void writeAndReadErrorsAreReported();
};

void TestIniFile::readsStrings_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QByteArray("k=value") << QStringLiteral("value");
    QTest::newRow("double quotes removed") << QByteArray("k=\"D:\\Backup\"") << QStringLiteral("D:\\Backup");
    QTest::newRow("single quotes removed") << QByteArray("k='x y'") << QStringLiteral("x y");
    // The value starts with a quote but ends with "|", so nothing is stripped. Lists of quoted
    // paths joined by "|" depend on this, since losing the first quote would break their first
    // entry.
    QTest::newRow("quotes kept when value ends otherwise")
        << QByteArray("k=\"C:\\a\"|\"C:\\b\"|") << QStringLiteral("\"C:\\a\"|\"C:\\b\"|");
    QTest::newRow("mixed quotes kept") << QByteArray("k=\"x'") << QStringLiteral("\"x'");
    // The one character is both first and last; a pair needs two characters, so it stays.
    QTest::newRow("single quote character kept") << QByteArray("k=\"") << QStringLiteral("\"");
    QTest::newRow("two quotes give empty") << QByteArray("k=\"\"") << QString();
    QTest::newRow("blanks around key and value") << QByteArray("  k \t=  a b  ") << QStringLiteral("a b");
    QTest::newRow("only first equals splits") << QByteArray("k=a=b") << QStringLiteral("a=b");
    QTest::newRow("utf8") << QByteArray("k=Z\xc3\xa1lohy \xc4\x8d") << QStringLiteral(u"Zálohy č");
    // 0xfc cannot occur in valid UTF-8, so the text is taken as Latin-1, where 0xfc is "ü" and
    // 0xa7 is "§".
    QTest::newRow("not utf8: latin1") << QByteArray("k=M\xfcller \xa7 1") << QStringLiteral(u"Müller § 1");
    QTest::newRow("key case folded") << QByteArray("K=upper") << QStringLiteral("upper");
}

void TestIniFile::readsStrings()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, value);
    // The header is written "Sec" and looked up as "sec", so each row also depends on section
    // names ignoring case.
    const IniFile ini = iniOf("[Sec]\r\n" + line + "\r\n");
    QCOMPARE(ini.readString(QStringLiteral("sec"), QStringLiteral("k"), QStringLiteral("default")), value);
}

void TestIniFile::readsIntegers_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("n=42") << 42;
    QTest::newRow("negative") << QByteArray("n=-7") << -7;
    QTest::newRow("plus sign") << QByteArray("n=+7") << 7;
    QTest::newRow("not a number") << QByteArray("n=abc") << 99;
    // The whole value has to be a number; there is no partial result of 12. The 99 expected here
    // is the default passed by the test.
    QTest::newRow("trailing text") << QByteArray("n=12abc") << 99;
    QTest::newRow("empty") << QByteArray("n=") << 99;
    // 99999999999 exceeds the int maximum of 2147483647 and gives the default, neither a wrapped
    // nor a clamped number.
    QTest::newRow("too large") << QByteArray("n=99999999999") << 99;
    QTest::newRow("missing key") << QByteArray("m=1") << 99;
    // Quotes are stripped before the conversion, as for strings.
    QTest::newRow("quoted") << QByteArray("n=\"5\"") << 5;
}

void TestIniFile::readsIntegers()
{
    QFETCH(QByteArray, line);
    QFETCH(int, value);
    const IniFile ini = iniOf("[S]\n" + line + "\n");
    QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("n"), 99), value);
}

void TestIniFile::lineEndsAndBlankLines()
{
    // Mixes CR, LF and CRLF line ends, blank lines, a header with blanks around it and a last
    // header without a line end. The line without "=" is no entry, which is why B counts one key.
    const IniFile ini = iniOf("[A]\ra=1\n\n\r\n  [B]  \r\nb=2\r\n   \nnoequals\n[C]");
    QCOMPARE(sectionNames(ini), QStringList({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));
    QCOMPARE(ini.readInteger(QStringLiteral("A"), QStringLiteral("a"), 0), 1);
    QCOMPARE(ini.readInteger(QStringLiteral("b"), QStringLiteral("B"), 0), 2);
    QCOMPARE(ini.keyCount(QStringLiteral("B")), 1);
    QCOMPARE(ini.keyCount(QStringLiteral("C")), 0);
    QVERIFY(sectionNames(ini).contains(QStringLiteral("c"), Qt::CaseInsensitive));
    QVERIFY(!sectionNames(ini).contains(QStringLiteral("D"), Qt::CaseInsensitive));
    QCOMPARE(ini.readString(QStringLiteral("D"), QStringLiteral("x"), QStringLiteral("dflt")), QStringLiteral("dflt"));
}

void TestIniFile::firstOccurrenceWins()
{
    IniFile ini = iniOf("[S]\nk=first\nK=second\n[s]\nk=third\nother=1\n");
    QCOMPARE(sectionNames(ini), QStringList({ QStringLiteral("S"), QStringLiteral("s") }));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("first"));
    // The second header differs only in case. Lookup stops at the first matching section and does
    // not merge the two, so "other" in the later one is not found.
    QCOMPARE(
        ini.readString(QStringLiteral("s"), QStringLiteral("other"), QStringLiteral("none")), QStringLiteral("none"));
    // Writing changes the same entry that reading finds, the first one. The duplicates behind it
    // stay as they were, as the bytes below show.
    ini.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("new"));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("new"));
    QCOMPARE(bytesOf(ini), QByteArray("[S]\r\nk=new\r\nK=second\r\n\r\n[s]\r\nk=third\r\nother=1\r\n"));
}

void TestIniFile::commentsSurviveOnlyBeforeFirstSection()
{
    // Kept comments lose their leading blanks. The stray line, which is no comment, is dropped
    // even though it stands before the first section.
    IniFile ini = iniOf("; kept\n  ;also kept\nstray line\n[A]\n; dropped\na=1\n");
    QCOMPARE(ini.leadingComments(), QStringList({ QStringLiteral("; kept"), QStringLiteral(";also kept") }));
    QCOMPARE(ini.readString(QStringLiteral("A"), QStringLiteral("; dropped"), QStringLiteral("none")),
        QStringLiteral("none"));

    // A rewrite keeps just those comments of the old file, even behind an endless section.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile old(dir.filePath(QStringLiteral("old.ini")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The comments end with different line ends, and 1 << 20 bytes of "x" without a break follow
    // the header. None of that may reach the result, which has comments but no sections.
    old.write("; kept\r\n  ;also kept\rstray line\n [A] \n; dropped\n" + QByteArray(1 << 20, 'x') + "\n");
    old.close();
    IniFile rewrite = IniFile::leadingCommentsOf(old.fileName());
    QCOMPARE(rewrite.leadingComments(), QStringList({ QStringLiteral("; kept"), QStringLiteral(";also kept") }));
    QVERIFY(sectionNames(rewrite).isEmpty());
    rewrite.writeString(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2"));
    QCOMPARE(bytesOf(rewrite), QByteArray("; kept\r\n;also kept\r\n[B]\r\nb=2\r\n"));
    // A missing file gives an empty result, so a first save needs no special case.
    QVERIFY(IniFile::leadingCommentsOf(dir.filePath(QStringLiteral("missing.ini"))).leadingComments().isEmpty());
}

void TestIniFile::writesSectionsInOrderOfFirstAppearance()
{
    IniFile ini;
    ini.writeString(QStringLiteral("General"), QStringLiteral("A"), QStringLiteral(" spaced value "));
    ini.writeInteger(QStringLiteral("Second"), QStringLiteral("n"), -3);
    ini.writeString(QStringLiteral("general"), QStringLiteral("B"), QStringLiteral("x"));
    // Section and key match "General" and "A" despite their case, so the value is replaced in
    // place and the first spellings stay. The spaced value written first thus never reaches the
    // output.
    ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("a"), QStringLiteral("replaced"));
    QCOMPARE(bytesOf(ini), QByteArray("[General]\r\nA=replaced\r\nB=x\r\n\r\n[Second]\r\nn=-3\r\n"));
    QCOMPARE(bytesOf(IniFile()), QByteArray());
}

void TestIniFile::lineBreaksInValuesCannotForgeEntries()
{
    IniFile ini;
    // Each CR and each LF becomes one blank, so "\r\n" leaves two. Written raw, "[2]" would stand
    // on a line of its own and be read back as a section.
    ini.writeString(
        QStringLiteral("1"), QStringLiteral("ItemsToPack"), QStringLiteral("\"/home/u/evil\n[2]\r\nCaption=Forged\"|"));
    ini.writeString(QStringLiteral("1"), QStringLiteral("NodeType"), QStringLiteral("1"));
    const IniFile back = iniOf(bytesOf(ini));
    QCOMPARE(sectionNames(back), QStringList { QStringLiteral("1") });
    QCOMPARE(back.readString(QStringLiteral("1"), QStringLiteral("ItemsToPack"), {}),
        QStringLiteral("\"/home/u/evil [2]  Caption=Forged\"|"));
    QCOMPARE(back.readInteger(QStringLiteral("1"), QStringLiteral("NodeType"), 0), 1);
}

void TestIniFile::rewritesSettingsFileWithErasedSection()
{
    // The settings file erases its file list and writes it anew: from then on it follows "General".
    IniFile ini = iniOf("[LastFilesOpened]\r\n1=/a.zal\r\n2=/b.zal\r\n\r\n[General]\r\nActivePage=/b.zal\r\n");
    QCOMPARE(ini.keyCount(QStringLiteral("lastfilesopened")), 2);
    // Erasing removes the header along with its keys; the later write therefore has to create the
    // section, and new sections go to the end.
    ini.eraseSection(QStringLiteral("LastFilesOpened"));
    QCOMPARE(sectionNames(ini), QStringList { QStringLiteral("General") });
    // An empty value keeps its key, written as "ActivePage=", and does not remove it.
    ini.writeString(QStringLiteral("General"), QStringLiteral("ActivePage"), QStringLiteral(""));
    ini.writeString(QStringLiteral("LastFilesOpened"), QStringLiteral("1"), QStringLiteral("/c.zal"));
    QCOMPARE(bytesOf(ini), QByteArray("[General]\r\nActivePage=\r\n\r\n[LastFilesOpened]\r\n1=/c.zal\r\n"));
}

void TestIniFile::writeAndReadErrorsAreReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    IniFile ini;
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("old"));
    QString error;
    QVERIFY(ini.writeFile(path, &error));
    IniFile reread;
    QVERIFY(IniFile::readFile(path, reread, &error));
    QCOMPARE(reread.readString(QStringLiteral("S"), QStringLiteral("k"), {}), QStringLiteral("old"));

    // A path below a regular file cannot be written, not even by root.
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("new"));
    QVERIFY(!ini.writeFile(path + QStringLiteral("/below"), &error));
    QVERIFY(!error.isEmpty());
    // The error still holds the text of the failed write, so looking for this file's name shows
    // that readFile set its own message.
    QVERIFY(!IniFile::readFile(dir.filePath(QStringLiteral("missing.ini")), reread, &error));
    QVERIFY(error.contains(QStringLiteral("missing.ini")));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
