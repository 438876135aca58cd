// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineProbe.h"
#include "FakePacker.h"
#include "core/common/TimeText.h"
#include "core/engine/ArchiveRetention.h"
#include "core/engine/TBackupEngine.h"
#include "core/engine/TStagingRecord.h"
#include "core/platform/DirectoryHandle.h"
#include "core/platform/FileSystem.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

#include <unistd.h>

namespace {

// Milliseconds. The QTRY_ macros run the event loop while they poll and go on as soon as the
// condition holds, so a long limit costs time only when a test fails.
constexpr int Timeout = 20000;

// Sends the archive to `path`: its folder and its name.
void placeArchive(TPackerCommand &command, const QString &path)
{
    // QFileInfo::path() has no slash at its end, so one is added: "/w/Job.zip" becomes the folder
    // "/w/" and the name "Job.zip".
    const QFileInfo archive(path);
    command.destination = archive.path() + u'/';
    command.archiveName = archive.fileName();
}

// The fake packer reads its directives wherever they stand; as patterns they are not
// looked at before the start, and the one item exists. Each archive has a name of its own.
TPackerCommand fakeLine(const QString &directives)
{
    // Both are static so that they last over all tests of the program. The counter gives a1.zip,
    // a2.zip and so on in one folder, and no run finds its name taken by the archive of an earlier
    // test.
    static int archives = 0;
    static QTemporaryDir destination;
    TPackerCommand command;
    command.switches = QStringList { QStringLiteral("-r") };
    placeArchive(command, destination.filePath(QStringLiteral("a%1.zip").arg(++archives)));
    // Directives are split at blanks: "status=18 noarchive" becomes two patterns and an empty
    // string none. A directive that contains a blank has to be appended to `patterns` by the
    // caller.
    command.patterns = directives.split(u' ', Qt::SkipEmptyParts);
    // The test program itself is a file certain to exist; a missing item would keep the run from
    // starting.
    command.items = QStringList { QCoreApplication::applicationFilePath() };
    return command;
}

QString readAll(const QString &fileName)
{
    // A file that cannot be opened reads as an empty string, so a missing record shows up as a
    // failed comparison with the expected text.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The tests drive TBackupEngine with a fake zip.exe. Directives in the command tell the fake how
// to end, what to print and which files to write; EngineProbe records the engine's reports,
// together with its counters at the moment of delivery. A PackerGate holds packers until the test
// opens it, so the tests can look at running states without relying on timing. init() and
// cleanup() surround each data row, which therefore starts with a new engine.
class TestBackupEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exitStatusGivesTextAndCode_data();
    void exitStatusGivesTextAndCode();
    void failedRunsNameZipsReason_data();
    void failedRunsNameZipsReason();
    void packerThatCannotRunEndsTheRunAsError_data();
    void packerThatCannotRunEndsTheRunAsError();
    void commandThatMustNotRunIsNotStarted_data();
    void commandThatMustNotRunIsNotStarted();
    void packerGetsItsArgumentsAndNoZipOptions_data();
    void packerGetsItsArgumentsAndNoZipOptions();
    void startReportArrivesBeforeThePackerStarts();
    void endReportIsDeliveredBeforeTheCountDrops();
    void consoleOutputIsHandedOverInWholeLines();

    void runStartsUpToTheBoundInQueueOrder();
    void runCountsRunsAlreadyGoing();
    void boundIsNeverExceeded();
    void runWithNothingToDoEndsTheEngine();
    void pauseLetsRunsFinishAndKeepsItemsWaiting();
    void abortEmptiesTheQueueAndEndsOnce();
    void abortWhileNothingRunsOnlySetsTheState();
    void runItemStartsAtOnceUnlessPaused();
    void heldStartsWaitAndKeepTheEngineRunning();
    void removeItemAndIndexOfKeyAreExact();

    void shutdownLetsRunsEndAndDropsTheirReports();
    void archiveGoesToItsNameThroughAPrivateFolder_data();
    void archiveGoesToItsNameThroughAPrivateFolder();
    void runsInOneDestinationShareTheFolderUnderNamesOfTheirOwn();
    void takenNameNeverCostsTheArchive_data();
    void takenNameNeverCostsTheArchive();
    void staleStagingFoldersOfEndedRunsGo();
    void destroyingARunningEngineIsSafe_data();
    void destroyingARunningEngineIsSafe();

private:
    std::unique_ptr<FakeProgramDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<TBackupEngine> m_engine;
};

void TestBackupEngine::init()
{
    // Every test starts without records of staging folders.
    QDir(StagingRecords::folder()).removeRecursively();
    // Making these anew for each row keeps files, queue items and reports of one test out of the
    // next.
    m_programDir = std::make_unique<FakeProgramDir>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_work->isValid());
    m_engine = std::make_unique<TBackupEngine>();
    // The engine takes zip.exe from this folder. Tests that need another packer set a different
    // folder before they call Run().
    m_engine->setProgramDirectory(m_programDir->path());
}

void TestBackupEngine::cleanup()
{
    // The engine goes first: its destructor sees running packers to their end, and these still use
    // the work folder and the program folder.
    m_engine.reset();
    m_work.reset();
    m_programDir.reset();
}

void TestBackupEngine::exitStatusGivesTextAndCode_data()
{
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("code");
    // Status 0 is the one success; the other known codes are errors although their text also
    // begins with "Finished: ". An empty message, as for 1, 6 and 17, leaves that prefix standing
    // with its blank.
    const auto row = [](int exitStatus, const char *message) {
        QTest::addRow("%d", exitStatus) << exitStatus << QStringLiteral("Finished: ") + QString::fromLatin1(message)
                                        << int(exitStatus == 0 ? pisFinished : pisError);
    };
    row(0, "OK");
    row(1, "");
    row(2, "unexpected end of zip file");
    row(3, "a generic error in the zipfile format was detected");
    row(4, "zip was unable to allocate memory for one or more buffers during program initialization");
    row(5, "a severe error in the zipfile format was detected");
    row(6, "");
    row(7, "invalid comment format");
    row(8, "zip -T failed or out of memory");
    row(9, "the user aborted zip prematurely with CTRL-C (or similar)");
    row(10, "zip encountered an error while using a temp file");
    row(11, "read or seek error");
    row(12, "zip has nothing to do");
    row(13, "missing or empty zip file");
    row(14, "error writing to a file");
    row(15, "zip was unable to create a file to write to");
    row(16, "bad command line parameters");
    row(17, "");
    row(18, "zip could not open a specified file to read");
    // A status outside the table is told by its number, with "Failed: " in place of "Finished: ".
    QTest::addRow("19") << 19 << QStringLiteral("Failed: zip.exe ended with the unknown exit status 19")
                        << int(pisError);
}

void TestBackupEngine::exitStatusGivesTextAndCode()
{
    QFETCH(int, exitStatus);
    QFETCH(QString, status);
    QFETCH(int, code);
    // The probe is made before the run starts so that it also catches the start report.
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("key"), fakeLine(QStringLiteral("status=%1").arg(exitStatus)));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    // A run gives exactly two reports, the start at index 0 and the end at index 1. Other tests
    // here read reports[1] on the strength of this order.
    QCOMPARE(probe.reports.size(), 2);
    QCOMPARE(probe.reports[0].status, QStringLiteral("processing..."));
    QCOMPARE(probe.reports[0].code, pisBackuping);
    QCOMPARE(probe.reports[1].key, QStringLiteral("key"));
    QCOMPARE(probe.reports[1].status, status);
    QCOMPARE(int(probe.reports[1].code), code);
    // The count, the state and the single end signal are all settled by the time the end report
    // has been seen from the event loop.
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::failedRunsNameZipsReason_data()
{
    // Each entry of `said` becomes one line of the packer's output, printed before it ends with
    // `exitStatus`.
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("status");
    // The I/O line comes first in the output and is still the one quoted, ahead of the later "zip
    // error" line. Among several lines of the latter kind the last one counts.
    QTest::newRow("the system's reason before zip's own")
        << QStringList { QStringLiteral("zip I/O error: No space left on device"),
               QStringLiteral("zip error: Output file write failure (write error on zip file)") }
        << 5 << "Finished: a severe error in the zipfile format was detected (zip I/O error: No space left on device)";
    // Status 1 has no text of its own, so zip's line takes its place, without brackets around it.
    QTest::newRow("a status without a message") << QStringList { QStringLiteral("zip error: Interrupted (aborting)") }
                                                << 1 << "Finished: zip error: Interrupted (aborting)";
    QTest::newRow("the last of several") << QStringList {
        QStringLiteral("zip error: first"), QStringLiteral("  zip error: second  ")
    } << 15 << "Finished: zip was unable to create a file to write to (zip error: second)";
    // Escape and carriage return come out as the visible characters \x1b and \r, so a file name
    // echoed by zip cannot steer whatever displays the status.
    QTest::newRow("control characters shown")
        << QStringList { QStringLiteral("zip error: Nothing to do! (a\x1b[2Jb\rc)") } << 12
        << "Finished: zip has nothing to do (zip error: Nothing to do! (a\\x1b[2Jb\\rc))";
    QTest::newRow("a warning is no reason") << QStringList { QStringLiteral("zip warning: name not matched: x") } << 14
                                            << "Finished: error writing to a file";
    QTest::newRow("unknown status") << QStringList { QStringLiteral("zip error: odd") } << 40
                                    << "Failed: zip.exe ended with the unknown exit status 40 (zip error: odd)";
    // The line looks like an error, but with status 0 it is not quoted.
    QTest::newRow("an OK run tells none")
        << QStringList { QStringLiteral("zip error: not really") } << 0 << "Finished: OK";
}

void TestBackupEngine::failedRunsNameZipsReason()
{
    QFETCH(QStringList, said);
    QFETCH(int, exitStatus);
    QFETCH(QString, status);
    EngineProbe probe(*m_engine);
    TPackerCommand command = fakeLine(QStringLiteral("status=%1").arg(exitStatus));
    // The lines contain blanks, which fakeLine() would split on, so they are appended as whole
    // patterns.
    for (const QString &line : std::as_const(said))
        command.patterns << QStringLiteral("say=") + line;
    m_engine->AddItem(QStringLiteral("key"), command);
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    QCOMPARE(probe.reports.last().status, status);
    QCOMPARE(int(probe.reports.last().code), int(exitStatus == 0 ? pisFinished : pisError));
}

void TestBackupEngine::packerThatCannotRunEndsTheRunAsError_data()
{
    QTest::addColumn<int>("packer");
    QTest::addColumn<QString>("directives");
    QTest::addColumn<QString>("statusStart");
    // A packer that started and then died is told as "Failed", one that the system could not start
    // as "Not started". The latter two rows need no directives, since nothing is there to read
    // them.
    QTest::newRow("crash") << int(FakeProgramDir::Packer::Fake) << QStringLiteral("crash")
                           << QStringLiteral("Failed: zip.exe crashed");
    QTest::newRow("missing") << int(FakeProgramDir::Packer::Missing) << QString()
                             << QStringLiteral("Not started: zip.exe could not be started");
    QTest::newRow("not executable") << int(FakeProgramDir::Packer::NotExecutable) << QString()
                                    << QStringLiteral("Not started: zip.exe could not be started");
}

void TestBackupEngine::packerThatCannotRunEndsTheRunAsError()
{
    QFETCH(int, packer);
    QFETCH(QString, directives);
    QFETCH(QString, statusStart);
    // Replaces the folder from init(). It has to last until both runs have ended, which the wait
    // below sees to.
    FakeProgramDir programDir(static_cast<FakeProgramDir::Packer>(packer));
    m_engine->setProgramDirectory(programDir.path());
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("a"), fakeLine(directives));
    // Two items under a bound of 2: when both fail at once, each still gets its own end report and
    // the engine ends a single time.
    m_engine->AddItem(QStringLiteral("b"), fakeLine(directives));
    m_engine->Run(2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    for (const EngineProbe::Report &report : probe.ofAction(accEnding)) {
        // Only the beginning is compared, so that further detail after it does not matter here.
        QVERIFY2(report.status.startsWith(statusStart), qPrintable(report.status));
        QCOMPARE(report.code, pisError);
    }
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(probe.endedCount, 1);
}

// `refusal` is a reason already found when the command was built; `items` are examined when the
// run is due. The last two rows are the counterpart: their wildcards match, so the packer has to
// start.
void TestBackupEngine::commandThatMustNotRunIsNotStarted_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("status");
    const QString here = QCoreApplication::applicationDirPath();
    QTest::newRow("refused") << QStringLiteral("\"-m\" would be read by zip as an option") << QStringList { here }
                             << QStringLiteral("Not started: \"-m\" would be read by zip as an option");
    // One missing item stops the run although the other exists, and the status names the missing
    // one.
    QTest::newRow("missing item") << QString() << QStringList { here, QStringLiteral("/nonexistent/x y") }
                                  << QStringLiteral("Not started: \"/nonexistent/x y\" does not exist");
    // An empty path counts as missing and is quoted as "".
    QTest::newRow("empty item") << QString() << QStringList { here, QString() }
                                << QStringLiteral("Not started: \"\" does not exist");
    QTest::newRow("wildcard matching nothing")
        << QString() << QStringList { here + QStringLiteral("/*.nothing-has-this") }
        << QStringLiteral("Not started: \"%1/*.nothing-has-this\" matches nothing").arg(here);
    QTest::newRow("wildcard in a folder name") << QString() << QStringList { QStringLiteral("/nonexist*/x") }
                                               << QStringLiteral("Not started: \"/nonexist*/x\" matches nothing");
    QTest::newRow("wildcard matching a file")
        << QString() << QStringList { here + QStringLiteral("/tst_backup*") } << QStringLiteral("Finished: OK");
    // "?" stands for one character and "[e]" for the letter e, in a folder name as well as in the
    // file name. The row relies on the test program being named tst_backupengine, in a folder such
    // as "engine".
    QTest::newRow("wildcards along the path")
        << QString() << QStringList { QFileInfo(here).path() + QStringLiteral("/?ngine/tst_backup[e]ngine") }
        << QStringLiteral("Finished: OK");
}

void TestBackupEngine::commandThatMustNotRunIsNotStarted()
{
    QFETCH(QString, refusal);
    QFETCH(QStringList, items);
    QFETCH(QString, status);
    // The "args" directive makes the fake write this file, which is how the test learns whether it
    // was started.
    const QString witness = m_work->filePath(QStringLiteral("ran"));
    EngineProbe probe(*m_engine);
    TPackerCommand command = fakeLine(QStringLiteral("args=") + witness);
    command.refusal = refusal;
    command.items = items;
    m_engine->AddItem(QStringLiteral("k"), command);
    m_engine->Run(1);
    // The end is reported from the event loop, never from within Run().
    QCOMPARE(probe.endReports(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    // A run that is refused still reports its start first, so its end is at index 1 like that of a
    // real run.
    QCOMPARE(probe.reports[1].status, status);
    const bool started = status == QStringLiteral("Finished: OK");
    QCOMPARE(probe.reports[1].code, started ? pisFinished : pisError);
    // The fake writes `witness` whenever it is started at all.
    QCOMPARE(QFile::exists(witness), started);
    // A refused run takes the engine back to idle and ends it, just as one that went through zip
    // does.
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::packerGetsItsArgumentsAndNoZipOptions_data()
{
    QTest::addColumn<bool>("zipOptionsSet");
    QTest::newRow("zip options set") << true;
    // The packer then inherits the environment as it is.
    QTest::newRow("no zip options") << false;
}

void TestBackupEngine::packerGetsItsArgumentsAndNoZipOptions()
{
    QFETCH(bool, zipOptionsSet);
    const QString argsFile = m_work->filePath(QStringLiteral("args"));
    const QString envFile = m_work->filePath(QStringLiteral("env"));
    const QString whereFile = m_work->filePath(QStringLiteral("where"));
    // zip takes extra options from the variables ZIPOPT and ZIP. With "-m" it would delete the
    // files it has packed, so neither variable may reach the packer.
    if (zipOptionsSet) {
        qputenv("ZIPOPT", "-m");
        qputenv("ZIP", "-TT=touch");
    }
    qputenv("CORVALENT_TEST_MARKER", "kept");
    EngineProbe probe(*m_engine);
    TPackerCommand command = fakeLine(QString());
    // Blanks, a backslash, both kinds of quotes and "$(x)" in the archive's name would be changed
    // if a shell or a splitting of the command line came in between.
    placeArchive(command, m_work->filePath(QStringLiteral("a b\\c \"'$(x).zip")));
    // Set directly instead of through fakeLine(), because the last pattern has a blank in it.
    command.patterns = QStringList { QStringLiteral("args=") + argsFile, QStringLiteral("env=") + envFile,
        QStringLiteral("where=") + whereFile, QStringLiteral("*.tmp"), QStringLiteral("say \"x\"") };
    m_engine->AddItem(QStringLiteral("k"), command);
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    // A failed check below leaves the function at once, so the variables are cleared first;
    // otherwise the packers of later tests would inherit them.
    qunsetenv("ZIPOPT");
    qunsetenv("ZIP");
    qunsetenv("CORVALENT_TEST_MARKER");
    // The fake writes one argument a line, starting with its own path. The newline after the last
    // one yields an empty entry at the end of the split, which is taken off below.
    QStringList arguments = readAll(argsFile).split(u'\n');
    QCOMPARE(arguments.takeFirst(), m_programDir->path() + QStringLiteral("zip.exe"));
    QCOMPARE(arguments.takeLast(), QString());
    // zip writes into a private folder of the destination, under a name of the run's own;
    // the archive then takes its name.
    const QString staged = arguments.takeAt(1);
    QVERIFY2(QFileInfo(staged).fileName().endsWith(QStringLiteral(".zip")), qPrintable(staged));
    const QString stagingFolder = readAll(whereFile).trimmed();
    QVERIFY2(
        stagingFolder.startsWith(m_work->filePath(QStringLiteral(".corvalent-staging-"))), qPrintable(stagingFolder));
    // With the program and the staged archive taken out, the rest is the switches, "-x" with the
    // patterns, and "--" before the items, which keeps an item that starts with a dash from being
    // read as an option.
    QCOMPARE(arguments,
        QStringList({ QStringLiteral("-r"), QStringLiteral("-x"), QStringLiteral("args=") + argsFile,
            QStringLiteral("env=") + envFile, QStringLiteral("where=") + whereFile, QStringLiteral("*.tmp"),
            QStringLiteral("say \"x\""), QStringLiteral("--"), QCoreApplication::applicationFilePath() }));
    QVERIFY(QFileInfo(command.archive()).isFile());
    QVERIFY(!QFileInfo::exists(stagingFolder));
    // The first two lines stand for the zip variables, with "-" for unset; "kept" shows that the
    // rest of the environment is passed on.
    QCOMPARE(readAll(envFile), QStringLiteral("-\n-\nkept\n"));
}

void TestBackupEngine::startReportArrivesBeforeThePackerStarts()
{
    const QString flag = m_work->filePath(QStringLiteral("reported"));
    QString endStatus;
    // The start report creates the flag file, and the "require" directive makes the fake look for
    // it. Were the packer started before the report went out, it could find no file and fail.
    m_engine->OnThreadStatusChanged
        = [&](const QString &, const QString &status, TActionCode action, TItemProcessingStatus) {
              if (action == accStarting)
                  QFile(flag).open(QIODevice::WriteOnly);
              else
                  endStatus = status;
          };
    m_engine->AddItem(QStringLiteral("k"), fakeLine(QStringLiteral("require=") + flag));
    m_engine->Run(1);
    // The fake ends with 99 when the flag file is missing at its start.
    QTRY_COMPARE_WITH_TIMEOUT(endStatus, QStringLiteral("Finished: OK"), Timeout);
}

void TestBackupEngine::endReportIsDeliveredBeforeTheCountDrops()
{
    EngineProbe probe(*m_engine);
    for (const char *key : { "a", "b", "c" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QString()));
    m_engine->Run(3);
    // The count is 3 straight after Run(), before the event loop has had a turn: starting is
    // counted at once and does not wait for the process.
    QCOMPARE(m_engine->RunningCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 3, Timeout);
    // A run counts from its start on, before its start report; each end report still sees
    // its own run counted.
    QList<int> atStart;
    for (const EngineProbe::Report &report : probe.ofAction(accStarting))
        atStart.append(report.runningCountAtDelivery);
    QCOMPARE(atStart, QList<int>({ 1, 2, 3 }));
    QList<int> atEnd;
    for (const EngineProbe::Report &report : probe.ofAction(accEnding))
        atEnd.append(report.runningCountAtDelivery);
    // The first end is delivered while all three count, the next with two left and the last with
    // one. Dropping the count before the report would give 2, 1, 0 here.
    QCOMPARE(atEnd, QList<int>({ 3, 2, 1 }));
    QCOMPARE(m_engine->RunningCount(), 0);
}

void TestBackupEngine::consoleOutputIsHandedOverInWholeLines()
{
    // `output` joins the text per run, while `pieces` keeps each delivery as it came, so that the
    // end of every single piece can be checked.
    QHash<QString, QByteArray> output;
    QList<QByteArray> pieces;
    m_engine->onConsoleOutput = [&output, &pieces](const QString &key, const QByteArray &chunk) {
        output[key] += chunk;
        pieces.append(chunk);
    };
    EngineProbe probe(*m_engine);
    // Kept for "Show output" whether or not the console is shown.
    m_engine->setShowConsole(false);
    m_engine->AddItem(QStringLiteral("hidden"), fakeLine(QStringLiteral("say=hidden")));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    QCOMPARE(output.value(QStringLiteral("hidden")), QByteArray("hidden\n"));

    m_engine->setShowConsole(true);
    // The gate stands between the two "say" directives, so the fake prints "first", then waits,
    // and prints "second" only after the gate opens.
    const PackerGate gate(m_work->path());
    m_engine->AddItem(
        QStringLiteral("shown"), fakeLine(QStringLiteral("say=first %1 say=second").arg(gate.directive())));
    m_engine->Run(1);
    // Handed over while the packer still runs, not collected for its end.
    QTRY_COMPARE_WITH_TIMEOUT(output.value(QStringLiteral("shown")), QByteArray("first\n"), Timeout);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    QCOMPARE(output.value(QStringLiteral("shown")), QByteArray("first\nsecond\n"));
    // Output is cut at line ends: a reader never gets half a line that a later piece would have to
    // complete.
    for (const QByteArray &piece : std::as_const(pieces))
        QVERIFY2(piece.endsWith('\n'), piece.constData());
    QCOMPARE(probe.reports.last().status, QStringLiteral("Finished: OK"));
}

void TestBackupEngine::runStartsUpToTheBoundInQueueOrder()
{
    EngineProbe probe(*m_engine);
    for (const char *key : { "k1", "k2", "k3", "k4", "k5" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QString()));
    // Three of the five start at once. Items() lists what still waits, in the order it was added,
    // so k4 is now at index 0.
    m_engine->Run(3);
    QCOMPARE(m_engine->State(), esRunning);
    QCOMPARE(m_engine->RunningCount(), 3);
    QCOMPARE(m_engine->waitingCount(), 2);
    QCOMPARE(m_engine->Items()[0].NodeIDStringKey, QStringLiteral("k4"));
    QCOMPARE(m_engine->Items()[1].NodeIDStringKey, QStringLiteral("k5"));
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 5, Timeout);
    // Each end made room for the next in queue order, while the ended run still counted:
    // the first two ends each found one more waiting, and the engine ended once, at the last.
    QList<QString> started;
    for (const EngineProbe::Report &report : probe.ofAction(accStarting))
        started.append(report.key);
    QCOMPARE(started,
        QList<QString>({ QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3"), QStringLiteral("k4"),
            QStringLiteral("k5") }));
    // The fourth start happens while the end of an earlier run is being handled: that run and the
    // two others still count, and k4 makes four.
    QCOMPARE(probe.ofAction(accStarting)[3].runningCountAtDelivery, 4);
    // When the first run ends, k4 and k5 wait; then k4 starts. The second end finds k5 alone, and
    // the remaining three find nothing waiting, which gives 2, 1, 0, 0, 0.
    QList<int> waitingAtEnd;
    for (const EngineProbe::Report &report : probe.ofAction(accEnding))
        waitingAtEnd.append(report.waitingCountAtDelivery);
    // The end report comes before the next start.
    QCOMPARE(waitingAtEnd, QList<int>({ 2, 1, 0, 0, 0 }));
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(m_engine->waitingCount(), 0);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::runCountsRunsAlreadyGoing()
{
    EngineProbe probe(*m_engine);
    const PackerGate gate(m_work->path());
    m_engine->AddItem(QStringLiteral("first"), fakeLine(gate.directive()));
    // A bound of 0 still lets one run start.
    m_engine->Run(0);
    QCOMPARE(m_engine->RunningCount(), 1);
    for (const char *key : { "a", "b", "c" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QString()));
    // The bound covers what already runs: with "first" at the gate, Run(2) adds one run and leaves
    // two waiting. Calling it again changes nothing.
    m_engine->Run(2);
    QCOMPARE(m_engine->RunningCount(), 2);
    QCOMPARE(m_engine->waitingCount(), 2);
    m_engine->Run(2);
    QCOMPARE(m_engine->RunningCount(), 2);
    gate.open();
    // One call of Run() is enough for the rest: each end makes room for a waiting item, until all
    // four have been through.
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 4, Timeout);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::boundIsNeverExceeded()
{
    EngineProbe probe(*m_engine);
    const QString running = m_work->path();
    const PackerGate gate(running);
    // Each fake leaves a marker in the folder while it runs and records at its start how many
    // markers it finds. The bound is thus measured by the processes themselves and not by the
    // engine's own count.
    for (int i = 0; i < 8; ++i)
        m_engine->AddItem(QString::number(i), fakeLine(QStringLiteral("running=%1 %2").arg(running, gate.directive())));
    m_engine->Run(3);
    QCOMPARE(m_engine->RunningCount(), 3);
    // The first three record their start while all are held at the gate, so the last of them
    // counts all three; none ends to make room before the gate opens.
    QTRY_COMPARE_WITH_TIMEOUT(startRecords(running).size(), 3, Timeout);
    QCOMPARE(probe.endReports(), 0);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 8, Timeout);
    // The highest count recorded by the eight packers equals the bound: the freed places were
    // filled again, but not more than that.
    QCOMPARE(highestConcurrency(running), 3);
    QCOMPARE(probe.endedCount, 1);
    QCOMPARE(m_engine->State(), esIdle);
}

void TestBackupEngine::runWithNothingToDoEndsTheEngine()
{
    EngineProbe probe(*m_engine);
    // With an empty queue there is no run whose end could finish the engine, so Run() does it
    // itself, before it returns.
    m_engine->Run(3);
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(probe.endedCount, 1);
    // Also after an abort: the engine never stays esRunning with nothing that could end it.
    m_engine->Abort();
    m_engine->Run(1);
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(probe.endedCount, 2);
}

void TestBackupEngine::pauseLetsRunsFinishAndKeepsItemsWaiting()
{
    EngineProbe probe(*m_engine);
    const PackerGate gate(m_work->path());
    for (const char *key : { "a", "b", "c", "d" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(gate.directive()));
    m_engine->Run(2);
    // Two runs are at the gate and two items wait. Pausing stops new starts but leaves the running
    // packers alone.
    m_engine->Pause();
    QCOMPARE(m_engine->State(), esPaused);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    // Anything an end set going is posted by now; a start would count at once.
    QCoreApplication::processEvents();
    QCOMPARE(probe.ofAction(accStarting).size(), 2);
    QCOMPARE(probe.endReports(), 2);
    QCOMPARE(m_engine->RunningCount(), 0);
    // Paused with nothing running is not an end: the state stays and no end signal is sent,
    // because two items still wait.
    QCOMPARE(m_engine->State(), esPaused);
    QCOMPARE(probe.endedCount, 0);
    QCOMPARE(m_engine->waitingCount(), 2);

    // Resuming starts the rest.
    m_engine->Run(2);
    // The gate is open by now, so the two resumed runs pass it without stopping.
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 4, Timeout);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::abortEmptiesTheQueueAndEndsOnce()
{
    EngineProbe probe(*m_engine);
    const PackerGate gate(m_work->path());
    for (const char *key : { "a", "b", "c", "d" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(gate.directive()));
    m_engine->Run(2);
    // Waiting items are dropped at once, while the two packers go on to their own end and still
    // report it.
    m_engine->Abort();
    QCOMPARE(m_engine->State(), esAborted);
    QCOMPARE(m_engine->waitingCount(), 0);
    QCOMPARE(m_engine->RunningCount(), 2);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endedCount, 1, Timeout);
    QCOMPARE(probe.endReports(), 2);
    // The last running packer's end turns esAborted into esIdle and sends the one end signal.
    QCOMPARE(m_engine->State(), esIdle);
}

void TestBackupEngine::abortWhileNothingRunsOnlySetsTheState()
{
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("a"), fakeLine(QString()));
    m_engine->Abort();
    // With no run left to end, nothing leads back to idle: the state stays esAborted and no end
    // signal comes. A later Run() settles it, as runWithNothingToDoEndsTheEngine shows.
    QCOMPARE(m_engine->State(), esAborted);
    QCOMPARE(m_engine->waitingCount(), 0);
    QCOMPARE(probe.endedCount, 0);
}

void TestBackupEngine::runItemStartsAtOnceUnlessPaused()
{
    EngineProbe probe(*m_engine);
    for (const char *key : { "a", "b", "c" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QString()));
    m_engine->Pause();
    // While paused the request has no effect, and the item keeps its place in the queue.
    m_engine->RunItem(QStringLiteral("b"));
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(m_engine->waitingCount(), 3);

    // Lifts the pause without starting anything, so that the next count comes from RunItem alone.
    m_engine->setState(esIdle);
    m_engine->RunItem(QStringLiteral("b"));
    QCOMPARE(m_engine->State(), esRunning);
    QCOMPARE(m_engine->RunningCount(), 1);
    // A started item leaves the waiting list at once, so its key is no longer found.
    QCOMPARE(m_engine->IndexOfKey(QStringLiteral("b")), -1);
    // Beyond any bound: a second one at once.
    m_engine->RunItem(QStringLiteral("c"));
    QCOMPARE(m_engine->RunningCount(), 2);
    // An unknown key is passed over without a start.
    m_engine->RunItem(QStringLiteral("nokey"));
    QCOMPARE(m_engine->RunningCount(), 2);
    // The first of them to end makes room for "a", the one left waiting.
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 3, Timeout);
    QCOMPARE(probe.ofAction(accStarting).last().key, QStringLiteral("a"));
    QCOMPARE(m_engine->waitingCount(), 0);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::heldStartsWaitAndKeepTheEngineRunning()
{
    EngineProbe probe(*m_engine);
    const PackerGate gate(m_work->path());
    for (const char *key : { "a", "b", "c" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(gate.directive()));
    m_engine->Run(1);
    // The hold is set while "a" is at the gate: that run may finish, but nothing may follow it.
    m_engine->setStartsHeld(true);
    // Neither an end nor RunItem starts anything while held.
    m_engine->RunItem(QStringLiteral("c"));
    QCOMPARE(m_engine->RunningCount(), 1);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    // Anything the end set going is posted by now; a start would count at once.
    QCoreApplication::processEvents();
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(m_engine->waitingCount(), 2);
    // Nothing runs, yet jobs wait: the engine is not done.
    QCOMPARE(m_engine->State(), esRunning);
    QCOMPARE(probe.endedCount, 0);

    m_engine->setStartsHeld(false);
    // With a bound of 1 the two waiting runs follow each other, and the engine ends once, after
    // the last of them.
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 3, Timeout);
    QCOMPARE(probe.endedCount, 1);
    QCOMPARE(probe.ofAction(accStarting).size(), 3);
}

void TestBackupEngine::removeItemAndIndexOfKeyAreExact()
{
    // The keys are "abc", "Abc" and "abc" for the archives 1, 2 and 3. Nothing is run, so the
    // commands need no more than a name to be told apart.
    for (const char *archive : { "1", "2", "3" }) {
        TPackerCommand command;
        command.archiveName = QString::fromLatin1(archive);
        m_engine->AddItem(archive[0] == '2' ? QStringLiteral("Abc") : QStringLiteral("abc"), command);
    }
    QCOMPARE(m_engine->IndexOfKey(QStringLiteral("Abc")), 1);
    QCOMPARE(m_engine->IndexOfKey(QStringLiteral("ABC")), -1);
    // Takes out the first match only: archive 1 goes, and archive 3 stays although its key is the
    // same. Keys are compared with case, so "aBc" below removes nothing.
    m_engine->RemoveItem(QStringLiteral("abc"));
    QCOMPARE(m_engine->waitingCount(), 2);
    QCOMPARE(m_engine->Items()[0].Command.archiveName, QStringLiteral("2"));
    QCOMPARE(m_engine->Items()[1].Command.archiveName, QStringLiteral("3"));
    m_engine->RemoveItem(QStringLiteral("aBc"));
    QCOMPARE(m_engine->waitingCount(), 2);
    QCOMPARE(m_engine->State(), esIdle);
}

void TestBackupEngine::shutdownLetsRunsEndAndDropsTheirReports()
{
    EngineProbe probe(*m_engine);
    QSignalSpy shutdownComplete(m_engine.get(), &TBackupEngine::shutdownComplete);
    const QString running = m_work->path();
    const PackerGate gate(running);
    for (int i = 0; i < 4; ++i)
        m_engine->AddItem(QString::number(i), fakeLine(QStringLiteral("running=%1 %2").arg(running, gate.directive())));
    m_engine->Run(2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.ofAction(accStarting).size(), 2, Timeout);
    // Taken after both start reports are in, so whatever came on top of this number would be an
    // end report, which a shutdown has to hold back.
    const qsizetype reportsBefore = probe.reports.size();
    m_engine->shutdown();
    QCOMPARE(m_engine->waitingCount(), 0);
    // Two packers are still at the gate, so shutdown() must return without declaring itself
    // complete.
    QCOMPARE(shutdownComplete.count(), 0);
    // Nothing starts any more.
    m_engine->AddItem(QStringLiteral("late"), fakeLine(QString()));
    // The count of 2 below is that of the old runs: after a shutdown the new item is not started.
    m_engine->Run(1);
    QCOMPARE(m_engine->RunningCount(), 2);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(shutdownComplete.count(), 1, Timeout);
    QCOMPARE(probe.reports.size(), reportsBefore);
    QCOMPARE(probe.endedCount, 0);
    // Both started runs went to their end: each removed its marker before it exited.
    QCOMPARE(readAll(running + QStringLiteral("/concurrency")).count(u'\n'), 2);
    // A marker left behind would belong to a packer that was cut off before it could clean up.
    QCOMPARE(QDir(running).entryList({ QStringLiteral("running.*") }, QDir::Files).size(), 0);
}

void TestBackupEngine::destroyingARunningEngineIsSafe_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("quiet") << QString();
    // Taken while the engine waits: a full pipe would hold the packer, and the engine, for ever.
    QTest::newRow("more output than a pipe holds") << QStringLiteral("lines=40000");
}

void TestBackupEngine::destroyingARunningEngineIsSafe()
{
    QFETCH(QString, output);
    // Both callback and flag live in this function, and so does the engine's end, which is why the
    // engine is reset here and not left to cleanup().
    bool delivered = false;
    m_engine->OnThreadStatusChanged = [&delivered](const QString &, const QString &, TActionCode action,
                                          TItemProcessingStatus) { delivered = action == accEnding; };
    const QString running = m_work->path();
    const PackerGate gate(running);
    m_engine->AddItem(
        QStringLiteral("a"), fakeLine(QStringLiteral("running=%1 %2 %3").arg(running, gate.directive(), output)));
    m_engine->Run(1);
    // The packer is at the gate; the engine, given no event loop since, still counts the run.
    QTRY_COMPARE_WITH_TIMEOUT(runningNow(running), 1, Timeout);
    // The gate is opened before the engine goes, because its destructor waits for the packer,
    // which would otherwise stay at the gate.
    gate.open();
    m_engine.reset();
    // The run ends while the engine is being destroyed, when its receiver may be gone already; no
    // end report may come out of that.
    QVERIFY(!delivered);
    // One line with the number 1 means one start with no other packer beside it. The missing
    // marker checked below shows that it ran to its end.
    QCOMPARE(readAll(running + QStringLiteral("/concurrency")), QStringLiteral("1\n"));
    QCOMPARE(QDir(running).entryList({ QStringLiteral("running.*") }, QDir::Files).size(), 0);
}

void TestBackupEngine::archiveGoesToItsNameThroughAPrivateFolder_data()
{
    QTest::addColumn<QString>("directives");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("archived");
    QTest::newRow("written") << QString() << QStringLiteral("Finished: OK") << true;
    // The exit status alone is not trusted: without a file in the private folder the run is a
    // failure even with status 0.
    QTest::newRow("status 0 without an archive")
        << QStringLiteral("noarchive") << QStringLiteral("Failed: zip.exe ended without writing the archive") << false;
    QTest::newRow("status 18 keeps what was read")
        << QStringLiteral("status=18") << QStringLiteral("Finished: zip could not open a specified file to read")
        << true;
    QTest::newRow("status 18 without an archive")
        << QStringLiteral("status=18 noarchive")
        << QStringLiteral("Finished: zip could not open a specified file to read") << false;
    // For 15 nothing appears at the archive's name, whereas 18, where some sources could not be
    // read, keeps what was written.
    QTest::newRow("failure") << QStringLiteral("status=15")
                             << QStringLiteral("Finished: zip was unable to create a file to write to") << false;
}

void TestBackupEngine::archiveGoesToItsNameThroughAPrivateFolder()
{
    QFETCH(QString, directives);
    QFETCH(QString, status);
    QFETCH(bool, archived);
    EngineProbe probe(*m_engine);
    TPackerCommand command = fakeLine(directives);
    // The archive goes into the work folder of this test, so the search for leftover staging
    // folders looks at this run alone.
    placeArchive(command, m_work->filePath(QStringLiteral("Job.zip")));
    m_engine->AddItem(QStringLiteral("k"), command);
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    QCOMPARE(probe.reports[1].status, status);
    QCOMPARE(probe.reports[1].code, status == QStringLiteral("Finished: OK") ? pisFinished : pisError);
    const QFileInfo archive(command.archive());
    // isFile() follows links and would be true for a link to a file, so a link is ruled out
    // separately.
    QCOMPARE(archive.isFile() && !archive.isSymLink(), archived);
    // The private folder went with the run, whatever its end.
    QCOMPARE(QDir(m_work->path()).entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::Dirs | QDir::Hidden),
        QStringList());
}

void TestBackupEngine::runsInOneDestinationShareTheFolderUnderNamesOfTheirOwn()
{
    // Two jobs of the same caption queued in the same millisecond make archives of one name.
    EngineProbe probe(*m_engine);
    const QString archive = m_work->filePath(
        QStringLiteral("Same_") + TimeText::archiveStamp(QDateTime::currentDateTime()) + QStringLiteral(".zip"));
    // Without the gate the first run could be over before the second starts, and the two would not
    // meet in the folder.
    const PackerGate gate(m_work->path());
    QStringList argumentFiles;
    for (const QString &key : { QStringLiteral("first"), QStringLiteral("second") }) {
        argumentFiles << m_work->filePath(key + QStringLiteral(".args"));
        TPackerCommand command = fakeLine(QStringLiteral("args=%1 %2").arg(argumentFiles.last(), gate.directive()));
        placeArchive(command, archive);
        m_engine->AddItem(key, command);
    }
    m_engine->Run(2);
    // Both packers are writing into the folder at once before either may end.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(argumentFiles[0]) && QFileInfo::exists(argumentFiles[1]), Timeout);
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    QStringList staged;
    for (const QString &file : std::as_const(argumentFiles))
        staged << readAll(file).split(u'\n').value(2);
    QCOMPARE(QFileInfo(staged[0]).path(), QFileInfo(staged[1]).path());
    QVERIFY(staged[0] != staged[1]);
    // One archive takes the name; the other finds it taken and goes to a later stamp.
    QStringList statuses;
    for (const auto &report : std::as_const(probe.reports)) {
        if (report.action == accEnding)
            statuses << report.status;
    }
    // Which run gets the name first is left open. "Finished: OK" is the beginning of the longer
    // status and so sorts before it, which puts the moved archive last.
    statuses.sort();
    QCOMPARE(statuses.first(), QStringLiteral("Finished: OK"));
    // The name has dots and brackets from its stamp, so it is escaped before it goes into the
    // pattern. The captured text is the path of the moved archive.
    const QRegularExpressionMatch moved
        = QRegularExpression(QStringLiteral("^Finished: OK; \"%1\" was taken, so the archive is \"(.*)\"$")
                                 .arg(QRegularExpression::escape(QFileInfo(archive).fileName())))
              .match(statuses.last());
    QVERIFY2(moved.hasMatch(), qPrintable(statuses.last()));
    QVERIFY(QFileInfo(archive).isFile());
    QVERIFY(QFileInfo(moved.captured(1)).isFile());
    QVERIFY(ArchiveRetention::stampMomentOf(QFileInfo(moved.captured(1)).fileName())
        > ArchiveRetention::stampMomentOf(QFileInfo(archive).fileName()));
    QCOMPARE(QDir(m_work->path()).entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::Dirs | QDir::Hidden),
        QStringList());
}

void TestBackupEngine::takenNameNeverCostsTheArchive_data()
{
    // A `plantedAhead` of -1 plants nothing, 0 takes only the job's own name, and a larger number
    // also takes each stamp up to that many milliseconds after the start. A dated name that is
    // taken moves to a later stamp and the run still succeeds; a name with no stamp cannot move,
    // so the archive is kept under another name and the run is an error.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<int>("plantedAhead");
    QTest::addColumn<QString>("statusPattern");
    QTest::addColumn<bool>("finished");
    const QString later = QStringLiteral("^Finished: OK; \"(.*)\" was taken, so the archive is \"(.*)\"$");
    // The first capture is the name that was wanted, the second the path where the archive ended
    // up; the test reads both. "%1" and "%2" are filled in by the rows with the name and the
    // reason.
    const QString kept
        = QStringLiteral("^Failed: \"(%1)\" %2; the archive was kept as \"(.*-kept-[A-Za-z]{12}\\.zip)\"$");
    QTest::newRow("the job's name") << "Job" << true << 0 << later << true;
    // Every millisecond of the coming six seconds taken, as an attacker would fill them.
    QTest::newRow("the coming seconds") << "Job" << true << 6000 << later << true;
    // No stamp to move on: the archive is kept beside the name.
    QTest::newRow("a name without a stamp")
        << "Job" << false << 0 << kept.arg(QStringLiteral(".*"), QStringLiteral("was taken")) << false;
    // Too long for the file system: the kept name is a short one of its own.
    QTest::newRow("a name the file system refuses")
        << QString(240, u'L') << true << -1
        << kept.arg(QStringLiteral(".*"), QStringLiteral("could not be used \\(.*\\)")) << false;
}

void TestBackupEngine::takenNameNeverCostsTheArchive()
{
    QFETCH(QString, caption);
    QFETCH(bool, dated);
    QFETCH(int, plantedAhead);
    QFETCH(QString, statusPattern);
    QFETCH(bool, finished);
    EngineProbe probe(*m_engine);
    // Holds the packer at work until the links are in place, so the name is free at the start and
    // taken by the time the archive is to be moved there.
    const PackerGate gate(m_work->path());
    const QString target = m_work->filePath(QStringLiteral("target"));
    const QDateTime queued = QDateTime::currentDateTime();
    // Gives "Job_", the stamp and ".zip", or plain "Job.zip" when `dated` is false. With 240
    // letters the name comes to 240 + 1 + 25 + 4 = 270 characters, above the 255 bytes that common
    // file systems allow.
    const QString finalName
        = caption + (dated ? QString(u'_' + TimeText::archiveStamp(queued)) : QString()) + QStringLiteral(".zip");
    TPackerCommand command = fakeLine(gate.directive());
    placeArchive(command, m_work->filePath(finalName));
    m_engine->AddItem(QStringLiteral("k"), command);
    m_engine->Run(1);
    // Links planted at the name while zip runs, and at the stamps up to `plantedAhead`
    // milliseconds after the packer started: neither followed nor replaced.
    QStringList planted;
    // For the name that is too long not even a link could be made, hence no planting at -1.
    if (plantedAhead >= 0)
        planted << finalName;
    const QDateTime started = QDateTime::currentDateTime();
    // Starts at the moment the job was queued, not at the start of the packer, so no free stamp
    // remains between the two. At 6000 this makes more than six thousand names, in rising order.
    for (qint64 ms = 0; dated && plantedAhead > 0 && queued.addMSecs(ms) <= started.addMSecs(plantedAhead); ++ms)
        planted << caption + u'_' + TimeText::archiveStamp(queued.addMSecs(ms)) + QStringLiteral(".zip");
    // The loop's first name, at 0 ms, is `finalName` again, and making the same link twice would
    // fail.
    planted.removeDuplicates();
    for (const QString &name : std::as_const(planted))
        QVERIFY(QFile::link(target, m_work->filePath(name)));
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    const QString status = probe.reports[1].status;
    const QRegularExpressionMatch match = QRegularExpression(statusPattern).match(status);
    QVERIFY2(match.hasMatch(), qPrintable(status));
    QCOMPARE(probe.reports[1].code, finished ? pisFinished : pisError);
    QCOMPARE(match.captured(1), finalName);
    // The archive is whole where the status says, and nothing planted was followed.
    const QFileInfo archive(match.captured(2));
    QCOMPARE(archive.path(), m_work->path());
    QVERIFY(archive.isFile() && !archive.isSymLink());
    // The archive has a place of its own and did not take over one of the planted names.
    QVERIFY(!planted.contains(archive.fileName()));
    if (finished) {
        QCOMPARE(ArchiveRetention::captionOf(archive.fileName()), caption);
        // Past every planted stamp, however many there were.
        QVERIFY(ArchiveRetention::stampMomentOf(archive.fileName()) > ArchiveRetention::stampMomentOf(planted.last()));
    }
    // Each planted name is still a link, so none was replaced. The target never existed; had
    // anything been written through a link, it would exist now.
    for (const QString &name : std::as_const(planted))
        QVERIFY(QFileInfo(m_work->filePath(name)).isSymLink());
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(m_work->path()).entryList({ QStringLiteral(".corvalent-staging-*") }, QDir::Dirs | QDir::Hidden),
        QStringList());
}

void TestBackupEngine::staleStagingFoldersOfEndedRunsGo()
{
    QTemporaryDir destination;
    const Platform::DirectoryHandle handle(destination.path());
    QVERIFY(handle.isValid());
    // A record also holds the inode of the destination, which ties it to this folder and not
    // merely to a path.
    const quint64 here = handle.id()->inode;
    const QString local = QStringLiteral(".corvalent-staging-") + Platform::localInstancePrefix();
    // No process can have this number, as it is far above the highest that Linux hands out;
    // records with it belong to a process that has ended.
    const qint64 gone = std::numeric_limits<int>::max();
    const qint64 self = QCoreApplication::applicationPid();
    // Builds the usual staging name: the prefix of this installation, the process number, a dash
    // and some letters that tell the cases apart.
    const auto name = [&](qint64 pid, const char *letters) -> QString {
        return local + QString::number(pid) + u'-' + QLatin1String(letters);
    };
    // A folder with a file inside, recorded as made here by process `pid` started at `started`.
    const auto makeFolder = [&](const QString &folder) {
        QVERIFY(QDir(destination.path()).mkpath(folder + QStringLiteral("/inner")));
        QFile file(destination.filePath(folder + QStringLiteral("/inner/1.zip")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    };
    const auto record = [&](const QString &folder, qint64 pid, const QString &started, quint64 destinationInode) {
        // Starts from a valid record of this process and then swaps in the pid and start mark of
        // the pretended maker. folderIdAt() is dereferenced, so the folder has to exist before it
        // is recorded.
        TStagingRecord made
            = TStagingRecord::ofThisProcess(folder, *handle.folderIdAt(QFile::encodeName(folder)), destinationInode);
        made.pid = pid;
        made.started = started;
        QString error;
        QVERIFY2(StagingRecords::add(made, &error), qPrintable(error));
    };
    // A process number can be given out again, so a maker counts as alive only if its start mark
    // matches too. An empty mark would make the cases below meaningless.
    const QString ourStart = Platform::processStartMark(self);
    QVERIFY(!ourStart.isEmpty());

    const QString ended = name(gone, "aaaa");
    makeFolder(ended);
    record(ended, gone, QStringLiteral("x-1"), here);
    // Our pid, but another process had it when the folder was made.
    const QString reusedPid = name(self, "bbbb");
    makeFolder(reusedPid);
    // An added "0" makes the start mark differ from ours. The pid is alive, yet the folder's maker
    // is not, so the folder goes.
    record(reusedPid, self, ourStart + QStringLiteral("0"), here);
    // Renamed: it goes under another staging name, and stays under any other name.
    const QString renamedAway = name(gone, "cccc");
    makeFolder(renamedAway);
    record(renamedAway, gone, QStringLiteral("x-1"), here);
    // Renaming keeps the identity of the folder, and the new name still has the staging prefix, so
    // it is found by its identity.
    QVERIFY(QDir(destination.path()).rename(renamedAway, name(gone, "moved")));
    const QString renamedOut = name(gone, "kkkk");
    makeFolder(renamedOut);
    record(renamedOut, gone, QStringLiteral("x-1"), here);
    QVERIFY(QDir(destination.path()).rename(renamedOut, QStringLiteral("renamed")));
    // Kept: a live process's folder, and whatever merely carries the name.
    const QString alive = name(self, "dddd");
    // Recorded with our pid and our real start mark: the maker is this very process, so the folder
    // has to stay.
    makeFolder(alive);
    record(alive, self, ourStart, here);
    const QString unrecorded = name(gone, "eeee");
    makeFolder(unrecorded);
    // The recorded folder was replaced by another one of the same name.
    const QString replaced = name(gone, "ffff");
    makeFolder(replaced);
    record(replaced, gone, QStringLiteral("x-1"), here);
    // The record is left in place while its folder is made anew: name and pid still fit, but it is
    // another folder, with contents nobody recorded.
    QVERIFY(QDir(destination.filePath(replaced)).removeRecursively());
    makeFolder(replaced);
    // Records made elsewhere: a folder of that inode here is not the one they mean.
    const QString otherDestination = name(gone, "gggg");
    makeFolder(otherDestination);
    // An inode of `here` + 1 stands for another destination. Such a record justifies no removal
    // here and is itself kept.
    record(otherDestination, gone, QStringLiteral("x-1"), here + 1);
    // A link to a recorded folder outside: never followed.
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkpath(QStringLiteral("target/inner")));
    const Platform::DirectoryHandle outsideHandle(outside.path());
    // The record names the real folder outside, while the destination gets a link of the recorded
    // name. Following the link would delete a folder that is not in the destination at all.
    TStagingRecord linked
        = TStagingRecord::ofThisProcess(name(gone, "hhhh"), *outsideHandle.folderIdAt("target"), here);
    linked.pid = gone;
    QString error;
    QVERIFY(StagingRecords::add(linked, &error));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("target")), destination.filePath(linked.name)));
    // Another user's folder stays, even when recorded (only root can make one here).
    const QString stranger = name(gone, "iiii");
    const bool root = ::geteuid() == 0;
    // Giving a folder to another user takes root's rights, so this case joins the expected lists
    // only then.
    if (root) {
        makeFolder(stranger);
        record(stranger, gone, QStringLiteral("x-1"), here);
        QVERIFY(::chown(QFile::encodeName(destination.filePath(stranger)).constData(), 65534, 65534) == 0);
    }
    // The record of a folder that has gone.
    const QString vanished = name(gone, "jjjj");
    makeFolder(vanished);
    record(vanished, gone, QStringLiteral("x-1"), here);
    QVERIFY(QDir(destination.filePath(vanished)).removeRecursively());

    EngineProbe probe(*m_engine);
    QByteArray output;
    m_engine->onConsoleOutput = [&output](const QString &, const QByteArray &text) { output += text; };
    // Two runs, one after the other, into the same destination: the first finds the old folders,
    // and the second shows whether anything is reported twice.
    for (const char *key : { "first", "second" }) {
        TPackerCommand command = fakeLine(QString());
        placeArchive(command, destination.filePath(QString::fromLatin1(key) + QStringLiteral(".zip")));
        m_engine->AddItem(QString::fromLatin1(key), command);
    }
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    QCOMPARE(probe.reports[1].status, QStringLiteral("Finished: OK"));
    QStringList left = QDir(destination.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    // What stays, link and renamed folder included. The ended, reused, renamed-away and vanished
    // ones are missing from the list, as is the staging folder of the two runs.
    QStringList expected { alive, unrecorded, replaced, otherDestination, linked.name, QStringLiteral("renamed") };
    if (root)
        expected << stranger;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    // The file inside is checked too, since a folder could stay and still have been emptied. The
    // link has no such file; its target is looked at separately below.
    for (const QString &folder : expected) {
        if (folder != linked.name)
            QVERIFY2(
                QFileInfo::exists(destination.filePath(folder + QStringLiteral("/inner/1.zip"))), qPrintable(folder));
    }
    QVERIFY(QFileInfo(outside.filePath(QStringLiteral("target/inner"))).isDir());
    // The records of what went, and of what has gone from the staging names, are dropped;
    // those of live processes, of other destinations and of what could not go stay.
    QStringList records;
    for (const TStagingRecord &kept : StagingRecords::all())
        records << kept.name;
    // Most records go with their case: the replaced folder, the link and the folder renamed out no
    // longer match what was recorded under a staging name. Those kept may still be needed, by a
    // live process or for another destination.
    QStringList recordsExpected { alive, otherDestination };
    if (root)
        recordsExpected << stranger;
    records.sort();
    recordsExpected.sort();
    QCOMPARE(records, recordsExpected);
    // What carries the name without being ours is told, once, in the first run's output.
    for (const QString &folder : { unrecorded, replaced }) {
        const QByteArray line = QStringLiteral("Left alone: \"%1\"").arg(folder).toUtf8();
        QCOMPARE(output.count(line), 1);
    }
}

// Gives the tests a QCoreApplication, on which the process handling and the delivery of the end
// reports depend; no display is needed.
QTEST_GUILESS_MAIN(TestBackupEngine)
#include "tst_backupengine.moc"
