// SPDX-License-Identifier: GPL-3.0-or-later
// corvalent-run in German: its messages for people are translated, what programs read is not.
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/documents/TJobDocument.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// The build's runner in a program directory of its own, with the real zip and the build's
// translations beside it.
class Program
{
public:
    // The runner is copied, not linked, because Qt's applicationDirPath() follows links on Linux
    // and would lead back to the build's folder. The other two are only read or started, so links
    // will do.
    Program()
    {
        QFile::copy(QStringLiteral(CORVALENT_PROGRAM_DIR "corvalent-run"), runner());
        // The canonical path makes the link point at the real program even where the build's
        // zip.exe is a link itself.
        QFile::link(QFileInfo(QStringLiteral(CORVALENT_PROGRAM_DIR "zip.exe")).canonicalFilePath(),
            m_dir.filePath(QStringLiteral("zip.exe")));
        QFile::link(
            QStringLiteral(CORVALENT_PROGRAM_DIR "translations"), m_dir.filePath(QStringLiteral("translations")));
    }
    QString runner() const { return m_dir.filePath(QStringLiteral("corvalent-run")); }

    // The language comes from the locale, as a session's does.
    ProgramResult run(const QString &locale, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LANGUAGE takes precedence over the locale for the choice of messages, so one set in the
        // developer's session would decide the language in place of `locale`.
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), locale);
        environment.insert(QStringLiteral("LC_ALL"), locale);
        return runProgram(runner(), arguments, environment);
    }

private:
    QTemporaryDir m_dir;
};

// The UTF-8 part matters: the expected messages have umlauts and German quotation marks.
const QString German = QStringLiteral("de_DE.UTF-8");
const QString English = QStringLiteral("en_US.UTF-8");

// The archive stamps of two runs differ by their moment alone.
QString withoutStamps(QString text)
{
    // With d for any digit, it matches dd.dd.dddd-(dd-dd-dd.ddd). Text without such a stamp comes
    // back unchanged.
    static const QRegularExpression stamp(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}-\\(\\d\\d-\\d\\d-\\d\\d\\.\\d{3}\\)"));
    return text.replace(stamp, QStringLiteral("STAMP"));
}

} // namespace

class TestRunnerLanguage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void helpAndErrorsAreTranslated();
    void listingAndDryRunAreTheSameInEveryLanguage();
    void aRunTellsPeopleInGermanAndTheSummaryStaysEnglish();

private:
    QString saveDocument(const TJobDocument &document);

    std::unique_ptr<QTemporaryDir> m_work;
    // Set up once and shared by the tests, which only run it; what a test writes goes into m_work,
    // new for each.
    Program m_program;
};

void TestRunnerLanguage::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

// A failed save only warns, as QVERIFY cannot be used in a function that returns a value; the
// runner then reports that it cannot read the file.
QString TestRunnerLanguage::saveDocument(const TJobDocument &document)
{
    const QString file = m_work->filePath(QStringLiteral("jobs.zal"));
    QString error;
    if (!document.SaveToFile(file, &error))
        qWarning("cannot save %s: %s", qPrintable(file), qPrintable(error));
    return file;
}

void TestRunnerLanguage::helpAndErrorsAreTranslated()
{
    const ProgramResult german = m_program.run(German, { QStringLiteral("--help") });
    QCOMPARE(german.exitCode, 0);
    QVERIFY2(german.out.contains(QStringLiteral("Sichert die angehakten Aufträge einer Auftragsdatei")),
        qPrintable(german.out));
    QVERIFY2(german.out.contains(QStringLiteral("Rückgabewerte:")), qPrintable(german.out));
    const ProgramResult english = m_program.run(English, { QStringLiteral("--help") });
    QVERIFY2(english.out.contains(QStringLiteral("Backs up the checked jobs of a job file")), qPrintable(english.out));

    // The file need not exist: the level is refused first, and the comparison below covers all of
    // standard error, so a complaint about x.zal would fail the test.
    const ProgramResult wrong
        = m_program.run(German, { QStringLiteral("--level"), QStringLiteral("5"), QStringLiteral("x.zal") });
    QCOMPARE(wrong.exitCode, 2);
    QCOMPARE(wrong.err, QStringLiteral("--level braucht 1, 6 oder 9, nicht „5“.\n"));
}

void TestRunnerLanguage::listingAndDryRunAreTheSameInEveryLanguage()
{
    TJobDocument document;
    // One job inside a group and one at the top level, so the listing shows both kinds of place.
    const QModelIndex group = document.AddGroup(QStringLiteral("Home"));
    document.AddJob(group,
        jobRecord(
            QStringLiteral("Docs"), m_work->filePath(QStringLiteral("out")), QStringLiteral("\"/etc/hostname\"|")));
    // Refused by the run: the dry run says so in a comment of its own.
    document.AddJob({}, jobRecord(QStringLiteral("Nowhere"), QString(), QStringLiteral("\"/etc/hostname\"|")));
    const QString file = saveDocument(document);
    for (const QStringList &options : { QStringList { QStringLiteral("--list") },
             QStringList { QStringLiteral("--dry-run"), QStringLiteral("--all") } }) {
        const ProgramResult german = m_program.run(German, options + QStringList { file });
        const ProgramResult english = m_program.run(English, options + QStringList { file });
        // Guards the comparison that follows: two runs that both printed nothing would be equal
        // too.
        QVERIFY2(!english.out.isEmpty(), qPrintable(english.err));
        // The two runs start at different moments, so the archive names in a dry run differ by
        // their stamps even when all else agrees.
        QCOMPARE(withoutStamps(german.out), withoutStamps(english.out));
        QCOMPARE(german.exitCode, english.exitCode);
    }
    // Equal output alone would also hold if both were German, so the refused job's line is checked
    // word for word in English.
    const ProgramResult dryRun = m_program.run(German, { QStringLiteral("--dry-run"), QStringLiteral("--all"), file });
    QVERIFY2(dryRun.out.contains(
                 QStringLiteral("# Nowhere: Not started: destination not usable: No destination folder is given.\n")),
        qPrintable(dryRun.out));
}

void TestRunnerLanguage::aRunTellsPeopleInGermanAndTheSummaryStaysEnglish()
{
    QVERIFY(QDir().mkpath(m_work->filePath(QStringLiteral("in"))));
    writeFile(m_work->filePath(QStringLiteral("in/a.txt")), "a");
    // As the destination of "Plans" this makes the job fail, so one run shows both a success and a
    // refusal.
    writeFile(m_work->filePath(QStringLiteral("blocked")), "a file where a folder should be");
    TJobDocument document;
    document.AddJob({},
        jobRecord(QStringLiteral("Docs"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("in")))));
    document.AddJob({},
        jobRecord(QStringLiteral("Plans"), m_work->filePath(QStringLiteral("blocked")),
            QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("in")))));
    const ProgramResult result = m_program.run(German, { QStringLiteral("--all"), saveDocument(document) });
    // "Docs" succeeds, but the refused "Plans" makes the whole run count as failed.
    QCOMPARE(result.exitCode, 1);
    // Split first, so that ^ and $ in the patterns below mean the ends of a line. Each pattern
    // must match exactly one line, which also catches a message printed twice; \S+ skips the word
    // before the caption.
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // For people, as the run goes: the status in German.
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^\\S+ Docs: Wird verarbeitet …$"))).size() == 1,
        qPrintable(result.out));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^\\S+ Docs: Beendet: OK$"))).size() == 1,
        qPrintable(result.out));
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^\\S+ Plans: Ziel nicht nutzbar: "))).size() == 1,
        qPrintable(result.out));
    // For programs, the summary: as in English.
    QVERIFY2(lines.filter(QRegularExpression(QStringLiteral("^Docs\\tFinished: OK\\t"))).size() == 1,
        qPrintable(result.out));
}

// Only a QCoreApplication is made, so the tests need no display.
QTEST_GUILESS_MAIN(TestRunnerLanguage)
#include "tst_runnerlanguage.moc"
