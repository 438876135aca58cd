#include "core/engine/CommandLineText.h"
#include "core/engine/PackingProgram.h"

#include <QRandomGenerator>
#include <QtTest>

class TestCommandLineText : public QObject
{
    Q_OBJECT

private slots:
    void splitFollowsTheCRuntime_data();
    void splitFollowsTheCRuntime();
    void quoteReadsBackAsOneArgument_data();
    void quoteReadsBackAsOneArgument();
    void quoteReadsBackRandomText();
    void prepareRefusesWhatZipWouldReadAsOptions_data();
    void prepareRefusesWhatZipWouldReadAsOptions();
    void prepareStartsTheProgramDirectorysZip();
    void environmentHasNoZipOptions();
};

void TestCommandLineText::splitFollowsTheCRuntime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("blanks only") << QStringLiteral(" \t ") << QStringList();
    QTest::newRow("blanks and tabs separate") << QStringLiteral("p  a\tb ") << QStringList { "p", "a", "b" };
    QTest::newRow("line breaks do not separate") << QStringLiteral("p a\r\nb") << QStringList { "p", "a\r\nb" };
    QTest::newRow("quotes group and vanish") << QStringLiteral("p \"a b\"c \"\"") << QStringList { "p", "a bc", "" };
    QTest::newRow("backslashes literal") << QStringLiteral("p C:\\a\\b\\ d") << QStringList { "p", "C:\\a\\b\\", "d" };
    QTest::newRow("2n backslashes and a quote") << QStringLiteral("p a\\\\\"b c\"") << QStringList { "p", "a\\b c" };
    QTest::newRow("2n+1 backslashes and a quote")
        << QStringLiteral("p a\\\\\\\"b c") << QStringList { "p", "a\\\"b", "c" };
    QTest::newRow("double quote inside quotes") << QStringLiteral("p \"a\"\"b\" c") << QStringList { "p", "a\"b", "c" };
    QTest::newRow("unclosed quote runs to the end") << QStringLiteral("p \"a b") << QStringList { "p", "a b" };
    QTest::newRow("program name knows no backslash rule")
        << QStringLiteral("\"C:\\x y\\\"z a") << QStringList { "C:\\x y\\z", "a" };
    QTest::newRow("hostile item splits") << QStringLiteral("p \"C:\\a\" -TT=x \"b\"")
                                         << QStringList { "p", "C:\\a", "-TT=x", "b" };
}

void TestCommandLineText::splitFollowsTheCRuntime()
{
    QFETCH(QString, text);
    QFETCH(QStringList, arguments);
    QCOMPARE(CommandLineText::split(text), arguments);
}

void TestCommandLineText::quoteReadsBackAsOneArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << QStringLiteral("*.tmp") << QStringLiteral("*.tmp");
    QTest::newRow("empty") << QString() << QStringLiteral("\"\"");
    QTest::newRow("blank") << QStringLiteral("a b") << QStringLiteral("\"a b\"");
    QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("\"a\\\"b\"");
    QTest::newRow("backslash before quote") << QStringLiteral("a\\\"b") << QStringLiteral("\"a\\\\\\\"b\"");
    QTest::newRow("trailing backslash") << QStringLiteral("a b\\") << QStringLiteral("\"a b\\\\\"");
    QTest::newRow("inner backslash") << QStringLiteral("C:\\x y") << QStringLiteral("\"C:\\x y\"");
}

void TestCommandLineText::quoteReadsBackAsOneArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(CommandLineText::quote(argument), quoted);
    QCOMPARE(CommandLineText::split(QStringLiteral("p ") + quoted), QStringList({ "p", argument }));
    QCOMPARE(CommandLineText::splitArguments(CommandLineText::quote(argument, CommandLineText::Quoting::Always)),
        QStringList { argument });
}

void TestCommandLineText::quoteReadsBackRandomText()
{
    QRandomGenerator random(20121);
    const QString alphabet = QStringLiteral("ab \t\"\\-@|\r\nä");
    for (int round = 0; round < 2000; ++round) {
        QStringList arguments;
        for (int count = random.bounded(1, 5); count > 0; --count) {
            QString argument;
            for (int length = random.bounded(0, 8); length > 0; --length)
                argument += alphabet[random.bounded(int(alphabet.size()))];
            arguments << argument;
        }
        QStringList quoted;
        for (const QString &argument : arguments)
            quoted << CommandLineText::quote(argument);
        QCOMPARE(CommandLineText::splitArguments(quoted.join(u' ')), arguments);
    }
}

void TestCommandLineText::prepareRefusesWhatZipWouldReadAsOptions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("safe") << QStringLiteral("zip.exe -r -MM \"a.zip\" -x *.tmp b -- -m @x \"--\"") << QString();
    QTest::newRow("no patterns") << QStringLiteral("zip.exe -r a.zip -- x") << QString();
    QTest::newRow("empty") << QString() << QStringLiteral("the command line is empty");
    QTest::newRow("other program") << QStringLiteral("sh -c x")
                                   << QStringLiteral("only zip.exe is started, not \"sh\"");
    QTest::newRow("program with a path") << QStringLiteral("/bin/zip.exe -r a.zip")
                                         << QStringLiteral("only zip.exe is started, not \"/bin/zip.exe\"");
    QTest::newRow("other option") << QStringLiteral("zip.exe -r -TT=x a.zip -- b")
                                  << QStringLiteral("\"-TT=x\" would be read by zip as an option");
    QTest::newRow("option among items before --")
        << QStringLiteral("zip.exe -r a.zip b -m") << QStringLiteral("\"-m\" would be read by zip as an option");
    QTest::newRow("pattern read as option")
        << QStringLiteral("zip.exe -r a.zip -x -m -- b") << QStringLiteral("\"-m\" would be read by zip as an option");
    QTest::newRow("-- as the first pattern") << QStringLiteral("zip.exe -r a.zip -x -- *.c -- b")
                                             << QStringLiteral("\"--\" would be read by zip as an option");
    QTest::newRow("list file pattern") << QStringLiteral("zip.exe -r a.zip -x @f -- b")
                                       << QStringLiteral("\"@f\" would be read by zip as a list of names");
    QTest::newRow("-- before the archive")
        << QStringLiteral("zip.exe -r -- a.zip") << QStringLiteral("\"--\" would be read by zip as an option");
    QTest::newRow("archive read as option") << QStringLiteral("zip.exe -r \"-m.zip\" -- b")
                                            << QStringLiteral("\"-m.zip\" would be read by zip as an option");
    QTest::newRow("patterns only") << QStringLiteral("zip.exe -r -x a.zip") << QStringLiteral("no archive name");
    QTest::newRow("empty argument") << QStringLiteral("zip.exe -r \"\" -- b") << QStringLiteral("an empty argument");
}

void TestCommandLineText::prepareRefusesWhatZipWouldReadAsOptions()
{
    QFETCH(QString, line);
    QFETCH(QString, refusal);
    QCOMPARE(PackingProgram::Prepare(line, QStringLiteral("/p/")).refusal, refusal);
}

void TestCommandLineText::prepareStartsTheProgramDirectorysZip()
{
    const PackingProgram::Invocation invocation
        = PackingProgram::Prepare(QStringLiteral("zip.exe -r \"/d/a b.zip\" -- \"x y\""), QStringLiteral("/p q/"));
    QVERIFY(invocation.refusal.isEmpty());
    QCOMPARE(invocation.program, QStringLiteral("/p q/zip.exe"));
    QCOMPARE(invocation.arguments, QStringList({ "-r", "/d/a b.zip", "--", "x y" }));
}

void TestCommandLineText::environmentHasNoZipOptions()
{
    qputenv("ZIPOPT", "-m");
    qputenv("ZIP", "-m");
    qputenv("ZIPCORVALENTTEST", "kept");
    const QProcessEnvironment environment = PackingProgram::Environment();
    QVERIFY(!environment.contains(QStringLiteral("ZIPOPT")));
    QVERIFY(!environment.contains(QStringLiteral("ZIP")));
    QCOMPARE(environment.value(QStringLiteral("ZIPCORVALENTTEST")), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(TestCommandLineText)
#include "tst_commandlinetext.moc"
