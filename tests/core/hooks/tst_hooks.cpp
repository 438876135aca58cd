// SPDX-License-Identifier: GPL-3.0-or-later
// The user's commands before and after each backup, as steps of real runs of the real zip:
// what they are given, and what their failures do. The commands are small scripts the test
// writes; they are started as programs, never through a shell.
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/common/ProgramSettings.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// In milliseconds, as QSignalSpy::wait() takes it. It has to cover the scripts and a real zip;
// once it has passed, runJob() gives up and returns an empty job.
constexpr int Timeout = 60000;

// What a command wrote of its arguments (one a line) and its CORVALENT_ variables.
struct Heard
{
    // The lines before the "--" line. A command started without arguments leaves one empty string
    // here, because printf still writes its newline once.
    QStringList arguments;
    // Keyed by the full name, prefix included. value() gives an empty string for a variable that
    // is missing as well as for one set to nothing; contains() tells the two apart.
    QHash<QString, QString> variables;
};

// Reads back what a script() command wrote. When the command never ran there is no file, and the
// result is empty, so comparisons with expected text fail.
Heard readHeard(const QString &fileName)
{
    Heard heard;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return heard;
    bool inVariables = false;
    // The lines "first word", "--", "CORVALENT_HOOK=before" give one argument and one variable. A
    // value is cut at the first '=' only, so further ones stay in it. Other variables of the
    // environment are dropped.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line == u"--")
            inVariables = true;
        else if (inVariables && line.startsWith(QStringLiteral("CORVALENT_")))
            heard.variables.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        else if (!inVariables)
            heard.arguments << line;
    }
    return heard;
}

} // namespace

// Each run test writes its scripts, hands them to the queue with setHooks(), runs one job through
// runJob() and then reads with readHeard() what the scripts were told. The last test needs no
// queue run and checks only how the commands are stored in the settings file.
class TestHooks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no hooks, rows or
    // files carry over from one to the next.
    void init();
    void commandsHearOfTheRun();
    void aFailingCommandBeforeStopsTheJob_data();
    void aFailingCommandBeforeStopsTheJob();
    void aFailingCommandAfterKeepsTheArchive();
    void theCommandAfterHearsOfARefusedJob();
    void settingsWithoutCommandsStayAsTheyWere();

private:
    // A command that writes its arguments and variables to `heard` and exits with `status`.
    QString script(const QString &name, const QString &heard, int status);
    // Queues the one job and waits for the queue to end; the ended job.
    TQueueNodeData runJob(const QString &destination, QString *key = nullptr);

    // Declared first and so destroyed last: the folder outlives the queue and the document that
    // use paths in it.
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TJobDocument> m_document;
    QString m_source;
};

void TestHooks::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    m_source = m_work->filePath(QStringLiteral("data"));
    writeFile(m_source + QStringLiteral("/a.txt"), "alpha");
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    m_document = std::make_unique<TJobDocument>();
    // Only the name matters here: commandsHearOfTheRun() expects it in CORVALENT_JOB_FILE.
    m_document->setFileName(m_work->filePath(QStringLiteral("jobs.zal")));
}

QString TestHooks::script(const QString &name, const QString &heard, int status)
{
    const QString fileName = m_work->filePath(name);
    // The braces send arguments, separator and environment to the `heard` file; the "said by" line
    // stays outside them and goes to standard output, where the queue can collect it. The path
    // stands in single quotes, so blanks in it do no harm. The "%s" of printf is no place marker
    // for arg() and stays as it is.
    writeFile(fileName,
        QStringLiteral("#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo --; env; } > '%1'\necho said by %2\nexit %3\n")
            .arg(heard, name)
            .arg(status)
            .toUtf8());
    // The script is started as a program, so it needs the execute permission; without it the start
    // itself would fail.
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return fileName;
}

// Returns the job as the first runEnded signal carried it, or a default one if the queue did not
// become idle in time or reported no end. `key` receives what AddJob() returned, which is empty
// for a refused job.
TQueueNodeData TestHooks::runJob(const QString &destination, QString *key)
{
    const QModelIndex job = m_document->AddJob(
        {}, jobRecord(QStringLiteral("Docs"), destination, QStringLiteral("\"%1\"|").arg(m_source)));
    // Both spies are connected before the job is added, so that signals sent during AddJob() are
    // caught too.
    QSignalSpy ended(m_queue.get(), &TQueueModel::runEnded);
    QSignalSpy idle(m_queue.get(), &TQueueModel::EngineEnded);
    const QString queued = m_queue->AddJob(m_document.get(), job, QString());
    if (key)
        *key = queued;
    // wait() returns only on a further signal. If the queue was already idle again when AddJob()
    // returned, waiting without the first check would last the whole Timeout.
    if (idle.isEmpty() && !idle.wait(Timeout))
        return {};
    return ended.isEmpty() ? TQueueNodeData() : ended.constFirst().constFirst().value<TQueueNodeData>();
}

void TestHooks::commandsHearOfTheRun()
{
    const QString before = script(QStringLiteral("before.sh"), m_work->filePath(QStringLiteral("before.txt")), 0);
    const QString after = script(QStringLiteral("after.sh"), m_work->filePath(QStringLiteral("after.txt")), 0);
    // Quoted words stay one argument; nothing is read as a shell would.
    m_queue->setHooks(
        { QStringLiteral("\"%1\" \"first word\" $HOME;false").arg(before), QStringLiteral("%1 --outcome").arg(after) });
    const QString out = m_work->filePath(QStringLiteral("out"));
    const TQueueNodeData ended = runJob(out);
    QCOMPARE(ended.StatusCode, pisFinished);
    QCOMPARE(ended.Status, QStringLiteral("Finished: OK"));

    const Heard first = readHeard(m_work->filePath(QStringLiteral("before.txt")));
    // mid() copes with a shorter list, so a lost argument shows as a failed comparison and not as
    // an access past the end.
    QCOMPARE(first.arguments.mid(0, 2), (QStringList { QStringLiteral("first word"), QStringLiteral("$HOME;false") }));
    QCOMPARE(first.variables.value(QStringLiteral("CORVALENT_HOOK")), QStringLiteral("before"));
    QCOMPARE(first.variables.value(QStringLiteral("CORVALENT_CAPTION")), QStringLiteral("Docs"));
    QCOMPARE(first.variables.value(QStringLiteral("CORVALENT_JOB_FILE")), m_work->filePath(QStringLiteral("jobs.zal")));
    // The command before already gets the name of the archive that the run will write, the same
    // one the ended job reports.
    QCOMPARE(first.variables.value(QStringLiteral("CORVALENT_ARCHIVE")), ended.archive);
    // There is no outcome yet at this point. CORVALENT_STATUS must nevertheless be present,
    // whatever it holds.
    QCOMPARE(first.variables.value(QStringLiteral("CORVALENT_OUTCOME")), QString());
    QVERIFY(first.variables.contains(QStringLiteral("CORVALENT_STATUS")));

    const Heard last = readHeard(m_work->filePath(QStringLiteral("after.txt")));
    QCOMPARE(last.arguments.constFirst(), QStringLiteral("--outcome"));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_HOOK")), QStringLiteral("after"));
    // The outcome is a short fixed word for scripts to test; the status is the same text the job
    // shows.
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_OUTCOME")), QStringLiteral("ok"));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_STATUS")), QStringLiteral("Finished: OK"));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_ARCHIVE")), ended.archive);
    QVERIFY(QFileInfo::exists(ended.archive));
    // What the commands said is in the run's output, beside zip's.
    QVERIFY(ended.output.text().contains("said by before.sh\n"));
    QVERIFY(ended.output.text().contains("said by after.sh\n"));
}

// Three ways to fail: the program runs and exits with a status other than 0, it does not exist, or
// its name is empty. The rows are built before init() has made a work folder, so the script is
// only named here and written by the test itself.
void TestHooks::aFailingCommandBeforeStopsTheJob_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("problem");
    QTest::newRow("exit status 3") << QStringLiteral("fail3.sh") << QStringLiteral("ended with exit status 3");
    QTest::newRow("no such program") << QStringLiteral("/no/such/program --flag")
                                     << QStringLiteral("could not be started");
    // The quotes keep an empty first word, so the program name is empty and "x" is its argument.
    QTest::newRow("no program named") << QStringLiteral("\"\" x") << QStringLiteral("could not be started");
}

void TestHooks::aFailingCommandBeforeStopsTheJob()
{
    QFETCH(QString, command);
    QFETCH(QString, problem);
    if (command == u"fail3.sh")
        command = script(command, m_work->filePath(QStringLiteral("before.txt")), 3);
    const QString after = script(QStringLiteral("after.sh"), m_work->filePath(QStringLiteral("after.txt")), 0);
    m_queue->setHooks({ command, after });
    // Kept in a variable to be searched for archives afterwards. A folder that was never made
    // lists as empty as well.
    const QString out = m_work->filePath(QStringLiteral("out"));
    const TQueueNodeData ended = runJob(out);
    QCOMPARE(ended.StatusCode, pisError);
    // The text up to the bracket is the same for all rows; `problem` is the part that differs.
    QVERIFY2(ended.Status.startsWith(QStringLiteral("Not started: the command run before each backup (")),
        qPrintable(ended.Status));
    QVERIFY2(ended.Status.contains(problem), qPrintable(ended.Status));
    // zip never ran.
    QVERIFY(QDir(out).entryList({ QStringLiteral("*.zip") }, QDir::Files).isEmpty());
    QVERIFY(!ended.archiveWritten);
    // The command after each backup still hears how it ended.
    const Heard last = readHeard(m_work->filePath(QStringLiteral("after.txt")));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_OUTCOME")), QStringLiteral("not-started"));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_STATUS")), ended.Status);
    // Nothing was written, so the command after gets no archive name, unlike the command before,
    // which hears the planned one.
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_ARCHIVE")), QString());
}

// The archive is complete by the time this command runs, so its exit status 2 is added to the
// status text after a semicolon, while the status code stays pisFinished.
void TestHooks::aFailingCommandAfterKeepsTheArchive()
{
    const QString after = script(QStringLiteral("after.sh"), m_work->filePath(QStringLiteral("after.txt")), 2);
    // An empty string stands for no command.
    m_queue->setHooks({ QString(), after });
    const TQueueNodeData ended = runJob(m_work->filePath(QStringLiteral("out")));
    QCOMPARE(ended.StatusCode, pisFinished);
    QCOMPARE(ended.Status,
        QStringLiteral("Finished: OK; the command run after each backup (%1) ended with exit status 2").arg(after));
    QVERIFY(ended.archiveWritten);
    QVERIFY(QFileInfo::exists(ended.archive));
}

void TestHooks::theCommandAfterHearsOfARefusedJob()
{
    const QString after = script(QStringLiteral("after.sh"), m_work->filePath(QStringLiteral("after.txt")), 0);
    m_queue->setHooks({ QString(), after });
    const QString notAFolder = m_work->filePath(QStringLiteral("file"));
    // A plain file where the destination folder should be, so the job is refused before zip could
    // start.
    writeFile(notAFolder, "x");
    QString key;
    const TQueueNodeData ended = runJob(notAFolder, &key);
    // Refused as ever: no row, no key; told once, after the command has run.
    QVERIFY(key.isEmpty());
    QCOMPARE(m_queue->rowCount(), 0);
    QCOMPARE(ended.StatusCode, pisError);
    QVERIFY2(
        ended.Status.startsWith(QStringLiteral("Not started: destination not usable: ")), qPrintable(ended.Status));
    const Heard last = readHeard(m_work->filePath(QStringLiteral("after.txt")));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_OUTCOME")), QStringLiteral("not-started"));
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_STATUS")), ended.Status);
    // The caption reaches the command even though the queue holds no row for the job.
    QCOMPARE(last.variables.value(QStringLiteral("CORVALENT_CAPTION")), QStringLiteral("Docs"));
    QCOMPARE(m_queue->State(), esIdle);
}

void TestHooks::settingsWithoutCommandsStayAsTheyWere()
{
    const QString fileName = m_work->filePath(QStringLiteral("Corvalent.ini"));
    // The line ends are CRLF on purpose: the comparison below is byte for byte, so a changed line
    // end, a reordered key or an added empty key would fail it.
    const QByteArray original = "[General]\r\nShowBackupConsole=0\r\nCountOfProcessesAtOnce=3\r\n";
    writeFile(fileName, original);
    TProgramSettings settings;
    settings.read(fileName);
    settings.setRunBeforeBackup(QString());
    // A command of blanks only counts as none and must not be written either.
    settings.setRunAfterBackup(QStringLiteral("  "));
    QString error;
    QVERIFY(settings.write(fileName, &error));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), original);
    file.close();

    // Set, they are kept as typed, on one line each.
    settings.setRunBeforeBackup(QStringLiteral("/usr/bin/mount-backup \"/media/my disk\""));
    // A line break would end the value in the settings file, so it is expected back as a single
    // blank.
    settings.setRunAfterBackup(QStringLiteral("/usr/local/bin/mail-failure\n--to anna@example.org"));
    QVERIFY(settings.write(fileName, &error));
    TProgramSettings back;
    // Read into a fresh object, so the values can only come from the file.
    back.read(fileName);
    QCOMPARE(back.runBeforeBackup(), QStringLiteral("/usr/bin/mount-backup \"/media/my disk\""));
    QCOMPARE(back.runAfterBackup(), QStringLiteral("/usr/local/bin/mail-failure --to anna@example.org"));
    const TRunHooks hooks = TRunHooks::forJob(TBackupHooks::fromSettings(back), QStringLiteral("Docs"), QString());
    // Splitting drops the quotes but keeps the blank between them: one program and one argument.
    QCOMPARE(hooks.before, (QStringList { QStringLiteral("/usr/bin/mount-backup"), QStringLiteral("/media/my disk") }));
}

// Gives a QCoreApplication without a display; runJob() needs its event loop to wait for signals.
QTEST_GUILESS_MAIN(TestHooks)
#include "tst_hooks.moc"
