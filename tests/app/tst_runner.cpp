// corvalent-run as a whole program: the build's copy with the real zip, and copies beside
// the fake packer (or none) for statuses, bounds and stop signals.
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/documents/TJobDocument.h"

#include <QtTest>

#include <csignal>

namespace {

constexpr int Timeout = 60000;

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

QString runnerIn(const QString &programDir)
{
    return programDir + QStringLiteral("corvalent-run");
}

Result run(const QString &runner, const QStringList &arguments)
{
    QProcess process;
    process.start(runner, arguments);
    Result result;
    if (!process.waitForFinished(Timeout) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void writeFile(const QString &fileName, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A copy of the runner in its own program directory, beside `packer`.
class RunnerCopy
{
public:
    explicit RunnerCopy(FakeProgramDir::Packer packer)
        : m_dir(packer)
    {
        QFile::copy(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), runner());
    }
    QString runner() const { return runnerIn(m_dir.path()); }
    QString dir() const { return m_dir.path(); }

private:
    FakeProgramDir m_dir;
};

} // namespace

class TestRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listPrintsTheFileAsRead();
    void dryRunPrintsCommandLinesAndCreatesNothing();
    void runsTheCheckedJobsWithTheRealZip();
    void failedRunsAndUnusableDestinationsExitWithOne();
    void usageErrorsExitWithTwo_data();
    void usageErrorsExitWithTwo();
    void missingPackerExitsWithThree();
    void boundComesFromJobsOrTheSettingsFile_data();
    void boundComesFromJobsOrTheSettingsFile();
    void stopSignalAbortsWaitingJobs();

private:
    QString saveDocument(TJobDocument &document);
    std::unique_ptr<QTemporaryDir> m_work;
};

void TestRunner::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

QString TestRunner::saveDocument(TJobDocument &document)
{
    const QString fileName = m_work->filePath(QStringLiteral("jobs.zal"));
    QString error;
    if (!document.SaveToFile(fileName, &error))
        qWarning() << error;
    return fileName;
}

void TestRunner::listPrintsTheFileAsRead()
{
    TJobDocument document;
    const QModelIndex group = document.AddGroup(QStringLiteral("Daily"));
    document.setExpanded(group, true);
    TJobNodeData docs = jobRecord(QStringLiteral("Docs"), QStringLiteral("/backup"), QStringLiteral("\"/data\"|"));
    docs.ExcludeFileList = QStringLiteral("*.tmp");
    document.AddJob(group, docs);
    const QModelIndex off = document.AddJob({}, jobRecord(QStringLiteral("Off"), QString(), QString()));
    document.setChecked(off, false);
    const Result result
        = run(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { QStringLiteral("--list"), saveDocument(document) });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
        QStringLiteral("0\tgroup\t-\t1\tDaily\t\t\t\n"
                       "1\tjob\t1\t-\tDocs\t/backup\t\"/data\"|\t*.tmp\n"
                       "0\tjob\t0\t-\tOff\t\t\t\n"));
}

void TestRunner::dryRunPrintsCommandLinesAndCreatesNothing()
{
    TJobDocument document;
    const QString destination = m_work->filePath(QStringLiteral("not yet"));
    document.AddJob({}, jobRecord(QStringLiteral("On"), destination, QStringLiteral("\"/a b\"|")));
    const QModelIndex off = document.AddJob({}, jobRecord(QStringLiteral("Off"), destination, QStringLiteral("/c|")));
    document.setChecked(off, false);
    const QString file = saveDocument(document);
    const QString runner = runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR));

    Result result = run(runner, { QStringLiteral("--dry-run"), file });
    QCOMPARE(result.exitCode, 0);
    QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^zip\\.exe -r -MM \"%1/On_[0-9.]+-\\([0-9-.]+\\)\\.zip\" -- \"/a b\"$")
                                    .arg(QRegularExpression::escape(destination)))
                 .match(lines.first())
                 .hasMatch(),
        qPrintable(lines.first()));
    QVERIFY(!QFileInfo::exists(destination));

    const QString drive = m_work->filePath(QStringLiteral("drive"));
    result = run(runner, { QStringLiteral("--dry-run"), QStringLiteral("--all"), QStringLiteral("--to"), drive, file });
    lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].contains(QStringLiteral("\"%1/On_").arg(drive)));
    QVERIFY(lines[1].contains(QStringLiteral("\"%1/Off_").arg(drive)));
    QVERIFY(!QFileInfo::exists(drive));
}

void TestRunner::runsTheCheckedJobsWithTheRealZip()
{
    writeFile(m_work->filePath(QStringLiteral("src/a.txt")), "a");
    TJobDocument document;
    const QString items = QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src")));
    document.AddJob({}, jobRecord(QStringLiteral("First"), m_work->filePath(QStringLiteral("one")), items));
    document.AddJob({}, jobRecord(QStringLiteral("Second"), m_work->filePath(QStringLiteral("two")), items));
    const Result result = run(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { saveDocument(document) });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QDir(m_work->filePath(QStringLiteral("one"))).entryList({ QStringLiteral("First_*.zip") }).size(), 1);
    QCOMPARE(QDir(m_work->filePath(QStringLiteral("two"))).entryList({ QStringLiteral("Second_*.zip") }).size(), 1);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // Two reports per run, then one line per row.
    QCOMPARE(lines.size(), 6);
    for (const QString &caption : { QStringLiteral("First"), QStringLiteral("Second") }) {
        QCOMPARE(lines
                     .filter(QRegularExpression(
                         QStringLiteral("^\\d\\d.\\d\\d.\\d\\d %1: processing\\.\\.\\.$").arg(caption)))
                     .size(),
            1);
        QCOMPARE(
            lines.filter(QRegularExpression(QStringLiteral("^\\d\\d.\\d\\d.\\d\\d %1: Finished: OK$").arg(caption)))
                .size(),
            1);
    }
    QVERIFY2(
        QRegularExpression(
            QStringLiteral("^First\tFinished: OK\t\\d\\d.\\d\\d.\\d\\d\t\\d\\d.\\d\\d.\\d\\d\t\\d\\d.\\d\\d.\\d\\d$"))
            .match(lines[4])
            .hasMatch(),
        qPrintable(lines[4]));
    QVERIFY(lines[5].startsWith(QStringLiteral("Second\tFinished: OK\t")));
}

void TestRunner::failedRunsAndUnusableDestinationsExitWithOne()
{
    writeFile(m_work->filePath(QStringLiteral("blocker")), "a file where a folder should be");
    TJobDocument document;
    const QString blocked = m_work->filePath(QStringLiteral("blocker/sub"));
    document.AddJob({}, jobRecord(QStringLiteral("Blocked"), blocked, QStringLiteral("/etc/hostname|")));
    const QString file = saveDocument(document);
    Result result = run(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { file });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(
        result.out.contains(QStringLiteral(" Blocked: destination not usable: ") + blocked), qPrintable(result.out));

    TJobDocument missing;
    missing.AddJob({},
        jobRecord(QStringLiteral("Missing"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("absent")))));
    result = run(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { saveDocument(missing) });
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.out.contains(QStringLiteral("Missing\tFinished: zip could not open a specified file to read\t")));
}

void TestRunner::usageErrorsExitWithTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no job file") << QStringList();
    QTest::newRow("two job files") << QStringList { "a.zal", "b.zal" };
    QTest::newRow("dry run and list") << QStringList { "--dry-run", "--list", "JOBS" };
    QTest::newRow("jobs not a number") << QStringList { "--jobs", "many", "JOBS" };
    QTest::newRow("unknown option") << QStringList { "--fast", "JOBS" };
    QTest::newRow("unreadable job file") << QStringList { "/nonexistent/jobs.zal" };
    QTest::newRow("job file is a directory") << QStringList { "/" };
}

void TestRunner::usageErrorsExitWithTwo()
{
    QFETCH(QStringList, arguments);
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("J"), m_work->filePath(QStringLiteral("out")), QStringLiteral("/x|")));
    arguments.replaceInStrings(QStringLiteral("JOBS"), saveDocument(document));
    const Result result = run(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!result.err.isEmpty());
    QCOMPARE(result.out, QString());
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
}

void TestRunner::missingPackerExitsWithThree()
{
    RunnerCopy copy(FakeProgramDir::Packer::Missing);
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("J"), m_work->filePath(QStringLiteral("out")), QStringLiteral("/x|")));
    const Result result = run(copy.runner(), { saveDocument(document) });
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(result.err, QStringLiteral("Packing engine is not found. Reinstalling the program is required.\n"));
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
}

void TestRunner::boundComesFromJobsOrTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("bound");
    QTest::newRow("settings file") << QByteArray("[General]\r\nCountOfProcessesAtOnce=1\r\n") << QStringList() << 1;
    QTest::newRow("--jobs wins") << QByteArray("[General]\r\nCountOfProcessesAtOnce=1\r\n")
                                 << QStringList { "--jobs", "2" } << 2;
    QTest::newRow("below one means one") << QByteArray() << QStringList { "--jobs", "-4" } << 1;
    QTest::newRow("default three") << QByteArray() << QStringList() << 3;
}

void TestRunner::boundComesFromJobsOrTheSettingsFile()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(int, bound);
    RunnerCopy copy(FakeProgramDir::Packer::Fake);
    if (!settings.isEmpty())
        writeFile(copy.dir() + QStringLiteral("Corvalent.ini"), settings);
    const QString running = m_work->filePath(QStringLiteral("running"));
    QVERIFY(QDir().mkpath(running));
    TJobDocument document;
    for (int i = 0; i < 5; ++i)
        document.AddJob({},
            jobRecord(QStringLiteral("J%1").arg(i), m_work->filePath(QStringLiteral("out")),
                QStringLiteral("running=%1 sleep=500|").arg(running)));
    const Result result = run(copy.runner(), options << saveDocument(document));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(highestConcurrency(running), bound);
}

void TestRunner::stopSignalAbortsWaitingJobs()
{
    RunnerCopy copy(FakeProgramDir::Packer::Fake);
    TJobDocument document;
    for (int i = 0; i < 3; ++i)
        document.AddJob({},
            jobRecord(
                QStringLiteral("J%1").arg(i), m_work->filePath(QStringLiteral("out")), QStringLiteral("sleep=600|")));
    QProcess process;
    process.start(copy.runner(), { QStringLiteral("--jobs"), QStringLiteral("1"), saveDocument(document) });
    QVERIFY(process.waitForStarted(Timeout));
    QByteArray out;
    while (!out.contains("J0: processing...") && process.waitForReadyRead(Timeout))
        out += process.readAllStandardOutput();
    QVERIFY(::kill(static_cast<pid_t>(process.processId()), SIGTERM) == 0);
    QVERIFY(process.waitForFinished(Timeout));
    out += process.readAllStandardOutput();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    // The started run went to its end; the waiting two never started.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^J0\tFinished: OK\t"))).size(), 1);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^J[12]\tAborted by user\t\t\t$"))).size(), 2);
}

QTEST_GUILESS_MAIN(TestRunner)
#include "tst_runner.moc"
