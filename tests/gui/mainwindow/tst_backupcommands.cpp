// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's backup commands, drive submenus and the job tree's popup, with the real
// zip of the build's program directory (the fake packer where a run must take its time).
#include "../support/FakeDesktopOpener.h"
#include "../support/TScriptedPrompts.h"
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TBackupConsole.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TOutputDock.h"
#include "gui/queue/TSkippedJobsNotice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// Upper bound in milliseconds, 30 s, for one wait on a packer run or on unzip.
constexpr int Timeout = 30000;

// Lets unzip test the archive's contents without unpacking them. A missing unzip, a timeout and a
// crash all count as a failed archive.
bool unzipTests(const QString &archive)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-tq"), archive });
    return unzip.waitForFinished(Timeout) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

// Turns a menu into comparable text: separators become "-", and the & that marks a shortcut letter
// is dropped, so the tests don't depend on which letter has it.
QStringList captionsOf(const QList<QAction *> &items)
{
    QStringList captions;
    for (const QAction *item : items)
        captions << (item->isSeparator() ? QStringLiteral("-") : QString(item->text()).remove(u'&'));
    return captions;
}

} // namespace

// A test calls start() for the window and queue, usually buildTree() for a known set of jobs, then
// triggers the window's own actions and compares the queue's rows, the scripted prompts and the
// files written. With the fake packer, runs can be held at a gate, so states in the middle of a
// backup can be read without racing against its end.
class TestBackupCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runBackupQueuesTheCheckedJobsInPreOrderAndWritesThem();
    void standardDestinationTakesEveryJob();
    void driveSubmenusAreBuiltOnOpening();
    void driveItemWritesToTheMountPoint_data();
    void driveItemWritesToTheMountPoint();
    void missingPackingProgramQueuesNothing();
    void runBackupWithoutATabOrCheckedJobQueuesNothing();
    void stopAnsweredNoThenYes();
    void stopQuestionHoldsTheQueue_data();
    void stopQuestionHoldsTheQueue();
    void pauseThenRunResumesWithoutQueuingAnew();
    void skippedJobsAreNamed();
    void skippedJobsOfAPopupCommandAreNamedToo();
    void manySkippedJobsAreCountedBeyondTheFirstFew();
    void clearFinishedRowsIsAQueueCommand();
    void folderTheDesktopCannotShowIsNamedInAMessage();

    void popupItemsFollowTheFocusedNode_data();
    void popupItemsFollowTheFocusedNode();
    void popupOffersNoJobCommandsOnANodeOfAnotherType();
    void popupDriveItemBacksTheFocusedJobUpThereAtOnce();
    void addToQueueAndBackupImmediately();
    void backupWholeGroupTakesItsCheckedChildren();

    void outputWindowShowsWhatThePackerPrinted();
    void outputStaysInsideTheWindowAndTakesNoFocus();

private:
    // The window with an empty "zip.exe" in its own program directory; the queue starts
    // the real zip unless told to use the fake packer.
    void start(bool fakePacker = false);
    // On a new tab: Home { Deep { Old }, Docs, Mail (unchecked) }, Loose, Work { Plans } (a
    // group dropped onto another becomes its first child).
    // Every job packs one file of its own into out/<caption>; `directives` go to the fake
    // packer through the exclusion patterns.
    void buildTree(const QString &directives = QString());
    TJobDocument *document() const { return m_form->activePage()->document(); }
    // Uses the active page, so a tab must be open. Found anew by caption at each call, since
    // earlier indexes may be outdated once the tree has changed.
    QModelIndex node(const QString &caption) const { return document()->FindNodeByCaption(caption); }
    QString out(const QString &caption) const { return m_work->filePath(QStringLiteral("out/") + caption); }
    QStringList queuedCaptions() const;
    // Runs given its directive are held there until the test waits for the end.
    PackerGate gate() const { return PackerGate(m_work->path()); }
    void waitForTheEnd();

    std::unique_ptr<QTemporaryDir> m_work;
    // Stays null in tests that run the real zip.
    std::unique_ptr<FakeProgramDir> m_fake;
    std::unique_ptr<TScriptedPrompts> m_prompts;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TfrmMainForm> m_form;
    std::unique_ptr<QSignalSpy> m_ended;
    // Read by the window through the function given in start(), so a test can change the drives
    // after the window was built and see them at the menu's next opening.
    QList<Platform::UsbDrive> m_drives;
};

// With Qt's own dialogs the tests don't depend on the dialogs of the desktop they run on.
void TestBackupCommands::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// Makes only the folders and the prompts. The window waits for start(), because a test first has
// to choose between the real and the fake packer. The drive list is emptied because the same test
// object serves all tests.
void TestBackupCommands::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("program")));
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("sources")));
    m_prompts = std::make_unique<TScriptedPrompts>();
    m_drives.clear();
}

void TestBackupCommands::cleanup()
{
    // A test that failed midway can leave runs held at the gate, which would not end by
    // themselves, so they are terminated before the window and the queue go. The pointer is null
    // when a test never got as far as making a queue.
    if (m_queue && m_queue->RunningCount() > 0)
        m_queue->terminateRuns();
    m_form.reset();
    m_ended.reset();
    m_queue.reset();
    m_fake.reset();
    m_prompts.reset();
    m_work.reset();
}

void TestBackupCommands::start(bool fakePacker)
{
    const QString programDir = m_work->filePath(QStringLiteral("program"));
    // This empty file merely has to exist: the window looks for it before it queues anything. The
    // program that is run comes from the queue's program directory, set below to a different
    // folder.
    QFile zip(programDir + QStringLiteral("/zip.exe"));
    QVERIFY(zip.open(QIODevice::WriteOnly));
    zip.close();
    m_queue = std::make_unique<TQueueModel>();
    if (fakePacker) {
        m_fake = std::make_unique<FakeProgramDir>();
        m_queue->setProgramDirectory(m_fake->path());
    } else {
        m_queue->setProgramDirectory(QStringLiteral(CORVALENT_PROGRAM_DIR));
    }
    // Connected before anything can be queued, so that waitForTheEnd() can rely on having seen the
    // queue's end.
    m_ended = std::make_unique<QSignalSpy>(m_queue.get(), &TQueueModel::EngineEnded);
    m_form = std::make_unique<TfrmMainForm>(*m_prompts, *m_queue, programDir);
    m_form->setDriveSource([this] { return m_drives; });
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Opens the tab that document(), node() and buildTree() work on.
    m_form->actNew()->trigger();
    QVERIFY(m_form->activePage());
}

void TestBackupCommands::buildTree(const QString &directives)
{
    TJobDocument *doc = document();
    // Writes the job's source file and adds the job to `parent`, or to the top level for an
    // invalid index. The source is the caption repeated 100 times, so "Docs" packs 400 bytes. Its
    // path is quoted in the pattern, which ends with a bar.
    const auto job = [&](const QModelIndex &parent, const QString &caption) {
        const QString source = m_work->filePath(QStringLiteral("sources/") + caption + QStringLiteral(".txt"));
        QFile file(source);
        if (file.open(QIODevice::WriteOnly))
            file.write(caption.toUtf8().repeated(100));
        return doc->AddJob(parent, jobRecord(caption, out(caption), u'"' + source + QStringLiteral("\"|"), directives));
    };
    const QModelIndex home = doc->AddGroup(QStringLiteral("Home"));
    job(home, QStringLiteral("Docs"));
    doc->setChecked(job(home, QStringLiteral("Mail")), false);
    const QModelIndex deep = doc->AddGroup(QStringLiteral("Deep"));
    job(deep, QStringLiteral("Old"));
    // The group is made at the top level and then dropped onto "Home", where it becomes the first
    // child. That is why "Old" comes before "Docs" in the expected orders, although "Docs" was
    // added first.
    QCOMPARE(doc->moveNode(deep, home, TJobDocument::DropPosition::OnNode), TJobDocument::MoveResult::Moved);
    job({}, QStringLiteral("Loose"));
    job(doc->AddGroup(QStringLiteral("Work")), QStringLiteral("Plans"));
}

// Rows are read from the top, so the result also shows the order in which the jobs were queued.
QStringList TestBackupCommands::queuedCaptions() const
{
    QStringList captions;
    for (int row = 0; row < m_queue->rowCount(); ++row)
        captions << m_queue->nodeData(row)->Caption;
    return captions;
}

// Opens the gate first, as held runs could not end otherwise; without held runs that changes
// nothing. Asking for an EngineEnded keeps the wait from passing before anything has ended. The
// spy is not cleared, so in later calls within one test the running count decides.
void TestBackupCommands::waitForTheEnd()
{
    gate().open();
    QTRY_VERIFY_WITH_TIMEOUT(m_ended->size() >= 1 && m_queue->RunningCount() == 0, Timeout);
}

// --- Processing menu -------------------------------------------------------------------

void TestBackupCommands::runBackupQueuesTheCheckedJobsInPreOrderAndWritesThem()
{
    start();
    buildTree();
    QVERIFY(m_form->actRunBackup()->isEnabled());
    m_form->actRunBackup()->trigger();
    // Pre-order: a group's jobs, nested ones included, before the next top-level node.
    const QStringList expected { QStringLiteral("Old"), QStringLiteral("Docs"), QStringLiteral("Loose"),
        QStringLiteral("Plans") };
    QCOMPARE(queuedCaptions(), expected);
    // Run and Stop take turns: while jobs are running Run is off and Stop is on, and after the end
    // it is the other way round.
    QVERIFY(!m_form->actRunBackup()->isEnabled());
    QVERIFY(m_form->actStopBackup()->isEnabled());
    waitForTheEnd();
    QVERIFY(m_form->actRunBackup()->isEnabled());
    QVERIFY(!m_form->actStopBackup()->isEnabled());

    TJobTree *view = m_form->JobTree();
    // Row and expected caption share the index, as the order was checked above. Each job has a
    // destination of its own, so one archive per folder means each job wrote exactly once.
    for (int row = 0; row < expected.size(); ++row) {
        const TQueueNodeData *data = m_queue->nodeData(row);
        QCOMPARE(data->Status, QStringLiteral("Finished: OK"));
        QVERIFY(!data->StartTimeText.isEmpty() && !data->EndTimeText.isEmpty() && !data->ProcessingTime.isEmpty());
        QCOMPARE(m_queue->data(m_queue->index(row, TQueueModel::ColProgress)).toInt(), 100);
        QVERIFY(view->visualRect(m_queue->index(row, TQueueModel::ColProgress)).isValid());
        const QStringList archives = QDir(out(expected[row])).entryList(QDir::Files);
        QCOMPARE(archives.size(), 1);
        QVERIFY(unzipTests(out(expected[row]) + u'/' + archives.first()));
    }
    // The unchecked job was left alone.
    QVERIFY(!QFileInfo::exists(out(QStringLiteral("Mail"))));
}

void TestBackupCommands::standardDestinationTakesEveryJob()
{
    start();
    buildTree();
    // Sends the signal of an opening menu by hand. The window does its preparation as for a real
    // opening, but no popup appears that would need closing.
    m_form->mnuTotalBackup()->aboutToShow();
    m_form->actTotalBackupStandard()->trigger();
    const QStringList expected { QStringLiteral("Old"), QStringLiteral("Docs"), QStringLiteral("Mail"),
        QStringLiteral("Loose"), QStringLiteral("Plans") };
    QCOMPARE(queuedCaptions(), expected);
    waitForTheEnd();
    // "Mail" is unchecked and still gets its archive: a total backup goes by the jobs in the tree,
    // not by their check marks.
    for (const QString &caption : expected)
        QCOMPARE(QDir(out(caption)).entryList(QDir::Files).size(), 1);
}

void TestBackupCommands::driveSubmenusAreBuiltOnOpening()
{
    start();
    QMenu *backupTo = m_form->mnuBackupTo();
    QMenu *totalBackup = m_form->mnuTotalBackup();
    // Before the first opening: the hidden placeholder keeps "Backup To" a submenu.
    QCOMPARE(captionsOf(backupTo->actions()), QStringList { QStringLiteral("(Empty)") });
    QVERIFY(!backupTo->actions().first()->isVisible());
    QCOMPARE(captionsOf(totalBackup->actions()),
        QStringList({ QStringLiteral("Standard Destination"), QStringLiteral("-") }));

    // Opened twice because the drive items must be replaced each time, not appended. Otherwise the
    // second opening would list them double.
    for (int opening = 0; opening < 2; ++opening) {
        backupTo->aboutToShow();
        totalBackup->aboutToShow();
        QCOMPARE(captionsOf(backupTo->actions()), QStringList { QStringLiteral("<No USB Devices Present>") });
        QVERIFY(!backupTo->actions().first()->isEnabled());
        QCOMPARE(captionsOf(totalBackup->actions()),
            QStringList({ QStringLiteral("Standard Destination"), QStringLiteral("-"),
                QStringLiteral("<No USB Devices Present>") }));
        QVERIFY(!totalBackup->actions().last()->isEnabled());
    }
    // Rebuilding the list must leave the fixed first item alone: it is still the window's own
    // action, not a new one with the same caption.
    QCOMPARE(totalBackup->actions().first(), m_form->actTotalBackupStandard());

    m_drives = { { QStringLiteral("/media/a - [BACKUP]"), QStringLiteral("/media/a") },
        { QStringLiteral("/media/b - [x - [y]]"), QStringLiteral("/media/b") } };
    for (int opening = 0; opening < 2; ++opening) {
        backupTo->aboutToShow();
        totalBackup->aboutToShow();
    }
    QCOMPARE(captionsOf(backupTo->actions()),
        QStringList({ QStringLiteral("/media/a - [BACKUP]"), QStringLiteral("/media/b - [x - [y]]") }));
    QCOMPARE(captionsOf(totalBackup->actions()),
        QStringList({ QStringLiteral("Standard Destination"), QStringLiteral("-"),
            QStringLiteral("/media/a - [BACKUP]"), QStringLiteral("/media/b - [x - [y]]") }));
    // The mount point travels in the item's data and need not be cut out of the caption. The
    // second label, with " - " and brackets inside its own brackets, would make such cutting
    // unreliable.
    QCOMPARE(backupTo->actions().last()->data().toString(), QStringLiteral("/media/b"));
    QVERIFY(backupTo->actions().last()->isEnabled());
}

// The two menus differ in one job: "Backup To" takes the four checked jobs, "Total Backup" takes
// "Mail" as well.
void TestBackupCommands::driveItemWritesToTheMountPoint_data()
{
    QTest::addColumn<bool>("total");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Backup To") << false
                               << QStringList { QStringLiteral("Old"), QStringLiteral("Docs"), QStringLiteral("Loose"),
                                      QStringLiteral("Plans") };
    QTest::newRow("Total Backup") << true
                                  << QStringList { QStringLiteral("Old"), QStringLiteral("Docs"),
                                         QStringLiteral("Mail"), QStringLiteral("Loose"), QStringLiteral("Plans") };
}

void TestBackupCommands::driveItemWritesToTheMountPoint()
{
    QFETCH(bool, total);
    QFETCH(QStringList, expected);
    start();
    buildTree();
    const QString mountPoint = m_work->filePath(QStringLiteral("media/STICK"));
    QVERIFY(QDir().mkpath(mountPoint));
    m_drives = { { mountPoint + QStringLiteral(" - [STICK]"), mountPoint } };
    QMenu *menu = total ? m_form->mnuTotalBackup() : m_form->mnuBackupTo();
    menu->aboutToShow();
    // Drive items stand at the end of both menus, so with a single drive the last item is the
    // right one in either.
    menu->actions().last()->trigger();
    QCOMPARE(queuedCaptions(), expected);
    waitForTheEnd();
    const QStringList archives = QDir(mountPoint).entryList(QDir::Files, QDir::Name);
    // All jobs share one folder here, so the number of files, 4 or 5, also shows that no archive
    // replaced another.
    QCOMPARE(archives.size(), expected.size());
    for (const QString &archive : archives)
        QVERIFY(unzipTests(mountPoint + u'/' + archive));
    // The jobs' own destinations were neither used nor created.
    QVERIFY(!QFileInfo::exists(m_work->filePath(QStringLiteral("out"))));
}

void TestBackupCommands::missingPackingProgramQueuesNothing()
{
    start();
    buildTree();
    // Removes the empty file from the window's program directory only. The queue's directory is
    // untouched, so it is the window's own check that stops the command.
    QVERIFY(QFile::remove(m_work->filePath(QStringLiteral("program/zip.exe"))));
    m_form->actRunBackup()->trigger();
    QCOMPARE(m_prompts->log,
        QStringList { QStringLiteral("message: Packing engine is not found. Reinstalling the program is required.") });
    QCOMPARE(m_queue->rowCount(), 0);
    QVERIFY(m_form->isVisible());
}

// Two ways to have nothing to do: a tab whose jobs are all unchecked, which is explained to the
// user, and no tab at all.
void TestBackupCommands::runBackupWithoutATabOrCheckedJobQueuesNothing()
{
    start();
    buildTree();
    for (const QModelIndex &node : document()->preOrder())
        document()->setChecked(node, false);
    m_form->actRunBackup()->trigger();
    QCOMPARE(m_queue->rowCount(), 0);
    QCOMPARE(m_queue->State(), esIdle);
    // It says why nothing happened.
    QCOMPARE(m_prompts->log,
        QStringList { QStringLiteral(
            "message: No job is checked. Tick the jobs to back up, or choose Total Backup for all of them.") });
    m_prompts->log.clear();
    // Prepared in case closing the tab asks about the changed document; no user is there to
    // answer.
    m_prompts->scriptAnswer(TPrompts::Answer::No);
    m_form->actClose()->trigger();
    QVERIFY(!m_form->activePage());
    // Called directly, because trigger() on a disabled action does nothing and the case without a
    // tab would not be reached.
    m_form->RunBackup(QString(), true);
    QCOMPARE(m_queue->rowCount(), 0);
    QVERIFY(!m_form->actRunBackup()->isEnabled());
}

void TestBackupCommands::stopAnsweredNoThenYes()
{
    start(true);
    // With one run at a time and four checked jobs, the state is fixed: one is running and held at
    // the gate, three are waiting.
    m_queue->setCountOfProcessesAtOnce(1);
    buildTree(gate().directive());
    m_form->actRunBackup()->trigger();
    QCOMPARE(m_queue->RunningCount(), 1);
    QCOMPARE(m_queue->waitingCount(), 3);

    m_prompts->scriptAnswer(TPrompts::Answer::No);
    m_form->actStopBackup()->trigger();
    QCOMPARE(m_prompts->log, QStringList { QStringLiteral("question2: Do you want to abort?") });
    // After "No" the queue is as before: still running, with three jobs waiting under their old
    // status.
    QCOMPARE(m_queue->State(), esRunning);
    QCOMPARE(m_queue->waitingCount(), 3);
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Pending..."));

    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_form->actStopBackup()->trigger();
    QCOMPARE(m_queue->State(), esAborted);
    QCOMPARE(m_queue->waitingCount(), 0);
    // Rows 1 to 3 had not started and are closed at once. Row 0 is left out, as its run is already
    // going.
    for (int row = 1; row < 4; ++row)
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Aborted by user"));
    QVERIFY(m_form->actRunBackup()->isEnabled());
    // The started run goes on to its end.
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("processing..."));
    waitForTheEnd();
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("Finished: OK"));
    // The state stays esAborted while the started run goes on and becomes esIdle with its end.
    QCOMPARE(m_queue->State(), esIdle);
}

void TestBackupCommands::stopQuestionHoldsTheQueue_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestBackupCommands::stopQuestionHoldsTheQueue()
{
    QFETCH(bool, stop);
    start(true);
    m_queue->setCountOfProcessesAtOnce(2);
    buildTree(gate().directive());
    m_form->actRunBackup()->trigger();
    QCOMPARE(m_queue->RunningCount(), 2);
    // The start values -1 cannot occur in a real queue, so the comparisons fail if the hook was
    // not called.
    struct Seen
    {
        int running = -1;
        int waiting = -1;
        TEngineState state = esIdle;
    } seen;
    // The runs going end while the user thinks: nothing starts in their place.
    m_prompts->whileAsking = [&] {
        gate().open();
        QTRY_COMPARE_WITH_TIMEOUT(m_queue->RunningCount(), 0, Timeout);
        QCoreApplication::processEvents();
        seen = { m_queue->RunningCount(), m_queue->waitingCount(), m_queue->State() };
    };
    m_prompts->scriptAnswer(stop ? TPrompts::Answer::Yes : TPrompts::Answer::No);
    m_form->actStopBackup()->trigger();
    // Four jobs with two at a time: both runs have ended, the other two still wait, and the state
    // is still esRunning since nothing has been decided yet.
    QCOMPARE(seen.running, 0);
    QCOMPARE(seen.waiting, 2);
    QCOMPARE(seen.state, esRunning);
    // Two runs have finished without an EngineEnded, so the signal does not stand for the end of a
    // single run.
    QCOMPARE(m_ended->size(), 0);
    // After "Yes" nothing is left to wait for: no run is going and the waiting jobs are closed at
    // once, the last row among them.
    if (stop) {
        QCOMPARE(m_queue->RunningCount(), 0);
        QCOMPARE(m_queue->nodeData(3)->Status, QStringLiteral("Aborted by user"));
        QVERIFY(m_form->actRunBackup()->isEnabled());
    } else {
        // "No": the queue goes on at once.
        QCOMPARE(m_queue->RunningCount(), 2);
        waitForTheEnd();
        for (int row = 0; row < 4; ++row)
            QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Finished: OK"));
    }
}

void TestBackupCommands::pauseThenRunResumesWithoutQueuingAnew()
{
    start(true);
    m_queue->setCountOfProcessesAtOnce(1);
    buildTree(gate().directive());
    m_form->actRunBackup()->trigger();
    QVERIFY(m_form->actPauseBackup()->isEnabled());
    m_form->actPauseBackup()->trigger();
    QCOMPARE(m_queue->State(), esPaused);
    QVERIFY(!m_form->actPauseBackup()->isEnabled());
    QVERIFY(m_form->actStopBackup()->isEnabled());
    // Run stays available during a pause, because it is the command that resumes.
    QVERIFY(m_form->actRunBackup()->isEnabled());
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Paused..."));
    gate().open();
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->RunningCount(), 0, Timeout);
    // The held run has ended and nothing took its place: of four jobs three still wait.
    QCOMPARE(m_queue->waitingCount(), 3);

    // Checked meanwhile, and a drive chosen: both ignored, the paused work only resumes.
    document()->setChecked(node(QStringLiteral("Mail")), true);
    m_drives = { { QStringLiteral("/nowhere - [X]"), QStringLiteral("/nowhere") } };
    m_form->mnuBackupTo()->aboutToShow();
    // Uses a drive item to resume, with a mount point that does not exist. Had the command queued
    // anything anew, there would be more than four rows.
    m_form->mnuBackupTo()->actions().first()->trigger();
    QCOMPARE(m_queue->rowCount(), 4);
    QCOMPARE(m_queue->State(), esRunning);
    QVERIFY(!m_form->actRunBackup()->isEnabled());
    // The rows still waiting say so again.
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("processing..."));
    // The bound is one run, so rows 2 and 3 go back from "Paused..." to "Pending...".
    for (int row = 2; row < 4; ++row)
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Pending..."));
    waitForTheEnd();
    for (int row = 0; row < 4; ++row)
        QCOMPARE(m_queue->nodeData(row)->Status, QStringLiteral("Finished: OK"));
}

void TestBackupCommands::skippedJobsAreNamed()
{
    start();
    buildTree();
    TSkippedJobsNotice *notice = m_form->skippedJobsNotice();
    QVERIFY(notice->isHidden());
    // Plans cannot be written: its destination is a file.
    const auto block = [this](const QString &caption) {
        // An earlier run may have made the destination folder already, so it is removed before a
        // plain file takes its name.
        QDir(out(caption)).removeRecursively();
        QVERIFY(QDir().mkpath(m_work->filePath(QStringLiteral("out"))));
        QFile file(out(caption));
        QVERIFY(file.open(QIODevice::WriteOnly));
    };
    // The path in the message ends with a slash inside the quotes, as in "<path>/Plans/".
    const auto reason
        = [this](const QString &caption) { return QStringLiteral("\"%1/\" is not a folder.").arg(out(caption)); };
    block(QStringLiteral("Plans"));
    m_form->actRunBackup()->trigger();
    // One unusable destination holds up only its own job; the other three are queued in their
    // usual order.
    QCOMPARE(queuedCaptions(), QStringList({ QStringLiteral("Old"), QStringLiteral("Docs"), QStringLiteral("Loose") }));
    QTRY_VERIFY(notice->isVisible());
    // The status bar has one line, so the heading and the jobs follow each other there, while the
    // notice puts each job on a line of its own.
    QCOMPARE(m_form->lblStatus()->text(),
        QStringLiteral("1 job not run: destination not usable: Plans: ") + reason(QStringLiteral("Plans")));
    QCOMPARE(notice->lblText()->text(),
        QStringLiteral("1 job not run: destination not usable:\nPlans: ") + reason(QStringLiteral("Plans")));
    // Inside the main window, asking nothing and taking no focus.
    QCOMPARE(notice->window(), m_form.get());
    QVERIFY(!notice->hasFocus() && !notice->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(m_prompts->log.isEmpty());
    waitForTheEnd();

    // Two left out: named together, in the order of the tree.
    block(QStringLiteral("Docs"));
    m_form->actRunBackup()->trigger();
    // "Plans" is still blocked from the first part, so two jobs are left out now. "Docs" comes
    // first because the list follows the tree, not the order in which the files were put in the
    // way.
    QTRY_COMPARE(notice->jobs().size(), 2);
    QCOMPARE(m_form->lblStatus()->text(),
        QStringLiteral("2 jobs not run: destination not usable: Docs: %1; Plans: %2")
            .arg(reason(QStringLiteral("Docs")), reason(QStringLiteral("Plans"))));
    QCOMPARE(m_form->lblStatus()->toolTip(),
        QStringLiteral("2 jobs not run: destination not usable:\nDocs: %1\nPlans: %2")
            .arg(reason(QStringLiteral("Docs")), reason(QStringLiteral("Plans"))));
    waitForTheEnd();

    // Closing the notice keeps the status bar's line; a command that leaves nobody out
    // takes both away.
    notice->btnClose()->click();
    QVERIFY(notice->isHidden());
    QVERIFY(!m_form->lblStatus()->text().isEmpty());
    // With the two files gone, the folders can be created again and no job is left out of the next
    // run.
    for (const QString &caption : { QStringLiteral("Docs"), QStringLiteral("Plans") })
        QVERIFY(QFile::remove(out(caption)));
    m_form->actRunBackup()->trigger();
    QTRY_VERIFY(m_form->lblStatus()->text().isEmpty());
    QVERIFY(notice->isHidden());
    QVERIFY(notice->jobs().isEmpty());
    waitForTheEnd();
}

void TestBackupCommands::skippedJobsOfAPopupCommandAreNamedToo()
{
    start();
    buildTree();
    QVERIFY(QDir().mkpath(m_work->filePath(QStringLiteral("out"))));
    // Only these two destinations are blocked, so both popup commands below end with an empty
    // queue.
    for (const QString &caption : { QStringLiteral("Docs"), QStringLiteral("Mail") }) {
        QFile file(out(caption));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TTreeTabSheet *page = m_form->activePage();
    page->setFocusedNode(node(QStringLiteral("Mail")));
    page->actBackupImmediately()->trigger();
    QTRY_COMPARE(m_form->skippedJobsNotice()->jobs().size(), 1);
    QCOMPARE(m_form->skippedJobsNotice()->jobs().first().caption, QStringLiteral("Mail"));
    QCOMPARE(m_queue->rowCount(), 0);

    // A group's checked jobs: Docs is left out, Mail (unchecked) is not asked for.
    page->setFocusedNode(node(QStringLiteral("Home")));
    page->actBackupWholeGroup()->trigger();
    // The notice already holds one job from the command before, so waiting for a count of 1 would
    // pass too early. The caption shows that the new list has arrived, and the count then shows
    // that it replaced the old one.
    QTRY_COMPARE(m_form->skippedJobsNotice()->jobs().first().caption, QStringLiteral("Docs"));
    QCOMPARE(m_form->skippedJobsNotice()->jobs().size(), 1);
    QVERIFY(m_form->skippedJobsNotice()->isVisible());
    QCOMPARE(m_queue->rowCount(), 0);
}

void TestBackupCommands::manySkippedJobsAreCountedBeyondTheFirstFew()
{
    start();
    const QString blocker = m_work->filePath(QStringLiteral("blocker"));
    // One plain file serves as the destination of all the jobs, so none of them can be written.
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Tied to the notice's own limit, so the remainder stays 3 when that limit changes.
    const int jobs = TSkippedJobsNotice::ListedJobs + 3;
    for (int i = 0; i < jobs; ++i)
        document()->AddJob({}, jobRecord(QStringLiteral("Job%1").arg(i), blocker, QStringLiteral("x|")));
    m_form->actRunBackup()->trigger();
    TSkippedJobsNotice *notice = m_form->skippedJobsNotice();
    QTRY_COMPARE(notice->jobs().size(), jobs);
    const QStringList lines = notice->lblText()->text().split(u'\n');
    // One heading, the listed jobs and one closing line for the remainder. The tooltip has no
    // closing line, as it names all the jobs.
    QCOMPARE(lines.size(), 1 + TSkippedJobsNotice::ListedJobs + 1);
    QCOMPARE(lines.first(), QStringLiteral("%1 jobs not run: destination not usable:").arg(jobs));
    QCOMPARE(lines.last(), QStringLiteral("and 3 more"));
    // All of them in the tooltip.
    QCOMPARE(notice->toolTip().split(u'\n').size(), 1 + jobs);
    QCOMPARE(m_queue->rowCount(), 0);
}

void TestBackupCommands::clearFinishedRowsIsAQueueCommand()
{
    start(true);
    QAction *clear = m_form->actClearFinishedRows();
    QCOMPARE(clear->text().remove(u'&'), QStringLiteral("Clear finished rows"));
    QVERIFY(!clear->toolTip().isEmpty());
    QCOMPARE(clear->property("category").toString(), QStringLiteral("Processing"));
    QVERIFY(!clear->icon().isNull());
    QVERIFY(m_form->JobTree()->PopupMenu()->actions().contains(clear));
    // Menus are searched by their title without the & mark, so a changed shortcut letter does not
    // break the test.
    QMenu *processing = nullptr;
    for (QAction *menu : m_form->menuBar()->actions()) {
        if (menu->text().remove(u'&') == QLatin1String("Processing"))
            processing = menu->menu();
    }
    QVERIFY(processing && processing->actions().contains(clear));
    // Nothing has been queued yet, and a queue with running or waiting rows alone leaves the
    // command off too, as checked below.
    QVERIFY(!clear->isEnabled());

    m_queue->setCountOfProcessesAtOnce(1);
    buildTree(gate().directive());
    m_form->actRunBackup()->trigger();
    QVERIFY(!clear->isEnabled());
    gate().open();
    // Enabled as soon as a run has ended, while others still go.
    QTRY_VERIFY_WITH_TIMEOUT(clear->isEnabled(), Timeout);
    waitForTheEnd();
    clear->trigger();
    // All four runs have ended, so no row is kept, and the command turns itself off again.
    QCOMPARE(m_queue->rowCount(), 0);
    QVERIFY(!clear->isEnabled());
}

void TestBackupCommands::folderTheDesktopCannotShowIsNamedInAMessage()
{
    start();
    buildTree();
    TTreeTabSheet *page = m_form->activePage();
    page->setFocusedNode(node(QStringLiteral("Loose")));
    page->actAddToQueue()->trigger();
    waitForTheEnd();
    // No file manager: the opener finds no program for a folder.
    const FakeDesktopOpener desktop(3);
    // The folder command works on the current row of the queue's view, so a row has to be chosen
    // first.
    m_form->JobTree()->setCurrentIndex(m_queue->index(0, 0));
    m_form->JobTree()->mnuOpenDestinationFolder()->trigger();
    QTRY_COMPARE(m_prompts->log.size(), 1);
    QCOMPARE(desktop.opened(), QStringList { out(QStringLiteral("Loose")) });
    QCOMPARE(m_prompts->log.first(),
        QStringLiteral("error: The folder could not be opened: no program to show folders was found, or it "
                       "failed.\nIt is \"%1\".")
            .arg(out(QStringLiteral("Loose"))));
}

// --- The job tree's popup --------------------------------------------------------------

void TestBackupCommands::popupItemsFollowTheFocusedNode_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("jobCommands");
    QTest::newRow("group") << QStringLiteral("Home") << false;
    QTest::newRow("job") << QStringLiteral("Docs") << true;
}

// Goes through the popup's states for no node, a group and a job. The job commands are disabled on
// a group, while the group command is hidden on a job.
void TestBackupCommands::popupItemsFollowTheFocusedNode()
{
    QFETCH(QString, focused);
    QFETCH(bool, jobCommands);
    start();
    buildTree();
    TTreeTabSheet *page = m_form->activePage();
    // Without a focused node the items keep their states and no drive list is read.
    page->setFocusedNode({});
    page->popupMenuOpening();
    QVERIFY(page->actAddToQueue()->isEnabled() && page->actBackupWholeGroup()->isVisible());
    QVERIFY(page->mnuBackupTo()->actions().isEmpty());

    page->setFocusedNode(node(focused));
    page->popupMenuOpening();
    QCOMPARE(page->actAddToQueue()->isEnabled(), jobCommands);
    QCOMPARE(page->actBackupImmediately()->isEnabled(), jobCommands);
    QCOMPARE(page->mnuBackupTo()->menuAction()->isEnabled(), jobCommands);
    QCOMPARE(page->actBackupWholeGroup()->isVisible(), !jobCommands);
    // The drive list is filled for a group as well, although its submenu is disabled there.
    QCOMPARE(captionsOf(page->mnuBackupTo()->actions()), QStringList { QStringLiteral("<No USB Devices Present>") });
    QVERIFY(!page->mnuBackupTo()->actions().first()->isEnabled());

    // The menu's own opening runs the same preparation.
    m_drives = { { QStringLiteral("/media/c - [Removable Disk]"), QStringLiteral("/media/c") } };
    page->PopupMenu()->aboutToShow();
    QCOMPARE(captionsOf(page->mnuBackupTo()->actions()), QStringList { QStringLiteral("/media/c - [Removable Disk]") });
}

void TestBackupCommands::popupOffersNoJobCommandsOnANodeOfAnotherType()
{
    start();
    // Only a hand-edited file holds a node that is neither a group nor a job.
    const QString file = m_work->filePath(QStringLiteral("odd.zal"));
    QFile odd(file);
    QVERIFY(odd.open(QIODevice::WriteOnly));
    odd.write("[1]\r\nCaption=Odd\r\nNodeType=7\r\nChecked=1\r\n");
    // Closing writes the text out; the window reads the file by its name right after.
    odd.close();
    m_form->OpenJobFile(file);
    TTreeTabSheet *page = m_form->activePage();
    QVERIFY(page != nullptr);
    const QModelIndex node = page->document()->FindNodeByCaption(QStringLiteral("Odd"));
    QVERIFY(node.isValid());
    page->setFocusedNode(node);
    page->popupMenuOpening();
    QVERIFY(!page->actAddToQueue()->isEnabled());
    QVERIFY(!page->actBackupImmediately()->isEnabled());
    QVERIFY(!page->mnuBackupTo()->menuAction()->isEnabled());
    // The group command goes by the node's type and not by the absence of a job: a node that is
    // neither has no command at all here.
    QVERIFY(!page->actBackupWholeGroup()->isVisible());
}

void TestBackupCommands::popupDriveItemBacksTheFocusedJobUpThereAtOnce()
{
    start(true);
    m_queue->setCountOfProcessesAtOnce(1);
    buildTree(gate().directive());
    const QString mountPoint = m_work->filePath(QStringLiteral("media/E"));
    QVERIFY(QDir().mkpath(mountPoint));
    m_drives = { { mountPoint + QStringLiteral(" - [Removable Disk]"), mountPoint } };
    TTreeTabSheet *page = m_form->activePage();
    page->setFocusedNode(node(QStringLiteral("Loose")));
    // The popup's first item queues the focused job. It becomes the one run that the bound allows,
    // and the gate holds it.
    page->PopupMenu()->actions().first()->trigger();
    QCOMPARE(m_queue->RunningCount(), 1);

    page->setFocusedNode(node(QStringLiteral("Plans")));
    page->popupMenuOpening();
    page->mnuBackupTo()->actions().first()->trigger();
    // Beyond the bound of one, to the drive; the job's own destination is not created.
    QCOMPARE(queuedCaptions(), QStringList({ QStringLiteral("Loose"), QStringLiteral("Plans") }));
    // The drive's mount point replaces the job's own destination in the queued row. The document's
    // job is not asked for its folder.
    QCOMPARE(m_queue->nodeData(1)->Destination, mountPoint);
    QCOMPARE(m_queue->RunningCount(), 2);
    QVERIFY(!m_form->actRunBackup()->isEnabled());
    waitForTheEnd();
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Finished: OK"));
    QVERIFY(!QFileInfo::exists(out(QStringLiteral("Plans"))));
}

void TestBackupCommands::addToQueueAndBackupImmediately()
{
    start(true);
    m_queue->setCountOfProcessesAtOnce(1);
    buildTree(gate().directive());
    TTreeTabSheet *page = m_form->activePage();
    page->setFocusedNode(node(QStringLiteral("Docs")));
    page->actAddToQueue()->trigger();
    page->setFocusedNode(node(QStringLiteral("Old")));
    page->actAddToQueue()->trigger();
    // The bound of one is taken by "Docs", so "Old" has to wait behind it.
    QCOMPARE(m_queue->RunningCount(), 1);
    QCOMPARE(m_queue->waitingCount(), 1);
    QVERIFY(!m_form->actRunBackup()->isEnabled());

    // Unchecked jobs are taken too: the popup acts on the focused node alone.
    page->setFocusedNode(node(QStringLiteral("Mail")));
    page->actBackupImmediately()->trigger();
    QCOMPARE(queuedCaptions(), QStringList({ QStringLiteral("Docs"), QStringLiteral("Old"), QStringLiteral("Mail") }));
    // "Mail" starts beside "Docs" in spite of the bound, while "Old", queued earlier, still waits:
    // 2 running, 1 waiting.
    QCOMPARE(m_queue->RunningCount(), 2);
    QCOMPARE(m_queue->waitingCount(), 1);

    // A group is never queued.
    page->setFocusedNode(node(QStringLiteral("Home")));
    page->actBackupImmediately()->trigger();
    page->actAddToQueue()->trigger();
    // Both commands were triggered on a group, and the three rows from before are still all there
    // are.
    QCOMPARE(m_queue->rowCount(), 3);
    waitForTheEnd();
}

void TestBackupCommands::backupWholeGroupTakesItsCheckedChildren()
{
    start(true);
    buildTree();
    TTreeTabSheet *page = m_form->activePage();
    const QModelIndex home = node(QStringLiteral("Home"));
    // Adds a second checked job directly under "Home", so the result shows more than one child
    // being taken.
    document()->AddJob(home, jobRecord(QStringLiteral("Notes"), out(QStringLiteral("Notes")), QStringLiteral("x|")));
    page->setFocusedNode(home);
    page->actBackupWholeGroup()->trigger();
    // Direct children only: "Mail" is unchecked, "Deep" a group whose "Old" is not visited.
    QCOMPARE(queuedCaptions(), QStringList({ QStringLiteral("Docs"), QStringLiteral("Notes") }));

    // Builds a group that holds nothing but another group. With no job directly inside, the
    // command has nothing to queue.
    const QModelIndex empty = document()->AddGroup(QStringLiteral("Empty"));
    const QModelIndex inner = document()->AddGroup(QStringLiteral("Inner"));
    QCOMPARE(document()->moveNode(inner, empty, TJobDocument::DropPosition::OnNode), TJobDocument::MoveResult::Moved);
    page->setFocusedNode(node(QStringLiteral("Empty")));
    // Calls the page's method itself, with the focus on "Empty". The two rows from before must
    // stay the only ones.
    page->BackupWholeGroup();
    QCOMPARE(m_queue->rowCount(), 2);
    waitForTheEnd();
}

// --- Output windows --------------------------------------------------------------------

void TestBackupCommands::outputWindowShowsWhatThePackerPrinted()
{
    start(true);
    // Held at the gate, so the window can be read while the run goes.
    const PackerGate gate(m_work->path());
    // Both directives go to the fake packer in one string: the line it prints and the gate it
    // waits at.
    buildTree(QStringLiteral("\"say=hello from zip\" ") + gate.directive());
    TOutputDock *consoles = m_form->outputDock();
    TTreeTabSheet *page = m_form->activePage();
    page->setFocusedNode(node(QStringLiteral("Loose")));
    page->actAddToQueue()->trigger();
    // The first run happens with the output windows turned off and must not leave a page behind.
    gate.open();
    waitForTheEnd();
    QVERIFY(consoles->pages().isEmpty());

    // The gate is still open from the first run. It has to be closed before the second job is
    // queued, or that run could end before its page was read.
    gate.close();
    m_form->setShowBackupConsole(true);
    page->actAddToQueue()->trigger();
    QCOMPARE(consoles->pages().size(), 1);
    // A guarded pointer, because the page is deleted when the run ends well. It turns null then,
    // which the test waits for below.
    QPointer<TBackupConsole> window = consoles->pages().first();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isModal());
    QVERIFY(window->windowTitle().contains(QStringLiteral("Loose")));
    QTRY_VERIFY_WITH_TIMEOUT(window && window->text().contains(QStringLiteral("hello from zip")), Timeout);
    gate.open();
    // One EngineEnded came from the first run, so the second makes two.
    QTRY_COMPARE_WITH_TIMEOUT(m_ended->size(), 2, Timeout);
    // The run ended well: its page has gone, and the row still has the output.
    QTRY_VERIFY(window.isNull());
    QVERIFY(consoles->pages().isEmpty());
    QVERIFY(consoles->isHidden());
    // This second run builds on the first one's archive, so the command with its base comes
    // first.
    const QByteArray kept = m_queue->keptOutput(m_queue->rowCount() - 1);
    // The packer's text outlives its page in the queue's last row: the command line first, then
    // what the packer printed, unchanged.
    QVERIFY2(kept.startsWith("zip.exe ") && kept.endsWith("\nhello from zip\n"), kept.constData());
}

void TestBackupCommands::outputStaysInsideTheWindowAndTakesNoFocus()
{
    start(true);
    m_form->showMaximized();
    // A widget has the focus only while its window is the active one, so the focus checks below
    // would fail without this.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->setShowBackupConsole(true);
    buildTree(gate().directive());
    TTreeTabSheet *page = m_form->activePage();
    page->Tree()->setFocus();
    QTRY_VERIFY(page->Tree()->hasFocus());
    m_form->actRunBackup()->trigger();
    TOutputDock *dock = m_form->outputDock();
    // Four jobs are checked, but three pages open: the fourth job has none yet.
    QCOMPARE(dock->pages().size(), 3);
    QCOMPARE(dock->tabs()->count(), 3);
    QTRY_VERIFY(dock->isVisible());
    // A part of the main window, below its queue: the window's own controls stay free.
    QVERIFY(!dock->isFloating());
    QCOMPARE(dock->window(), m_form.get());
    QCOMPARE(m_form->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    const QRect docked = dock->geometry();
    // The casts give the list one common type, since the three controls are of different classes.
    for (QWidget *control : { static_cast<QWidget *>(m_form->menuBar()), static_cast<QWidget *>(m_form->ToolBar1()),
             static_cast<QWidget *>(m_form->JobTree()) }) {
        // The dock's rectangle is in the main window's coordinates. The controls may lie deeper
        // inside, so they are mapped to the window before the two are compared.
        const QRect place(control->mapTo(m_form.get(), QPoint(0, 0)), control->size());
        QVERIFY2(!place.intersects(docked), qPrintable(control->objectName()));
        QVERIFY(control->isVisible());
    }
    // The tree had the focus before the runs began, so three pages were opened without one of them
    // taking it.
    QVERIFY(page->Tree()->hasFocus());
    QVERIFY(m_form->isMaximized());
    waitForTheEnd();
    // The pages close as their runs end well, including that of the fourth job, and the empty dock
    // hides itself.
    QVERIFY(dock->pages().isEmpty());
    QVERIFY(dock->isHidden());
}

QTEST_MAIN(TestBackupCommands)
#include "tst_backupcommands.moc"
