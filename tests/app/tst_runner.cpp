// SPDX-License-Identifier: GPL-3.0-or-later
// corvalent-run as a whole program: the build's copy with the real zip, and copies beside
// the fake packer (or none) for statuses, bounds and stop signals.
#include "FakePacker.h"
#include "JobRecord.h"
#include "TestHelpers.h"
#include "core/common/ProgramSettings.h"
#include "core/common/ShellQuoting.h"
#include "core/documents/TJobDocument.h"

#include <QtTest>

#include <QDirIterator>
#include <QRandomGenerator>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Milliseconds allowed for a single wait, not for a whole test. The reading loops below start it
// afresh with each waitForReadyRead, so a test whose runner keeps reporting may take longer than
// this in all.
constexpr int Timeout = 60000;

// The name is simply appended, so `programDir` must end in "/". The paths built with
// CORVALENT_PROGRAM_DIR "zip.exe" and with RunnerCopy::dir() rely on the same rule.
QString runnerIn(const QString &programDir)
{
    return programDir + QStringLiteral("corvalent-run");
}

// Random bytes hardly compress, so the archive comes out about as large as its source: that is
// what fills the small tmpfs and keeps zip busy while signals are sent. The generator is seeded
// with the size, so equal sizes give equal files. The folder must exist already. A failing QVERIFY
// returns from this helper alone; the calling test goes on, marked as failed.
void writeRandomFile(const QString &fileName, int megabytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QRandomGenerator random(megabytes);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (int i = 0; i < megabytes; ++i) {
        // fillRange counts 32-bit words, not bytes: 1048576 / 4 = 262144 words fill the whole
        // block, which is why it may start out uninitialized.
        random.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        file.write(block);
    }
}

// unzip -t passes on `archive`.
bool archiveIsSound(const QString &archive)
{
    // An unzip that cannot be started or does not end in time counts as an unsound archive,
    // because waitForFinished then returns false. The exit status is looked at before the exit
    // code, which means nothing after a crash.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-tq"), archive });
    return unzip.waitForFinished(Timeout) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

// Every file below `directory`, as paths relative to it.
QStringList filesBelow(const QString &directory)
{
    // Hidden files are included so that leftovers with a leading dot show up. Folders are not
    // listed, so an empty folder that was left behind has to be looked for separately, as
    // stopSignalsToTheProcessGroup does.
    QStringList files;
    QDirIterator it(directory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(directory).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes the result comparable.
    files.sort();
    return files;
}

// A copy of the runner in its own program directory, beside `packer`.
class RunnerCopy
{
public:
    explicit RunnerCopy(FakeProgramDir::Packer packer)
        : m_dir(packer)
    {
        // A copy and not a link: on Linux a process finds its own executable's path with links
        // resolved, which would lead back to the build's directory and the real zip there. m_dir
        // is initialized before this body runs, so runner() already has its folder.
        QFile::copy(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), runner());
    }
    QString runner() const { return runnerIn(m_dir.path()); }
    QString dir() const { return m_dir.path(); }

private:
    // The directory belongs to this object, so a RunnerCopy has to outlive the process started
    // from it. The tests declare it before their QProcess, which is therefore destroyed first.
    FakeProgramDir m_dir;
};

} // namespace

// Tests the runner from outside: they write a job file through TJobDocument, start the program as
// a process of its own, and judge it by exit status, output and the files left behind. Qt Test
// calls init() before each test function and each data row, so no row sees another's files. The
// statuses expected here are 0 for success, 1 when a job failed, was refused or was aborted, 2 for
// usage errors, 3 without a packer, 4 with nothing selected and 130 after a second stop signal.
class TestRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listPrintsTheFileAsRead();
    void dryRunPrintsCommandLinesAndCreatesNothing();
    void runsTheCheckedJobsWithTheRealZip();
    void failedRunsAndUnusableDestinationsExitWithOne();
    void failedRunNamesZipsReason();
    void usageErrorsExitWithTwo_data();
    void usageErrorsExitWithTwo();
    void missingPackerExitsWithThree();
    void boundComesFromJobsOrTheSettingsFile_data();
    void boundComesFromJobsOrTheSettingsFile();
    void stopSignalAbortsWaitingJobs();
    void nothingSelectedExitsWithFour();
    void unreadableEntriesFailTheJobButKeepTheArchive_data();
    void unreadableEntriesFailTheJobButKeepTheArchive();
    void stopSignalsToTheProcessGroup_data();
    void stopSignalsToTheProcessGroup();
    void closedOutputEndsNothing();
    void twoRunnersShareADestination();
    void dryRunShowsWhatWildcardsMatch();
    void repeatRunsBuildOnThePreviousArchiveButLoseWhatCannotBeRead();

private:
    // A program directory that everybody can reach, with a copy of the runner and the real
    // zip: as root, runs go on as nobody, whom permissions stop.
    QString programDirForEverybody();
    // The runner of `programDir` with `arguments`, as nobody when this is root.
    ProgramResult runAsUser(const QString &programDir, const QStringList &arguments);
    QString saveDocument(TJobDocument &document);
    // A document of `count` jobs, each packing `source` into `out`.
    QString bigJobs(int count, const QString &source, const QString &out);
    // The current row's folder. Job files, sources and archives go below it, so they vanish with
    // it.
    std::unique_ptr<QTemporaryDir> m_work;
};

void TestRunner::init()
{
    // The assignment destroys the previous row's QTemporaryDir, which deletes its folder with all
    // that the row wrote.
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
}

// The file name is fixed, so a second call in the same test overwrites the first document. A test
// with two documents must have finished its run of the first before it saves the second. A failed
// save is only logged, and the path is returned all the same.
QString TestRunner::saveDocument(TJobDocument &document)
{
    const QString fileName = m_work->filePath(QStringLiteral("jobs.zal"));
    QString error;
    if (!document.SaveToFile(fileName, &error))
        qWarning() << error;
    return fileName;
}

// The tab-separated fields are depth, kind, checked, expanded, caption, destination, items and
// exclusions. "-" stands where a field does not apply: a group shows no check mark and a job no
// expansion. So Docs inside the group gives 1, job, 1, "-", while the unchecked Off at the top
// gives 0, job, 0, "-". Empty fields keep their tabs, so the columns stay in place.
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
    const ProgramResult result = runProgram(
        runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { QStringLiteral("--list"), saveDocument(document) });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
        QStringLiteral("0\tgroup\t-\t1\tDaily\t\t\t\n"
                       "1\tjob\t1\t-\tDocs\t/backup\t\"/data\"|\t*.tmp\n"
                       "0\tjob\t0\t-\tOff\t\t\t\n"));
}

void TestRunner::dryRunPrintsCommandLinesAndCreatesNothing()
{
    TJobDocument document;
    // The blanks in this name and in "a b" force quoting: the expected command line below has both
    // paths in single quotes.
    const QString destination = m_work->filePath(QStringLiteral("not yet"));
    writeFile(m_work->filePath(QStringLiteral("a b")), "a");
    document.AddJob({},
        jobRecord(
            QStringLiteral("On"), destination, QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("a b")))));
    const QModelIndex off = document.AddJob({}, jobRecord(QStringLiteral("Off"), destination, QStringLiteral("/c|")));
    document.setChecked(off, false);
    const QString file = saveDocument(document);
    const QString runner = runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR));

    ProgramResult result = runProgram(runner, { QStringLiteral("--dry-run"), file });
    QCOMPARE(result.exitCode, 0);
    QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // Archives written by the lines in a shell are the owner's alone, as the run's are.
    QCOMPARE(lines.size(), 2);
    // takeFirst also removes the umask line, so that lines.first() is the command itself in the
    // check that follows.
    QCOMPARE(lines.takeFirst(), QStringLiteral("umask 077"));
    QVERIFY2(
        // The packer as the program the link leads to, so that the line runs in a shell; files
        // that are compressed already are stored as they are, by default.
        QRegularExpression(
            QStringLiteral("^%1 -r -y -db -dc -dd -ds 1m -n %3 '%2/On_[0-9.]+-\\([0-9-.]+\\)\\.zip' -- '%4'$")
                .arg(QRegularExpression::escape(
                         QFileInfo(QStringLiteral(CORVALENT_PROGRAM_DIR "zip.exe")).canonicalFilePath()),
                    QRegularExpression::escape(destination),
                    QRegularExpression::escape(TProgramSettings::defaultStoreSuffixes().join(u':')),
                    QRegularExpression::escape(m_work->filePath(QStringLiteral("a b")))))
            .match(lines.first())
            .hasMatch(),
        qPrintable(lines.first()));
    // The command line names an archive in this folder, yet working it out must not create the
    // folder.
    QVERIFY(!QFileInfo::exists(destination));

    const QString drive = m_work->filePath(QStringLiteral("drive"));
    // --all brings in the unchecked job, and --to puts `drive` in place of the destinations in the
    // file. One refused job is enough for status 1, although the other still gets its command
    // line.
    result = runProgram(
        runner, { QStringLiteral("--dry-run"), QStringLiteral("--all"), QStringLiteral("--to"), drive, file });
    QCOMPARE(result.exitCode, 1);
    lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("umask 077"));
    // The quote is expected even though "drive" has no blank, because the archive's name that
    // follows contains parentheses.
    QVERIFY(lines[1].contains(QStringLiteral(" '%1/On_").arg(drive)));
    // The run would refuse the job whose item does not exist: a comment with the reason.
    QCOMPARE(lines[2], QStringLiteral("# Off: Not started: \"/c\" does not exist"));
    QVERIFY(!QFileInfo::exists(drive));
}

void TestRunner::runsTheCheckedJobsWithTheRealZip()
{
    writeFile(m_work->filePath(QStringLiteral("src/a.txt")), "a");
    TJobDocument document;
    const QString items = QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src")));
    document.AddJob({}, jobRecord(QStringLiteral("First"), m_work->filePath(QStringLiteral("one")), items));
    document.AddJob({}, jobRecord(QStringLiteral("Second"), m_work->filePath(QStringLiteral("two")), items));
    const ProgramResult result
        = runProgram(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { saveDocument(document) });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QDir(m_work->filePath(QStringLiteral("one"))).entryList({ QStringLiteral("First_*.zip") }).size(), 1);
    QCOMPARE(QDir(m_work->filePath(QStringLiteral("two"))).entryList({ QStringLiteral("Second_*.zip") }).size(), 1);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // Two reports per run, then one line per row.
    QCOMPARE(lines.size(), 6);
    // Both jobs may run at once, so their reports can come in either order and are searched for by
    // caption. The summary rows follow the file's order after all reports, which is why they can
    // be taken by index, at 4 and 5.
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
    // No folder can be made below a regular file, not even by root, so this destination fails
    // whoever runs the test.
    writeFile(m_work->filePath(QStringLiteral("blocker")), "a file where a folder should be");
    TJobDocument document;
    const QString blocked = m_work->filePath(QStringLiteral("blocker/sub"));
    document.AddJob({}, jobRecord(QStringLiteral("Blocked"), blocked, QStringLiteral("/etc/hostname|")));
    const QString file = saveDocument(document);
    ProgramResult result = runProgram(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { file });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(
        result.out.contains(QStringLiteral(" Blocked: destination not usable: ") + blocked), qPrintable(result.out));

    TJobDocument missing;
    missing.AddJob({},
        jobRecord(QStringLiteral("Missing"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("absent")))));
    // Saving `missing` replaces the job file of the first run, which has ended by now. Here the
    // destination could be made, and it is the absent item that stops the job before zip.
    result = runProgram(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { saveDocument(missing) });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.contains(QStringLiteral("Missing\tNot started: \"%1\" does not exist\t")
                                     .arg(m_work->filePath(QStringLiteral("absent")))),
        qPrintable(result.out));
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out/Missing_*"))));
}

void TestRunner::failedRunNamesZipsReason()
{
    // The report and the row name what zip said, not only what its exit status stands for.
    RunnerCopy copy(FakeProgramDir::Packer::Fake);
    writeFile(m_work->filePath(QStringLiteral("src/a.txt")), "a");
    TJobDocument document;
    // The exclusions carry instructions to the fake packer: each "say=" gives a line for it to
    // print and "status=" its exit status. Status 5 becomes the text about a severe error in the
    // zipfile format, and of the two lines printed the first, the I/O error, is the one expected
    // in parentheses.
    document.AddJob({},
        jobRecord(QStringLiteral("Full"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src"))),
            QStringLiteral("\"say=zip I/O error: No space left on device\" \"say=zip error: Output file write failure "
                           "(write error on zip file)\" status=5")));
    ProgramResult result = runProgram(copy.runner(), { saveDocument(document) });
    QCOMPARE(result.exitCode, 1);
    const QString said = QStringLiteral(
        "Full: Finished: a severe error in the zipfile format was detected (zip I/O error: No space left on device)\n");
    QVERIFY2(result.out.contains(said), qPrintable(result.out));
    // The same reason once more in the summary row, told from the report by the tab after the
    // caption in place of a colon.
    QVERIFY2(result.out.contains(QStringLiteral("Full\tFinished: a severe error in the zipfile format was detected "
                                                "(zip I/O error: No space left on device)\t")),
        qPrintable(result.out));

    // The real zip on a full file system: a small tmpfs in a mount namespace of this test's own,
    // so nothing outlives it. Only where mounting is allowed.
    const QString full = m_work->filePath(QStringLiteral("full"));
    QVERIFY(QDir().mkpath(full));
    // The order matters. unshare gives this process its own mount namespace, which the runner
    // started later inherits. Making "/" private recursively then keeps the new mount from
    // spreading to the system's namespace where mounts are shared. Only after both may the tmpfs
    // be mounted. By this point the checks with the fake packer have passed, so a skip leaves out
    // just the part with the real zip.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", QFile::encodeName(full).constData(), "tmpfs", 0, "size=256k") != 0)
        QSKIP("no tmpfs can be mounted here");
    // 2 MB of data that does not compress cannot fit into the 256 KB file system, so zip must run
    // out of space. The source itself lies outside the tmpfs.
    writeRandomFile(m_work->filePath(QStringLiteral("src/big")), 2);
    TJobDocument real;
    real.AddJob({},
        jobRecord(
            QStringLiteral("Real"), full, QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src")))));
    // The result is kept and checked only after the unmount. A failing QCOMPARE returns at once
    // and would leave the tmpfs mounted inside the folder that m_work has to delete.
    result = runProgram(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { saveDocument(real) });
    ::umount2(QFile::encodeName(full).constData(), MNT_DETACH);
    QCOMPARE(result.exitCode, 1);
    // The text of zip's exit status is left open, since what matters is the reason in parentheses.
    // MultilineOption lets ^ and $ match at each line of the output instead of only at its ends.
    static const QRegularExpression told(
        QStringLiteral("^\\d\\d.\\d\\d.\\d\\d Real: Finished: [^\n]* \\(zip I/O error: No space left on device\\)$"),
        QRegularExpression::MultilineOption);
    QVERIFY2(told.match(result.out).hasMatch(), qPrintable(result.out));
}

void TestRunner::usageErrorsExitWithTwo_data()
{
    // "JOBS" stands for the path of a good job file, which the test fills in. In the rows that use
    // it the options are therefore the one thing wrong.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no job file") << QStringList();
    QTest::newRow("two job files") << QStringList { QStringLiteral("a.zal"), QStringLiteral("b.zal") };
    QTest::newRow("dry run and list") << QStringList { QStringLiteral("--dry-run"), QStringLiteral("--list"),
        QStringLiteral("JOBS") };
    QTest::newRow("jobs not a number") << QStringList { QStringLiteral("--jobs"), QStringLiteral("many"),
        QStringLiteral("JOBS") };
    QTest::newRow("unknown option") << QStringList { QStringLiteral("--fast"), QStringLiteral("JOBS") };
    QTest::newRow("unreadable job file") << QStringList { QStringLiteral("/nonexistent/jobs.zal") };
    QTest::newRow("job file is a directory") << QStringList { QStringLiteral("/") };
}

void TestRunner::usageErrorsExitWithTwo()
{
    QFETCH(QStringList, arguments);
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("J"), m_work->filePath(QStringLiteral("out")), QStringLiteral("/x|")));
    arguments.replaceInStrings(QStringLiteral("JOBS"), saveDocument(document));
    const ProgramResult result = runProgram(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!result.err.isEmpty());
    // The complaint goes to standard error alone, so a script that reads the output gets nothing
    // it could mistake for a result. The missing folder shows that no job was begun.
    QCOMPARE(result.out, QString());
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
}

void TestRunner::missingPackerExitsWithThree()
{
    RunnerCopy copy(FakeProgramDir::Packer::Missing);
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("J"), m_work->filePath(QStringLiteral("out")), QStringLiteral("/x|")));
    // The dry run too: its lines would name a program that is not there.
    for (const QStringList &options : { QStringList(), QStringList { QStringLiteral("--dry-run") } }) {
        const ProgramResult result = runProgram(copy.runner(), options + QStringList { saveDocument(document) });
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(result.err, QStringLiteral("Packing engine is not found. Reinstalling the program is required.\n"));
        // Empty output, without even the dry run's umask line, shows that the packer is looked for
        // before any job is taken up.
        QCOMPARE(result.out, QString());
    }
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
}

void TestRunner::boundComesFromJobsOrTheSettingsFile_data()
{
    // `bound` is the number of packers that may run at once. The test queues five jobs and each
    // bound is lower than that, so it is the limit and not the number of jobs that shows.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("bound");
    QTest::newRow("settings file") << QByteArray("[General]\r\nCountOfProcessesAtOnce=1\r\n") << QStringList() << 1;
    QTest::newRow("--jobs wins") << QByteArray("[General]\r\nCountOfProcessesAtOnce=1\r\n")
                                 << QStringList { QStringLiteral("--jobs"), QStringLiteral("2") } << 2;
    // -4 is a number, so it is raised to 1, unlike "many" in usageErrorsExitWithTwo_data, which is
    // refused with status 2.
    QTest::newRow("below one means one") << QByteArray()
                                         << QStringList { QStringLiteral("--jobs"), QStringLiteral("-4") } << 1;
    // Empty settings mean that no settings file is written at all, so the runner has neither
    // source for its bound.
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
    // A fake packer that is given the gate's directive waits until open() is called. The directive
    // reaches it through the job's exclusions, next to "running=", which names the folder for the
    // start records.
    const PackerGate gate(m_work->path());
    TJobDocument document;
    for (int i = 0; i < 5; ++i)
        document.AddJob({},
            jobRecord(QStringLiteral("J%1").arg(i), m_work->filePath(QStringLiteral("out")),
                QStringLiteral("\"%1\"|").arg(running),
                QStringLiteral("running=%1 %2").arg(running, gate.directive())));
    QProcess process;
    process.start(copy.runner(), options << saveDocument(document));
    // The first `bound` runs record their start while held at the gate together, so the last
    // of them counts them all; only then may they end and make room for the rest.
    QTRY_COMPARE_WITH_TIMEOUT(startRecords(running).size(), bound, Timeout);
    // The gate stays open, so the jobs still queued pass it without waiting: with a bound of 2,
    // the other three follow as places become free.
    gate.open();
    QVERIFY(process.waitForFinished(Timeout));
    QCOMPARE(process.exitCode(), 0);
    // The wait above can pass while a surplus run is still on its way, so it proves only that the
    // bound is reached. The highest count over the whole process proves that it is not exceeded.
    QCOMPARE(highestConcurrency(running), bound);
}

void TestRunner::stopSignalAbortsWaitingJobs()
{
    RunnerCopy copy(FakeProgramDir::Packer::Fake);
    const PackerGate gate(m_work->path());
    TJobDocument document;
    for (int i = 0; i < 3; ++i)
        document.AddJob({},
            jobRecord(QStringLiteral("J%1").arg(i), m_work->filePath(QStringLiteral("out")),
                QStringLiteral("\"%1\"|").arg(m_work->path()), gate.directive()));
    QProcess process;
    // One place for three jobs: J0 is held at the gate, and J1 and J2 must still be waiting when
    // the signal comes.
    process.start(copy.runner(), { QStringLiteral("--jobs"), QStringLiteral("1"), saveDocument(document) });
    QVERIFY(process.waitForStarted(Timeout));
    QByteArray out;
    // The signal may be sent only once J0 has started, or there would be no started run to finish.
    // The loop also ends when the runner exits or stays silent too long, as waitForReadyRead then
    // returns false; the checks further down tell these cases apart.
    while (!out.contains("J0: processing...") && process.waitForReadyRead(Timeout))
        out += process.readAllStandardOutput();
    // The signal goes to the runner's process alone, not to its packer.
    // stopSignalsToTheProcessGroup covers signals that reach a whole group.
    QVERIFY(::kill(static_cast<pid_t>(process.processId()), SIGTERM) == 0);
    // J0 is held at the gate until the runner has taken the stop in.
    while (!out.contains("Stopping:") && process.waitForReadyRead(Timeout))
        out += process.readAllStandardOutput();
    gate.open();
    QVERIFY(process.waitForFinished(Timeout));
    out += process.readAllStandardOutput();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Status 1 because two jobs were aborted, although the started one finished well. A single
    // stop does not give 130.
    QCOMPARE(process.exitCode(), 1);
    const QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    // The started run went to its end; the waiting two never started.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^J0\tFinished: OK\t"))).size(), 1);
    // The three tabs at the end are three empty fields, the same that hold digits in the row of a
    // finished run: these jobs have none to show.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^J[12]\tAborted by user\t\t\t$"))).size(), 2);
}

// The jobs differ in caption only. As the caption is part of the archive's name, their archives
// stay apart in the one folder `out`.
QString TestRunner::bigJobs(int count, const QString &source, const QString &out)
{
    TJobDocument document;
    for (int i = 0; i < count; ++i)
        document.AddJob({}, jobRecord(QStringLiteral("Big%1").arg(i), out, QStringLiteral("\"%1\"|").arg(source)));
    return saveDocument(document);
}

void TestRunner::nothingSelectedExitsWithFour()
{
    TJobDocument document;
    // A group without jobs must not count as a selection, nor must the unchecked job below.
    document.AddGroup(QStringLiteral("Empty"));
    const QModelIndex off = document.AddJob({},
        jobRecord(QStringLiteral("Off"), m_work->filePath(QStringLiteral("out")), QStringLiteral("/etc/hostname|")));
    document.setChecked(off, false);
    const QString runner = runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR));
    for (const QStringList &options : { QStringList(), QStringList { QStringLiteral("--dry-run") } }) {
        const ProgramResult result = runProgram(runner, options + QStringList { saveDocument(document) });
        QCOMPARE(result.exitCode, 4);
        QVERIFY2(result.err.contains(QStringLiteral("--all takes every job")), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
    // The help names every exit status.
    const ProgramResult help = runProgram(runner, { QStringLiteral("--help") });
    QCOMPARE(help.exitCode, 0);
    // The blanks around each number keep a short status from being found inside a longer one: "  1
    // " does not match in "  130 ".
    for (const char *status : { "  0 ", "  1 ", "  2 ", "  3 ", "  4 ", "  130 " })
        QVERIFY2(help.out.contains(QString::fromLatin1(status)), status);
}

void TestRunner::unreadableEntriesFailTheJobButKeepTheArchive_data()
{
    // `shape` is the entry made below src; a "/" at its end makes it a folder holding inner.txt.
    // In `status`, "%1" stands for the path of src.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("unreadable file") << QStringLiteral("secret.txt")
                                     << QStringLiteral("Finished: zip could not open a specified file to read; 1 entry "
                                                       "not packed: \"%1/secret.txt\" (could not open for reading)")
                                     << 1;
    // zip adds a folder it cannot list as an empty one and says nothing.
    QTest::newRow("folder that cannot be listed")
        << QStringLiteral("locked/")
        << QStringLiteral("Failed; 1 entry not packed: \"%1/locked\" (folder could not be read)") << 1;
    // A folder with read but without execute permission gives away its names but lets nothing
    // inside be reached. So the entry reported is inner.txt, where the row before reports the
    // folder itself.
    QTest::newRow("folder that cannot be searched")
        << QStringLiteral("listed/")
        << QStringLiteral("Failed; 1 entry not packed: \"%1/listed/inner.txt\" (name not matched)") << 1;
    // Left out and counted, in the summary line too, but not a failure.
    QTest::newRow("FIFO") << QStringLiteral("fifo")
                          << QStringLiteral("Finished: OK; 1 special file (FIFO, socket, device) left out: \"%1/fifo\"")
                          << 0;
}

void TestRunner::unreadableEntriesFailTheJobButKeepTheArchive()
{
    QFETCH(QString, shape);
    QFETCH(QString, status);
    QFETCH(int, exitCode);
    const QString programDir = programDirForEverybody();
    QVERIFY(!programDir.isEmpty());
    writeFile(m_work->filePath(QStringLiteral("src/readable.txt")), "everybody");
    const QString src = m_work->filePath(QStringLiteral("src"));
    if (shape == u"fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(src + QStringLiteral("/fifo")).constData(), 0644) == 0);
    } else {
        // Only its owner may read it (list a folder), or, for "listed", list but not search it.
        const QString path = src + u'/' + shape;
        writeFile(shape.endsWith(u'/') ? path + QStringLiteral("inner.txt") : path, "nobody");
        // For nobody the bits for others decide. secret.txt and locked/ leave the execute bit
        // alone, which allows neither reading the file nor listing the folder; listed/ leaves the
        // read bit alone.
        QVERIFY(QFile::setPermissions(path,
            shape == u"listed/" ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
    }
    const QString out = m_work->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // programDirForEverybody has opened the work folder to everybody. Its permissions are passed
    // on here, as nobody could not write the archive into a folder made by root otherwise.
    QVERIFY(QFile::setPermissions(out, QFile::permissions(m_work->path())));
    TJobDocument document;
    document.AddJob({},
        jobRecord(
            QStringLiteral("Mixed"), out, QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src")))));
    const QString jobs = saveDocument(document);
    QVERIFY(QFile::setPermissions(jobs, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup));

    const ProgramResult result = runAsUser(programDir, { jobs });
    QCOMPARE(result.exitCode, exitCode);
    // The summary line names what was lost or left out.
    QVERIFY2(result.out.contains(QStringLiteral("\nMixed\t") + status.arg(src) + u'\t'),
        qPrintable(result.out + result.err));
    const QStringList archives = QDir(out).entryList({ QStringLiteral("Mixed_*.zip") }, QDir::Files);
    QCOMPARE(archives.size(), 1);
    const QString archive = out + u'/' + archives.first();
    // Both sides are truth values: the notice must appear in the rows that fail and must be absent
    // for the FIFO, where no readable data was lost.
    QCOMPARE(result.out.contains(
                 QStringLiteral("Mixed: the archive was written with every file that could be read: ") + archive),
        exitCode != 0);
    QVERIFY(archiveIsSound(archive));
    QProcess list;
    // -Z1 prints bare entry names, one to a line, so that the searches below meet nothing but
    // names.
    list.start(QStringLiteral("unzip"), { QStringLiteral("-Z1"), archive });
    QVERIFY(list.waitForFinished(Timeout));
    const QString entries = QString::fromUtf8(list.readAllStandardOutput());
    QVERIFY2(entries.contains(QStringLiteral("src/readable.txt")), qPrintable(entries));
    QVERIFY(!entries.contains(QStringLiteral("secret")) && !entries.contains(QStringLiteral("inner")));
    QVERIFY(!entries.contains(QStringLiteral("fifo")));
}

// Returns an empty string on failure, for the caller to check: QVERIFY returns without a value and
// cannot be used in a function that has a result.
QString TestRunner::programDirForEverybody()
{
    // QTemporaryDir makes its folder for the owner alone. Without these permissions nobody could
    // not even pass through it to the runner, the job file or the sources.
    if (!QFile::setPermissions(m_work->path(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther
                | QFile::ExeOther | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup))
        return {};
    const QString programDir = m_work->filePath(QStringLiteral("program/"));
    // The link leads straight to the real zip, not to the build's own link to it. The runner is
    // copied so that it finds its packer in this directory.
    if (!QDir().mkpath(programDir)
        || !QFile::copy(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), runnerIn(programDir))
        || !QFile::link(QFileInfo(QStringLiteral(CORVALENT_PROGRAM_DIR "zip.exe")).canonicalFilePath(),
            programDir + QStringLiteral("zip.exe")))
        return {};
    return programDir;
}

ProgramResult TestRunner::runAsUser(const QString &programDir, const QStringList &arguments)
{
    if (::geteuid() != 0)
        return runProgram(runnerIn(programDir), arguments);
    // Clearing the groups matters as much as changing the user, since root's supplementary groups
    // could still open files to the process. setpriv replaces itself with the runner, so the exit
    // status is the runner's own.
    return runProgram(QStringLiteral("setpriv"),
        QStringList { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
            QStringLiteral("--clear-groups"), runnerIn(programDir) }
            + arguments);
}

// `second` is used only when `stops` is 2, hence the 0 in the other rows. The signals need not be
// of one kind to add up: SIGINT followed by SIGTERM counts as two stops.
void TestRunner::stopSignalsToTheProcessGroup_data()
{
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("one: started runs finish") << 1 << SIGINT << 0;
    QTest::newRow("two: running zips are ended") << 2 << SIGINT << SIGTERM;
    // A closed terminal hangs the runner up: it stops as for SIGTERM.
    QTest::newRow("hang-up: started runs finish") << 1 << SIGHUP << 0;
    QTest::newRow("two hang-ups: running zips are ended") << 2 << SIGHUP << SIGHUP;
}

void TestRunner::stopSignalsToTheProcessGroup()
{
    QFETCH(int, stops);
    QFETCH(int, first);
    QFETCH(int, second);
    const QString source = m_work->filePath(QStringLiteral("source"));
    QVERIFY(QDir().mkpath(source));
    // 48 MB that do not compress keep both zips at work long enough for the signals to find them
    // running.
    writeRandomFile(source + QStringLiteral("/random.bin"), 48);
    const QString out = m_work->filePath(QStringLiteral("out"));
    QProcess process;
    // The runner leads a process group of its own, as a shell gives each command line, so a
    // signal to the group reaches it and everything it started there.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    // Two places for four jobs: Big0 and Big1 run while Big2 and Big3 wait.
    process.start(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)),
        { QStringLiteral("--jobs"), QStringLiteral("2"), bigJobs(4, source, out) });
    QVERIFY(process.waitForStarted(Timeout));
    // setpgid(0, 0) gave the group the child's own process id, so the negated id addresses the
    // whole group in kill(). It has to be read while the runner is alive: processId() is 0
    // afterwards, and kill(0) would signal the test's own group.
    const auto group = static_cast<pid_t>(process.processId());
    QByteArray output;
    // Looks through what has been read before it waits, because the text may have come along with
    // an earlier one. Everything stays in `output`, as the checks at the end need the complete
    // reports. Returns false when the runner ends or falls silent without the text.
    const auto waitFor = [&](const QByteArray &text) {
        while (output.count(text) == 0 && process.waitForReadyRead(Timeout))
            output += process.readAllStandardOutput();
        return output.contains(text);
    };
    QVERIFY(waitFor("Big1: processing..."));
    // Sent to the whole group, yet the first signal must leave the running zips unharmed: the rows
    // with one stop demand two sound archives.
    QVERIFY(::kill(-group, first) == 0);
    if (stops == 2) {
        // The second signal has to wait until the first was taken in. Two pending signals of the
        // same kind merge into one, so the row with two hang-ups could otherwise count as a single
        // stop.
        QVERIFY(waitFor("Stopping:"));
        QVERIFY(::kill(-group, second) == 0);
    }
    QVERIFY(process.waitForFinished(Timeout));
    output += process.readAllStandardOutput();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    // Nothing started after the first signal.
    QCOMPARE(lines.filter(QStringLiteral(": processing...")).size(), 2);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Big[23]\tAborted by user\t\t\t$"))).size(), 2);
    const QStringList files = filesBelow(out);
    if (stops == 1) {
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^Big[01]\tFinished: OK\t"))).size(), 2);
        QCOMPARE(files.size(), 2);
        for (const QString &file : files) {
            QVERIFY2(file.startsWith(QStringLiteral("Big")) && file.endsWith(QStringLiteral(".zip")), qPrintable(file));
            QVERIFY(archiveIsSound(out + u'/' + file));
        }
    } else {
        QCOMPARE(process.exitCode(), 130);
        // zip removes its temporary file when it is ended: no archive, nothing half written,
        // and the private folders went too.
        QCOMPARE(files, QStringList());
        // filesBelow does not list folders, so an empty one left behind is caught only here.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

void TestRunner::closedOutputEndsNothing()
{
    writeFile(m_work->filePath(QStringLiteral("src/a.txt")), "a");
    const QString out = m_work->filePath(QStringLiteral("out"));
    TJobDocument document;
    document.AddJob({},
        jobRecord(
            QStringLiteral("Piped"), out, QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("src")))));
    // The reader of the pipe is gone long before the runner's reports come.
    const ProgramResult result = runProgram(QStringLiteral("bash"),
        { QStringLiteral("-c"), QStringLiteral("\"$0\" \"$1\" | true; echo ${PIPESTATUS[0]}"),
            runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), saveDocument(document) });
    // The words after the script become $0 and $1, so the paths need no quoting inside it.
    // PIPESTATUS[0] is the runner's own status, where the pipeline's would be that of `true`. A
    // runner killed by SIGPIPE would show as 128 + 13 = 141.
    QCOMPARE(result.out, QStringLiteral("0\n"));
    const QStringList archives = QDir(out).entryList({ QStringLiteral("Piped_*.zip") }, QDir::Files);
    QCOMPARE(archives.size(), 1);
    QVERIFY(archiveIsSound(out + u'/' + archives.first()));
}

void TestRunner::twoRunnersShareADestination()
{
    const QString out = m_work->filePath(QStringLiteral("out"));
    // Jobs of their own (the same caption queued in the same millisecond would name the
    // same archive), testing and writing one folder at the same time, as a window and a
    // cron job may.
    QList<QProcess *> runners;
    for (const QString &prefix : { QStringLiteral("A"), QStringLiteral("B") }) {
        TJobDocument document;
        for (int i = 0; i < 150; ++i) {
            const QString source = m_work->filePath(QStringLiteral("src/f%1.txt").arg(i));
            writeFile(source, QByteArray::number(i));
            document.AddJob(
                {}, jobRecord(QStringLiteral("%1%2").arg(prefix).arg(i), out, QStringLiteral("\"%1\"|").arg(source)));
        }
        // Each runner gets a job file of its own name. saveDocument would write the same file
        // twice, perhaps before the first runner has read it.
        const QString jobs = m_work->filePath(prefix + QStringLiteral(".zal"));
        QVERIFY(document.SaveToFile(jobs, nullptr));
        // The test object is the parent, so a process is still cleaned up when a failing check
        // returns before the delete below.
        runners << new QProcess(this);
        runners.last()->start(runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { jobs });
    }
    for (QProcess *runner : std::as_const(runners)) {
        QVERIFY(runner->waitForFinished(Timeout));
        const QString output = QString::fromUtf8(runner->readAllStandardOutput());
        // "not usable" is the report for a destination that fails the runner's test. Neither
        // runner's test of the folder may disturb the other's.
        QVERIFY2(!output.contains(QStringLiteral("not usable")), qPrintable(output));
        QVERIFY2(runner->exitCode() == 0, qPrintable(output.right(3000)));
        delete runner;
    }
    QCOMPARE(QDir(out).entryList({ QStringLiteral("*.zip") }, QDir::Files).size(), 300);
    // 2 runners with 150 jobs make 300 archives. Counting all entries, hidden ones and folders
    // too, must give the same number, so neither runner left anything else behind.
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 300);
}

void TestRunner::dryRunShowsWhatWildcardsMatch()
{
    // b.tmp is made before a.tmp, so that the expected order comes from sorting. The hidden file
    // ends in .tmp as well, but "*" does not match a leading dot, as in a shell.
    for (const char *name : { "src/b.tmp", "src/a.tmp", "src/keep.txt", "src/.hidden.tmp" })
        writeFile(m_work->filePath(QString::fromLatin1(name)), name);
    const QString src = m_work->filePath(QStringLiteral("src"));
    TJobDocument document;
    document.AddJob({},
        jobRecord(QStringLiteral("Wild"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1/keep.txt\"|\"%1/*.tmp\"|").arg(src)));
    // keep.txt exists, yet one item without a match is enough to refuse the whole job.
    document.AddJob({},
        jobRecord(QStringLiteral("None"), m_work->filePath(QStringLiteral("out")),
            QStringLiteral("\"%1/keep.txt\"|\"%1/*.none\"|").arg(src)));
    const ProgramResult result = runProgram(
        runnerIn(QStringLiteral(CORVALENT_PROGRAM_DIR)), { QStringLiteral("--dry-run"), saveDocument(document) });
    QCOMPARE(result.exitCode, 1);
    // Matches sorted in the item's place; an item that matches nothing stops the run before
    // zip, so its job is a comment.
    QVERIFY2(result.out.endsWith(QStringLiteral(" -- %1/keep.txt %1/a.tmp %1/b.tmp\n"
                                                "# None: Not started: \"%1/*.none\" matches nothing\n")
                                     .arg(src)),
        qPrintable(result.out));
}

void TestRunner::repeatRunsBuildOnThePreviousArchiveButLoseWhatCannotBeRead()
{
    const QString programDir = programDirForEverybody();
    QVERIFY(!programDir.isEmpty());
    const QString src = m_work->filePath(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/readable.txt"), "everybody");
    writeFile(src + QStringLiteral("/secret.txt"), "was readable once");
    const QString out = m_work->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    QVERIFY(QFile::setPermissions(out, QFile::permissions(m_work->path())));
    TJobDocument document;
    document.AddJob({}, jobRecord(QStringLiteral("Mixed"), out, QStringLiteral("\"%1\"|").arg(src)));
    const QString jobs = saveDocument(document);
    QVERIFY(QFile::setPermissions(jobs, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup));
    // The names differ only in the digits after the caption. After sorting, the last one is taken
    // for the newer archive.
    const auto archives = [&out] {
        QStringList names = QDir(out).entryList({ QStringLiteral("Mixed_*.zip") }, QDir::Files);
        names.sort();
        return names;
    };

    ProgramResult result = runAsUser(programDir, { jobs });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(archives().size(), 1);
    const QString base = archives().constFirst();
    // The dry run shows the command with the archive it builds on; --full without one.
    result = runAsUser(programDir, { QStringLiteral("--dry-run"), jobs });
    QCOMPARE(result.exitCode, 0);
    // The earlier archive is the input, -FS brings its contents in line with the files, and --out
    // sends the result to a new archive, so the earlier one stays as it was.
    QVERIFY2(
        result.out.contains(shellQuoted(out + u'/' + base) + QStringLiteral(" -FS --out ")), qPrintable(result.out));
    result = runAsUser(programDir, { QStringLiteral("--dry-run"), QStringLiteral("--full"), jobs });
    QVERIFY2(!result.out.contains(QStringLiteral("-FS")), qPrintable(result.out));

    // zip takes a file whose size and time are unchanged without opening it: one that has
    // become unreadable must not stay in the archive as its old copy, unsaid.
    QVERIFY(QFile::setPermissions(src + QStringLiteral("/secret.txt"),
        ::geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner : QFile::Permissions()));
    // Changing permissions alters neither size nor modification time, so by those two the copy of
    // secret.txt in the earlier archive still looks current.
    result = runAsUser(programDir, { jobs });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.contains(QStringLiteral("\nMixed\tFinished: zip could not open a specified file to read; 1 "
                                                "entry not packed: \"%1/secret.txt\" (could not open for reading)\t")
                                     .arg(src)),
        qPrintable(result.out + result.err));
    // One archive from each of the two real runs; the two dry runs in between added none.
    QCOMPARE(archives().size(), 2);
    const QString repeat = out + u'/' + archives().constLast();
    QVERIFY(archiveIsSound(repeat));
    const ProgramResult listed = runProgram(QStringLiteral("unzip"), { QStringLiteral("-Z1"), repeat });
    QVERIFY(listed.out.contains(QStringLiteral("readable.txt")));
    QVERIFY2(!listed.out.contains(QStringLiteral("secret")), qPrintable(listed.out));
}

// The guiless main sets up a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestRunner)
#include "tst_runner.moc"
