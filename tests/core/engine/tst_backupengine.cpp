#include "EngineProbe.h"
#include "FakePacker.h"
#include "core/engine/PackingProgram.h"
#include "core/engine/TBackupEngine.h"

#include <QtTest>

#include <memory>

namespace {

constexpr int Timeout = 20000;

QString fakeLine(const QString &directives)
{
    return QStringLiteral("zip.exe -r -MM \"/nonexistent/a.zip\" -- ") + directives;
}

QString readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestBackupEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exitStatusGivesTextAndCode_data();
    void exitStatusGivesTextAndCode();
    void packerThatCannotRunEndsTheRunAsError_data();
    void packerThatCannotRunEndsTheRunAsError();
    void unsafeCommandLineIsRefusedAndCounted();
    void packerGetsItsArgumentsAndNoZipOptions();
    void startReportArrivesBeforeThePackerStarts();
    void endReportIsDeliveredBeforeTheCountDrops();
    void consoleOutputIsHandedOverOnlyWhenShown();

    void runStartsUpToTheBoundInQueueOrder();
    void runCountsRunsAlreadyGoing();
    void boundIsNeverExceeded();
    void runWithNothingToDoEndsTheEngine();
    void pauseLetsRunsFinishAndKeepsItemsWaiting();
    void abortEmptiesTheQueueAndEndsOnce();
    void abortWhileNothingRunsOnlySetsTheState();
    void runItemStartsAtOnceUnlessPaused();
    void removeItemAndIndexOfKeyAreExact();

    void shutdownWaitsForRunsAndDropsTheirReports();
    void destroyingARunningEngineIsSafe();

private:
    std::unique_ptr<FakeProgramDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<TBackupEngine> m_engine;
};

void TestBackupEngine::init()
{
    m_programDir = std::make_unique<FakeProgramDir>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_work->isValid());
    m_engine = std::make_unique<TBackupEngine>();
    m_engine->setProgramDirectory(m_programDir->path());
}

void TestBackupEngine::cleanup()
{
    m_engine.reset();
    m_work.reset();
    m_programDir.reset();
}

void TestBackupEngine::exitStatusGivesTextAndCode_data()
{
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("code");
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
    QTest::addRow("19") << 19 << QStringLiteral("Failed: zip.exe ended with the unknown exit status 19")
                        << int(pisError);
}

void TestBackupEngine::exitStatusGivesTextAndCode()
{
    QFETCH(int, exitStatus);
    QFETCH(QString, status);
    QFETCH(int, code);
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("key"), fakeLine(QStringLiteral("status=%1").arg(exitStatus)));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    QCOMPARE(probe.reports.size(), 2);
    QCOMPARE(probe.reports[0].status, QStringLiteral("processing..."));
    QCOMPARE(probe.reports[0].code, pisBackuping);
    QCOMPARE(probe.reports[1].key, QStringLiteral("key"));
    QCOMPARE(probe.reports[1].status, status);
    QCOMPARE(int(probe.reports[1].code), code);
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::packerThatCannotRunEndsTheRunAsError_data()
{
    QTest::addColumn<int>("packer");
    QTest::addColumn<QString>("directives");
    QTest::addColumn<QString>("statusStart");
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
    FakeProgramDir programDir(static_cast<FakeProgramDir::Packer>(packer));
    m_engine->setProgramDirectory(programDir.path());
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("a"), fakeLine(directives));
    m_engine->AddItem(QStringLiteral("b"), fakeLine(directives));
    m_engine->Run(2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    for (const EngineProbe::Report &report : probe.ofAction(accEnding)) {
        QVERIFY2(report.status.startsWith(statusStart), qPrintable(report.status));
        QCOMPARE(report.code, pisError);
    }
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::unsafeCommandLineIsRefusedAndCounted()
{
    const QString witness = m_work->filePath(QStringLiteral("ran"));
    EngineProbe probe(*m_engine);
    // The fake would write `witness` if it were started at all.
    m_engine->AddItem(QStringLiteral("k"), QStringLiteral("zip.exe -r -MM \"x.zip\" -x -m -- args=%1").arg(witness));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    QCOMPARE(probe.reports[1].status, QStringLiteral("Not started: \"-m\" would be read by zip as an option"));
    QCOMPARE(probe.reports[1].code, pisError);
    QVERIFY(!QFile::exists(witness));
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::packerGetsItsArgumentsAndNoZipOptions()
{
    const QString argsFile = m_work->filePath(QStringLiteral("args"));
    const QString envFile = m_work->filePath(QStringLiteral("env"));
    qputenv("ZIPOPT", "-m");
    qputenv("ZIP", "-TT=touch");
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("k"),
        QStringLiteral("zip.exe -r -MM \"a b\\\\c.zip\" -x *.tmp -- \"args=%1\" \"env=%2\" \"-say \\\"x\\\"\"")
            .arg(argsFile, envFile));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    qunsetenv("ZIPOPT");
    qunsetenv("ZIP");
    QStringList arguments = readAll(argsFile).split(u'\n');
    QCOMPARE(arguments.takeFirst(), m_programDir->path() + QStringLiteral("zip.exe"));
    QCOMPARE(arguments,
        QStringList({ "-r", "-MM", "a b\\\\c.zip", "-x", "*.tmp", "--", "args=" + argsFile, "env=" + envFile,
            "-say \"x\"", "" }));
    QCOMPARE(readAll(envFile), QStringLiteral("-\n-\n"));
}

void TestBackupEngine::startReportArrivesBeforeThePackerStarts()
{
    const QString flag = m_work->filePath(QStringLiteral("reported"));
    QString endStatus;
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
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QStringLiteral("sleep=50")));
    m_engine->Run(3);
    QCOMPARE(m_engine->RunningCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 3, Timeout);
    // Start reports never change the count; each end report still sees its own run counted.
    for (const EngineProbe::Report &report : probe.ofAction(accStarting))
        QCOMPARE(report.runningCountAtDelivery, 3);
    QList<int> atEnd;
    for (const EngineProbe::Report &report : probe.ofAction(accEnding))
        atEnd.append(report.runningCountAtDelivery);
    QCOMPARE(atEnd, QList<int>({ 3, 2, 1 }));
    QCOMPARE(m_engine->RunningCount(), 0);
}

void TestBackupEngine::consoleOutputIsHandedOverOnlyWhenShown()
{
    QByteArray output;
    m_engine->OnConsoleOutput = [&output](const QString &key, const QByteArray &chunk) {
        QCOMPARE(key, QStringLiteral("shown"));
        output += chunk;
    };
    EngineProbe probe(*m_engine);
    m_engine->setShowConsole(false);
    m_engine->AddItem(QStringLiteral("hidden"), fakeLine(QStringLiteral("say=hidden")));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 1, Timeout);
    QVERIFY(output.isEmpty());

    m_engine->setShowConsole(true);
    m_engine->AddItem(QStringLiteral("shown"), fakeLine(QStringLiteral("say=first sleep=100 say=second")));
    m_engine->Run(1);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    QCOMPARE(output, QByteArray("first\nsecond\n"));
    QCOMPARE(probe.reports.last().status, QStringLiteral("Finished: OK"));
}

void TestBackupEngine::runStartsUpToTheBoundInQueueOrder()
{
    EngineProbe probe(*m_engine);
    for (const char *key : { "k1", "k2", "k3", "k4", "k5" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QStringLiteral("sleep=100")));
    m_engine->Run(3);
    QCOMPARE(m_engine->State(), esRunning);
    QCOMPARE(m_engine->RunningCount(), 3);
    QCOMPARE(m_engine->WaitingCount(), 2);
    QCOMPARE(m_engine->Items()[0].NodeIDStringKey, QStringLiteral("k4"));
    QCOMPARE(m_engine->Items()[1].NodeIDStringKey, QStringLiteral("k5"));
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 3, Timeout);
    // Without a handler that starts the next, the engine ends with the rest still waiting.
    QCOMPARE(m_engine->State(), esIdle);
    QCOMPARE(m_engine->WaitingCount(), 2);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::runCountsRunsAlreadyGoing()
{
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("first"), fakeLine(QStringLiteral("sleep=300")));
    m_engine->Run(0);
    QCOMPARE(m_engine->RunningCount(), 1);
    for (const char *key : { "a", "b", "c" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QString()));
    m_engine->Run(2);
    QCOMPARE(m_engine->RunningCount(), 2);
    QCOMPARE(m_engine->WaitingCount(), 2);
    m_engine->Run(2);
    QCOMPARE(m_engine->RunningCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
}

void TestBackupEngine::boundIsNeverExceeded()
{
    EngineProbe probe(*m_engine, true);
    const QString running = m_work->path();
    for (int i = 0; i < 8; ++i)
        m_engine->AddItem(QString::number(i), fakeLine(QStringLiteral("running=%1 sleep=250").arg(running)));
    m_engine->Run(3);
    QCOMPARE(m_engine->RunningCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 8, Timeout);
    // Whether three really overlapped depends on the machine's load; more never may.
    QVERIFY(highestConcurrency(running) <= 3);
    QCOMPARE(probe.endedCount, 1);
    QCOMPARE(m_engine->State(), esIdle);
}

void TestBackupEngine::runWithNothingToDoEndsTheEngine()
{
    EngineProbe probe(*m_engine);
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
    EngineProbe probe(*m_engine, true);
    for (const char *key : { "a", "b", "c", "d" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QStringLiteral("sleep=150")));
    m_engine->Run(2);
    m_engine->Pause();
    QCOMPARE(m_engine->State(), esPaused);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    QTest::qWait(200);
    QCOMPARE(probe.endReports(), 2);
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(m_engine->State(), esPaused);
    QCOMPARE(probe.endedCount, 0);
    QCOMPARE(m_engine->WaitingCount(), 2);

    // Resuming starts the rest.
    m_engine->Run(2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 4, Timeout);
    QCOMPARE(probe.endedCount, 1);
}

void TestBackupEngine::abortEmptiesTheQueueAndEndsOnce()
{
    EngineProbe probe(*m_engine, true);
    for (const char *key : { "a", "b", "c", "d" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QStringLiteral("sleep=100")));
    m_engine->Run(2);
    m_engine->Abort();
    QCOMPARE(m_engine->State(), esAborted);
    QCOMPARE(m_engine->WaitingCount(), 0);
    QCOMPARE(m_engine->RunningCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endedCount, 1, Timeout);
    QCOMPARE(probe.endReports(), 2);
    QCOMPARE(m_engine->State(), esIdle);
}

void TestBackupEngine::abortWhileNothingRunsOnlySetsTheState()
{
    EngineProbe probe(*m_engine);
    m_engine->AddItem(QStringLiteral("a"), fakeLine(QString()));
    m_engine->Abort();
    QCOMPARE(m_engine->State(), esAborted);
    QCOMPARE(m_engine->WaitingCount(), 0);
    QCOMPARE(probe.endedCount, 0);
}

void TestBackupEngine::runItemStartsAtOnceUnlessPaused()
{
    EngineProbe probe(*m_engine);
    for (const char *key : { "a", "b", "c" })
        m_engine->AddItem(QString::fromLatin1(key), fakeLine(QStringLiteral("sleep=100")));
    m_engine->Pause();
    m_engine->RunItem(QStringLiteral("b"));
    QCOMPARE(m_engine->RunningCount(), 0);
    QCOMPARE(m_engine->WaitingCount(), 3);

    m_engine->setState(esIdle);
    m_engine->RunItem(QStringLiteral("b"));
    QCOMPARE(m_engine->State(), esRunning);
    QCOMPARE(m_engine->RunningCount(), 1);
    QCOMPARE(m_engine->IndexOfKey(QStringLiteral("b")), -1);
    // Beyond any bound: a second one at once.
    m_engine->RunItem(QStringLiteral("c"));
    QCOMPARE(m_engine->RunningCount(), 2);
    m_engine->RunItem(QStringLiteral("nokey"));
    QCOMPARE(m_engine->RunningCount(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.endReports(), 2, Timeout);
    QCOMPARE(
        probe.reports.first().key == QStringLiteral("b") || probe.reports.first().key == QStringLiteral("c"), true);
    QCOMPARE(m_engine->WaitingCount(), 1);
}

void TestBackupEngine::removeItemAndIndexOfKeyAreExact()
{
    m_engine->AddItem(QStringLiteral("abc"), QStringLiteral("1"));
    m_engine->AddItem(QStringLiteral("Abc"), QStringLiteral("2"));
    m_engine->AddItem(QStringLiteral("abc"), QStringLiteral("3"));
    QCOMPARE(m_engine->IndexOfKey(QStringLiteral("Abc")), 1);
    QCOMPARE(m_engine->IndexOfKey(QStringLiteral("ABC")), -1);
    m_engine->RemoveItem(QStringLiteral("abc"));
    QCOMPARE(m_engine->WaitingCount(), 2);
    QCOMPARE(m_engine->Items()[0].CommandLine, QStringLiteral("2"));
    QCOMPARE(m_engine->Items()[1].CommandLine, QStringLiteral("3"));
    m_engine->RemoveItem(QStringLiteral("aBc"));
    QCOMPARE(m_engine->WaitingCount(), 2);
    QCOMPARE(m_engine->State(), esIdle);
}

void TestBackupEngine::shutdownWaitsForRunsAndDropsTheirReports()
{
    EngineProbe probe(*m_engine, true);
    const QString running = m_work->path();
    for (int i = 0; i < 4; ++i)
        m_engine->AddItem(QString::number(i), fakeLine(QStringLiteral("running=%1 sleep=300").arg(running)));
    m_engine->Run(2);
    QTRY_COMPARE_WITH_TIMEOUT(probe.ofAction(accStarting).size(), 2, Timeout);
    const qsizetype reportsBefore = probe.reports.size();
    m_engine->Shutdown();
    QCOMPARE(probe.reports.size(), reportsBefore);
    QCOMPARE(probe.endedCount, 0);
    QCOMPARE(m_engine->WaitingCount(), 0);
    // Both started runs went to their end: each removed its marker before it exited.
    QCOMPARE(readAll(running + QStringLiteral("/concurrency")).count(u'\n'), 2);
    QCOMPARE(QDir(running).entryList({ QStringLiteral("running.*") }, QDir::Files).size(), 0);
    // Nothing starts any more.
    m_engine->AddItem(QStringLiteral("late"), fakeLine(QString()));
    m_engine->Run(1);
    QCOMPARE(m_engine->RunningCount(), 2);
}

void TestBackupEngine::destroyingARunningEngineIsSafe()
{
    bool delivered = false;
    m_engine->OnThreadStatusChanged = [&delivered](const QString &, const QString &, TActionCode action,
                                          TItemProcessingStatus) { delivered = action == accEnding; };
    const QString running = m_work->path();
    m_engine->AddItem(QStringLiteral("a"), fakeLine(QStringLiteral("running=%1 sleep=200").arg(running)));
    m_engine->Run(1);
    m_engine.reset();
    QVERIFY(!delivered);
    QCOMPARE(readAll(running + QStringLiteral("/concurrency")), QStringLiteral("1\n"));
    QCOMPARE(QDir(running).entryList({ QStringLiteral("running.*") }, QDir::Files).size(), 0);
}

QTEST_GUILESS_MAIN(TestBackupEngine)
#include "tst_backupengine.moc"
