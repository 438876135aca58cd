// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/FakeDesktopOpener.h"
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/queue/TBackupConsole.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TOutputDock.h"
#include "gui/queue/TQueueRowDelegate.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Milliseconds, so 20 seconds. The QTRY macros poll and go on as soon as their condition holds, so
// only a failing wait takes the full time.
constexpr int Timeout = 20000;

// Share of the progress cell of `row` drawn in the bar's colour (the palette's highlight).
double barShare(TJobTree &tree, int row)
{
    // Three pixels are trimmed from each side, so lines or padding at the cell's edge stay out of
    // both the count and the area it is divided by.
    const QRect cell = tree.visualRect(tree.model()->index(row, TQueueModel::ColProgress)).adjusted(3, 3, -3, -3);
    // visualRect and the grabbed image both start at the viewport's top left, so cell coordinates
    // index the picture directly as long as the device pixel ratio is 1.
    const QImage picture = tree.viewport()->grab().toImage();
    const QColor highlight = tree.palette().color(QPalette::Highlight);
    int coloured = 0;
    // QRect::right() and bottom() are the last pixels inside the rectangle, so the inclusive loops
    // visit exactly width times height pixels.
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            // Greys have saturation 0 and drop out at the first test. Comparing hue rather than
            // the exact colour lets lighter or darker shades of the highlight count as bar too.
            coloured += pixel.saturation() > 60 && qAbs(pixel.hue() - highlight.hue()) < 20 ? 1 : 0;
        }
    }
    return double(coloured) / (cell.width() * cell.height());
}

// Pixels of `rect` (viewport coordinates) within a small distance of `colour`.
int pixelsOf(TJobTree &tree, const QRect &rect, const QColor &colour)
{
    const QImage picture = tree.viewport()->grab().toImage();
    int count = 0;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            // The distance is the sum of the three channel differences. A pixel off by 19 in each
            // channel (57) counts, one off by 20 in each (60) does not, so strongly blended edges
            // of text are left out.
            count += qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                        + qAbs(pixel.blue() - colour.blue())
                    < 60
                ? 1
                : 0;
        }
    }
    return count;
}

// Pixels of `rect` that are not the queue's ground.
int pixelsOffGround(TJobTree &tree, const QRect &rect)
{
    // Since pixelsOf has a tolerance, faint shades close to the ground count as ground; an empty
    // cell gives 0.
    return rect.width() * rect.height() - pixelsOf(tree, rect, TJobTree::background());
}

// Delivers the event straight to the viewport and returns once it is handled, so a caller can look
// at the menu on the next line. The global position is derived from the viewport position, as a
// real event would carry both.
void sendContextMenu(TJobTree &tree, QContextMenuEvent::Reason reason, const QPoint &position)
{
    QContextMenuEvent event(reason, position, tree.viewport()->mapToGlobal(position));
    QApplication::sendEvent(tree.viewport(), &event);
}

} // namespace

// Tests the job tree together with the queue model behind it, the row delegate and the output
// consoles. Most tests call startQueue() first and then queueJob(), which passes a job through the
// document into the queue, where a fake packer runs it as its directives say. They wait for
// EngineEnded and then check the model's row data, the menu actions or pixels grabbed from the
// view. Tests that need no working packer build their own local queue and tree and leave the
// members alone.
class TestJobTree : public QObject
{
    Q_OBJECT

private slots:
    void columnsHeaderAndBackground();
    void rightButtonFocusesTheRowUnderThePointer();
    void progressIsABarOfItsPercentage();
    void rowPopupItemsAndImages();
    void backupStartsTheFocusedRowBeyondTheBound();
    void backupIsOfferedOnlyForARowThatWouldStart();
    void removeTakesARunningRowAway();
    void openDestinationFolderOnlyForAnExistingFolder_data();
    void openDestinationFolderOnlyForAnExistingFolder();
    void consoleKeepsTheLastLinesAndWholeCharacters();
    void rowOutcomes_data();
    void rowOutcomes();
    void longPathsAreCutInTheMiddle();
    void viewFollowsNewRowsWhileTheLastIsInSight();
    void popupOpensOnlyForARow();
    void consolesCloseOnSuccessAndStayOnFailure();
    void closingTheDockClosesItsPagesAndLeavesTheRunsAlone();
    void showOutputAfterTheFact();

private:
    // A view over a queue that starts the fake packer; every job packs one existing folder.
    void startQueue();
    QString queueJob(const QString &caption, const QString &directives, const QString &destination = QString());

    // Members are destroyed in reverse order: the tree before the queue it shows, the queue before
    // the document its jobs came from, and the two temporary directories last. Keep that order
    // when adding a member.
    std::unique_ptr<FakeProgramDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<TJobDocument> m_document;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TJobTree> m_tree;
};

// Builds a new fixture with an empty queue. The program directory is set before any job can be
// added, because adding a job may start it at once, and the window has to be exposed before cell
// rectangles and grabbed pixels mean anything.
void TestJobTree::startQueue()
{
    m_programDir = std::make_unique<FakeProgramDir>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_work->isValid());
    m_document = std::make_unique<TJobDocument>();
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(m_programDir->path());
    m_tree = std::make_unique<TJobTree>(*m_queue);
    // The nominal column widths checked in columnsHeaderAndBackground add up to 870, so at 900
    // every column can be in sight unless the font widens some. The pixel checks need that, as
    // they read only what the viewport shows.
    m_tree->resize(900, 200);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

// Stores the job in the document first, since the queue takes it as an index into that document.
// An empty destination becomes "out" in the work folder. The job starts during this call if a
// place is free, so settings such as the bound on processes must be made before it.
QString TestJobTree::queueJob(const QString &caption, const QString &directives, const QString &destination)
{
    const QModelIndex job = m_document->AddJob({},
        jobRecord(caption, destination.isEmpty() ? m_work->filePath(QStringLiteral("out")) : destination,
            QStringLiteral("\"%1\"|").arg(m_work->path()), directives));
    return m_queue->AddJob(m_document.get(), job, QString());
}

void TestJobTree::columnsHeaderAndBackground()
{
    TQueueModel queue;
    TJobTree tree(queue);
    tree.resize(800, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QStringList captions { QStringLiteral("Caption"), QStringLiteral("Items To Pack"),
        QStringLiteral("Destination Archive"), QStringLiteral("Processing Status"), QStringLiteral("Start Time"),
        QStringLiteral("End Time"), QStringLiteral("Processing time"), QStringLiteral("Progress") };
    // Both lists follow the model's column numbers, not the order on screen: Progress is last
    // here, although its section is shown right after the status.
    const QList<int> widths { 120, 200, 100, 100, 80, 80, 90, 100 };
    QHeaderView *header = tree.header();
    QCOMPARE(header->count(), 8);
    const int margins = 2 * tree.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(tree.model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
        // The given width, or more where the text would be cut in the font in use.
        const int text = header->fontMetrics().horizontalAdvance(captions[column]) + margins;
        QVERIFY2(header->sectionSize(column) >= text, qPrintable(captions[column]));
        QCOMPARE(header->sectionSize(column), std::max(widths[column], header->sectionSizeHint(column)));
    }
    // Progress stands after the status, in sight in a window of the default width (850).
    QCOMPARE(header->visualIndex(TQueueModel::ColProgress), TQueueModel::ColStatus + 1);
    // The frame is taken off as for a tree inside a window 850 wide. With nominal widths, and the
    // first four columns in their listed order, Progress ends at 120 + 200 + 100 + 100 + 100 =
    // 620, which leaves room for wider fonts.
    tree.resize(850 - 2 * tree.frameWidth(), 200);
    QVERIFY(header->sectionViewportPosition(TQueueModel::ColProgress) + header->sectionSize(TQueueModel::ColProgress)
        <= tree.viewport()->width());
    // Readable: a header as high as a line of its text.
    QVERIFY(header->isVisible());
    QVERIFY(header->height() >= header->fontMetrics().height());
    QVERIFY(!tree.rootIsDecorated());
    QCOMPARE(tree.selectionBehavior(), QAbstractItemView::SelectRows);
    // The queue has no rows, so a point in the middle and just above the lower edge shows the bare
    // ground.
    const QImage picture = tree.viewport()->grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() - 3), TJobTree::background());
}

void TestJobTree::rightButtonFocusesTheRowUnderThePointer()
{
    QTemporaryDir work;
    TQueueModel model;
    TJobTree tree(model);
    tree.resize(800, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    TJobDocument document;
    TQueueModel *queue = &model;
    // No packing program there: each run fails at once and its row stays.
    queue->setProgramDirectory(work.path());
    for (const char *caption : { "First", "Second" }) {
        TJobNodeData record;
        record.NodeType = ntJob;
        record.Caption = QString::fromLatin1(caption);
        record.DestinationDirectory = work.path();
        queue->AddJob(&document, document.AddJob({}, record), QString());
    }
    QCOMPARE(queue->rowCount(), 2);
    // Starting on the first row means that a current row of 1 below can only come from the right
    // click.
    tree.setCurrentIndex(queue->index(0, 0));
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, tree.visualRect(queue->index(1, 3)).center());
    QCOMPARE(tree.currentIndex().row(), 1);
    QCOMPARE(tree.selectionModel()->selectedRows().size(), 1);
    // Two rows fill only the top of the viewport, so a point three pixels above its lower edge
    // hits no row, and the focus must stay where it was.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, tree.viewport()->height() - 3));
    QCOMPARE(tree.currentIndex().row(), 1);
}

void TestJobTree::progressIsABarOfItsPercentage()
{
    startQueue();
    // The spy is made before the first job is added, so that a run ending early cannot be missed.
    // The other tests keep this order too.
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    // Half the bytes, then held at a gate that never opens; the second job waits for the first.
    queueJob(QStringLiteral("Half"),
        QStringLiteral("\"say=  1/  1 [ 50K/ 50K]   adding: a\" ") + PackerGate(m_work->path()).directive());
    queueJob(QStringLiteral("Waiting"), QString());
    // The packer's line gives bytes done and bytes to go: 50K of 50K + 50K is 50 percent. It
    // arrives through the process's output, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->nodeData(0)->progress, 50, Timeout);
    const double half = barShare(*m_tree, 0);
    // Half a cell would be 0.5. The range is wider because pixels at the bar's end, or drawn over
    // it in another hue, change the count.
    QVERIFY2(half > 0.3 && half < 0.6, qPrintable(QString::number(half)));
    // Not started: no bar at all.
    QCOMPARE(barShare(*m_tree, 1), 0.0);
    // Ending the held run frees the only place, so the waiting job starts and finishes.
    // EngineEnded comes once, after both, which is why a single wait covers the two rows.
    m_queue->terminateRuns();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    // Success fills the bar; the run ended by a signal keeps its last value.
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Finished: OK"));
    QVERIFY(barShare(*m_tree, 1) > 0.8);
    QCOMPARE(m_queue->nodeData(0)->progress, 50);
}

void TestJobTree::rowPopupItemsAndImages()
{
    TQueueModel queue;
    TJobTree tree(queue);
    const QList<QAction *> items = tree.PopupMenu()->actions();
    QCOMPARE(items.size(), 5);
    QCOMPARE(items[4]->text(), QStringLiteral("Show output"));
    QCOMPARE(items[0]->text(), QStringLiteral("Backup"));
    QCOMPARE(items[1]->text(), QStringLiteral("Remove"));
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3]->text(), QStringLiteral("Open destination folder"));
    for (int image : { 1, 2, 3 }) {
        // The separator at position 2 has no image, so images 1, 2 and 3 belong to items 0, 1 and
        // 3.
        const QAction *item = items[image == 3 ? 3 : image - 1];
        // Icons have no comparison of their own, so both are rendered at the same size and
        // compared as images.
        QCOMPARE(item->icon().pixmap(16, 16).toImage(), popupMenuImage(image).pixmap(16, 16).toImage());
    }
    // Nothing focused: every command does nothing.
    QSignalSpy showOutput(&tree, &TJobTree::showOutputRequested);
    for (QAction *item : items)
        item->trigger();
    QCOMPARE(queue.rowCount(), 0);
    QCOMPARE(showOutput.size(), 0);
    // No opener was started.
    QVERIFY(tree.findChildren<QProcess *>().isEmpty());
}

void TestJobTree::backupStartsTheFocusedRowBeyondTheBound()
{
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    const PackerGate gate(m_work->path());
    // All three jobs wait at the same gate. With a bound of one, A takes the place while B and C
    // stay pending, and nothing can finish before the gate opens.
    for (const char *caption : { "A", "B", "C" })
        queueJob(QString::fromLatin1(caption), gate.directive());
    QCOMPARE(m_queue->RunningCount(), 1);
    // The third row is chosen, not the next one in line, to show that the command starts the
    // focused row. Two runs are then active under a bound of one, and B still waits.
    m_tree->setCurrentIndex(m_queue->index(2, 0));
    m_tree->mnuBackup()->trigger();
    QCOMPARE(m_queue->RunningCount(), 2);
    QCOMPARE(m_queue->nodeData(2)->Status, QStringLiteral("processing..."));
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Pending..."));
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
}

void TestJobTree::backupIsOfferedOnlyForARowThatWouldStart()
{
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    const PackerGate gate(m_work->path());
    for (const char *caption : { "Running", "Waiting", "Third", "Stopped" })
        queueJob(QString::fromLatin1(caption), gate.directive());
    // Focuses the row and emits aboutToShow by hand, so the action's state is brought up to date
    // without a menu on screen. The row stays focused afterwards, and the later trigger() calls
    // rely on that.
    const auto offered = [this](int row) {
        m_tree->setCurrentIndex(m_queue->index(row, 0));
        emit m_tree->PopupMenu()->aboutToShow();
        return m_tree->mnuBackup()->isEnabled();
    };
    QVERIFY(!offered(0));
    QVERIFY(offered(1));
    // Paused, nothing starts.
    m_queue->PauseQueue();
    QVERIFY(!offered(1));
    QVERIFY(!offered(2));
    // Resumed, the next row starts, and the one behind it can start at once.
    m_queue->RunQueue();
    QCOMPARE(m_queue->nodeData(1)->StatusCode, pisBackuping);
    QVERIFY(!offered(1));
    QVERIFY(offered(2));
    m_tree->mnuBackup()->trigger();
    QCOMPARE(m_queue->nodeData(2)->StatusCode, pisBackuping);
    QVERIFY(!offered(2));
    // Stopping aborts the row that still waits. The three started runs are held at the gate and
    // end only once it opens, so EngineEnded is awaited after that.
    m_queue->StopQueue();
    QCOMPARE(m_queue->nodeData(3)->StatusCode, pisAborted);
    QVERIFY(!offered(3));
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    // Finished and aborted rows alike must not be offered again. The last pass leaves row 3
    // focused, which is the ended row the trigger below acts on.
    for (int row = 0; row < 4; ++row)
        QVERIFY(!offered(row));
    // A disabled "Backup" on an ended row does nothing.
    m_tree->mnuBackup()->trigger();
    QCOMPARE(m_queue->State(), esIdle);
}

void TestJobTree::removeTakesARunningRowAway()
{
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    const PackerGate gate(m_work->path());
    queueJob(QStringLiteral("Running"), gate.directive());
    queueJob(QStringLiteral("Next"), QString());
    m_tree->setCurrentIndex(m_queue->index(0, 0));
    // Removing the row shifts "Next" to index 0, but the removed run is still held at the gate and
    // keeps the only place, so "Next" cannot start yet.
    m_tree->mnuRemove()->trigger();
    QCOMPARE(m_queue->rowCount(), 1);
    QCOMPARE(m_queue->nodeData(0)->Caption, QStringLiteral("Next"));
    // The removed run finishes and still hands its place on.
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("Finished: OK"));
}

void TestJobTree::openDestinationFolderOnlyForAnExistingFolder_data()
{
    // Says what stands at the destination path when the command is used: an empty text leaves the
    // folder from the run, "file" puts a plain file in its place and "missing" leaves nothing
    // there.
    QTest::addColumn<QString>("becomes");
    QTest::addColumn<bool>("opened");
    QTest::newRow("existing folder") << QString() << true;
    QTest::newRow("a file") << QStringLiteral("file") << false;
    QTest::newRow("missing") << QStringLiteral("missing") << false;
}

void TestJobTree::openDestinationFolderOnlyForAnExistingFolder()
{
    QFETCH(QString, becomes);
    QFETCH(bool, opened);
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    const QString destination = m_work->filePath(QStringLiteral("drop folder"));
    queueJob(QStringLiteral("Job"), QString(), destination);
    // The test never creates the destination itself, so the folder has to come from the run. It is
    // replaced or removed only after the run has ended.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    if (!becomes.isEmpty())
        QVERIFY(QDir(destination).removeRecursively());
    if (becomes == QLatin1String("file")) {
        // A document or a program the desktop would open or start.
        QFile file(destination);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Must exist before the command is triggered and until the end of the test, since it records
    // what is handed to the desktop.
    const FakeDesktopOpener desktop;
    QSignalSpy notOpened(m_tree.get(), &TJobTree::folderNotOpened);
    m_tree->setCurrentIndex(m_queue->index(0, 3));
    m_tree->mnuOpenDestinationFolder()->trigger();
    if (opened) {
        // The opener is a separate process, so its record is polled. The second wait lets the
        // process object leave the tree before the fake desktop goes.
        QTRY_COMPARE(desktop.opened(), QStringList { destination });
        QTRY_VERIFY(m_tree->findChildren<QProcess *>().isEmpty());
    } else {
        // Nothing was handed to the desktop.
        QVERIFY(m_tree->findChildren<QProcess *>().isEmpty());
    }
    // Holds for the refused cases too: a path that is not a folder is passed over without this
    // signal.
    QCOMPARE(notOpened.size(), 0);
}

void TestJobTree::consoleKeepsTheLastLinesAndWholeCharacters()
{
    TBackupConsole console(QStringLiteral("Docs"), std::make_shared<QElapsedTimer>());
    QVERIFY(console.windowTitle().contains(QStringLiteral("Docs")));
    QVERIFY(console.isWindow());
    // "ä" split between two pieces of output.
    const QByteArray umlaut = QStringLiteral("ä").toUtf8();
    // In UTF-8 "ä" takes two bytes, and this call delivers only the first. The console has to keep
    // the incomplete byte until the next piece; decoding each piece alone would give replacement
    // characters.
    console.appendOutput("adding: " + umlaut.left(1));
    console.appendOutput(umlaut.mid(1) + "\n");
    // Puts waiting output into the text at once, so that this check does not depend on the timer.
    console.flush();
    QCOMPARE(console.text(), QStringLiteral("adding: ä\n"));

    QByteArray flood;
    // Lines are numbered from 0, so the last one is MaxLines + 2499. With 2500 lines too many, the
    // oldest must go, among them the "adding" line from before.
    for (int line = 0; line < TBackupConsole::MaxLines + 2500; ++line)
        flood += "line " + QByteArray::number(line) + '\n';
    console.appendOutput(flood);
    // Shown by the timer, not at once.
    const QString last = QStringLiteral("line %1\n").arg(TBackupConsole::MaxLines + 2499);
    QVERIFY(!console.text().contains(last));
    QTRY_VERIFY(console.text().contains(last));
    QVERIFY(console.lineCount() <= TBackupConsole::MaxLines);
    QVERIFY(!console.text().contains(QStringLiteral("adding")));
    // The status must start on a line of its own even if the output broke off without a line end.
    // The text is read without flush(), so appendStatus also has to show what was still waiting.
    console.appendOutput("no line end");
    console.appendStatus(QStringLiteral("Finished: OK"));
    QVERIFY(console.text().endsWith(QStringLiteral("no line end\nFinished: OK\n")));
}

void TestJobTree::rowOutcomes_data()
{
    QTest::addColumn<QString>("directives");
    // "stop": queued behind a long run and stopped; "missing": its one item does not exist.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("status");
    // "bar": a full bar, "failed": the word in the failure colour, "none": an empty cell.
    QTest::addColumn<QString>("progress");
    QTest::newRow("OK") << QString() << QString() << int(pisFinished) << QStringLiteral("Finished: OK")
                        << QStringLiteral("bar");
    QTest::newRow("error") << QStringLiteral("status=18") << QString() << int(pisError)
                           << QStringLiteral("Finished: zip could not open a specified file to read")
                           << QStringLiteral("failed");
    // The run reports 99K done and 1K to go before it fails. The cell must then show the failure
    // and no nearly full bar.
    QTest::newRow("test failed") << QStringLiteral("\"say=  1/  1 [ 99K/  1K]   adding: a\" status=5 noarchive")
                                 << QString() << int(pisError)
                                 << QStringLiteral("Finished: a severe error in the zipfile format was detected")
                                 << QStringLiteral("failed");
    // zip's own reason follows what its status stands for, in the row and its tooltips.
    QTest::newRow("zip's reason") << QStringLiteral("\"say=zip I/O error: No space left on device\" status=5 noarchive")
                                  << QString() << int(pisError)
                                  << QStringLiteral("Finished: a severe error in the zipfile format was detected (zip "
                                                    "I/O error: No space left on device)")
                                  << QStringLiteral("failed");
    QTest::newRow("aborted") << QString() << QStringLiteral("stop") << int(pisAborted)
                             << QStringLiteral("Aborted by user") << QStringLiteral("none");
    // Only the beginning of the status is given, as the test compares with startsWith and a reason
    // may follow.
    QTest::newRow("not started") << QString() << QStringLiteral("missing") << int(pisError)
                                 << QStringLiteral("Not started: ") << QStringLiteral("none");
}

void TestJobTree::rowOutcomes()
{
    QFETCH(QString, directives);
    QFETCH(QString, how);
    QFETCH(int, code);
    QFETCH(QString, status);
    QFETCH(QString, progress);
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    // "Long" takes the only place, so "Row" is still waiting when the queue stops and is aborted.
    // Removing the first row then puts "Row" at index 0, where the checks below look in every
    // case.
    if (how == QLatin1String("stop")) {
        queueJob(QStringLiteral("Long"), QString());
        queueJob(QStringLiteral("Row"), directives);
        m_queue->StopQueue();
        QCOMPARE(m_queue->rowCount(), 2);
        m_queue->removeRow(0);
    } else if (how == QLatin1String("missing")) {
        // Added without queueJob, which packs a folder that exists. The "gone" path is never
        // created, so the job has nothing to pack.
        m_queue->AddJob(m_document.get(),
            m_document->AddJob({},
                jobRecord(QStringLiteral("Row"), m_work->filePath(QStringLiteral("out")),
                    QStringLiteral("\"%1\"|").arg(m_work->filePath(QStringLiteral("gone"))))),
            QString());
    } else {
        queueJob(QStringLiteral("Row"), directives);
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(m_queue->rowCount(), 1);
    const TQueueNodeData *row = m_queue->nodeData(0);
    QCOMPARE(int(row->StatusCode), code);
    QVERIFY2(row->Status.startsWith(status), qPrintable(row->Status));
    // A selected or current row may be painted in the highlight colour, which would upset the bar,
    // text and ground counts below.
    m_tree->clearSelection();
    m_tree->setCurrentIndex({});

    // The full status is every cell's tooltip.
    for (int column = 0; column < TQueueModel::ColumnCount; ++column)
        QVERIFY(m_queue->data(m_queue->index(0, column), Qt::ToolTipRole).toString().endsWith(row->Status));
    // The failure colour, the aborted colour, or neither, in the text of the status and caption
    // cells (the caption's after its icon).
    const int side = m_tree->style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QRect statusCell = m_tree->visualRect(m_queue->index(0, TQueueModel::ColStatus));
    const QRect captionCell = m_tree->visualRect(m_queue->index(0, TQueueModel::ColCaption));
    // The caption cell is cut by the icon's width and 6 pixels more, because the icon's own
    // colours could pass for coloured text.
    for (const QRect &cell : { statusCell, captionCell.adjusted(side + 6, 0, 0, 0) }) {
        // Comparing two truth values checks both directions: the colour must be there for its
        // outcome and absent for the others. A finished row shows neither.
        QCOMPARE(pixelsOf(*m_tree, cell, TQueueRowDelegate::failedText()) > 0, code == pisError);
        QCOMPARE(pixelsOf(*m_tree, cell, TQueueRowDelegate::abortedText()) > 0, code == pisAborted);
    }
    // Every ended run has its icon before the caption.
    QVERIFY(!TQueueRowDelegate::outcomeIcon(TItemProcessingStatus(code)).isNull());
    QVERIFY(pixelsOffGround(*m_tree, QRect(captionCell.topLeft() + QPoint(2, 1), QSize(side, side))) > 20);

    // Trimmed like the cell in barShare, so both measure the same area.
    const QRect progressCell = m_tree->visualRect(m_queue->index(0, TQueueModel::ColProgress)).adjusted(3, 3, -3, -3);
    if (progress == QLatin1String("bar")) {
        QVERIFY(barShare(*m_tree, 0) > 0.8);
    } else if (progress == QLatin1String("failed")) {
        QCOMPARE(barShare(*m_tree, 0), 0.0);
        QVERIFY(pixelsOf(*m_tree, progressCell, TQueueRowDelegate::failedText()) > 10);
    } else {
        QCOMPARE(pixelsOffGround(*m_tree, progressCell), 0);
    }
}

void TestJobTree::longPathsAreCutInTheMiddle()
{
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    const QString destination = m_work->filePath(QStringLiteral("a rather long folder name/that goes on/and on/end"));
    queueJob(QStringLiteral("Job"), QString(), destination);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QStyleOptionViewItem option;
    option.initFrom(m_tree.get());
    option.rect = m_tree->visualRect(m_queue->index(0, TQueueModel::ColDestination));
    option.widget = m_tree.get();
    // The delegate's own settings for this cell, as it paints it.
    struct Probe : TQueueRowDelegate
    {
        using TQueueRowDelegate::initStyleOption;
        using TQueueRowDelegate::TQueueRowDelegate;
    } probe;
    probe.initStyleOption(&option, m_queue->index(0, TQueueModel::ColDestination));
    QCOMPARE(option.textElideMode, Qt::ElideMiddle);
    // The option still holds ElideMiddle from the call before, so the delegate has to set the mode
    // for this column and not merely leave it.
    probe.initStyleOption(&option, m_queue->index(0, TQueueModel::ColStatus));
    QCOMPARE(option.textElideMode, Qt::ElideRight);
    QCOMPARE(m_queue->data(m_queue->index(0, TQueueModel::ColDestination), Qt::ToolTipRole).toString(),
        destination + QStringLiteral("\nFinished: OK"));
}

void TestJobTree::viewFollowsNewRowsWhileTheLastIsInSight()
{
    TQueueModel queue;
    QTemporaryDir work;
    // No packing program: every run ends at once and its row stays.
    queue.setProgramDirectory(work.path());
    TJobTree tree(queue);
    tree.resize(850, 150);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    TJobDocument document;
    const auto add = [&](int number) {
        TJobNodeData record;
        record.NodeType = ntJob;
        record.Caption = QStringLiteral("Job%1").arg(number);
        record.DestinationDirectory = work.path();
        queue.AddJob(&document, document.AddJob({}, record), QString());
    };
    const auto lastInSight = [&] {
        // The rectangle is in viewport coordinates: a row scrolled off above has a negative top,
        // one below ends beyond the viewport's height.
        const QRect last = tree.visualRect(queue.index(queue.rowCount() - 1, 0));
        return last.top() >= 0 && last.bottom() <= tree.viewport()->height();
    };
    for (int number = 0; number < 30; ++number) {
        add(number);
        // Polled, as the view may scroll only once control is back in the event loop.
        QTRY_VERIFY(lastInSight());
    }
    // Makes sure the rows really outgrew the 150 pixel window; otherwise the last row would be in
    // sight without any scrolling.
    QVERIFY(tree.verticalScrollBar()->value() > 0);
    // Scrolled up by the user: a new row does not pull the view away.
    tree.scrollToTop();
    add(30);
    // Lets pending events run, so a delayed scroll would have happened before the position is
    // checked.
    QTest::qWait(0);
    QCOMPARE(tree.verticalScrollBar()->value(), 0);
    QVERIFY(!lastInSight());
}

void TestJobTree::popupOpensOnlyForARow()
{
    QTemporaryDir work;
    TQueueModel queue;
    queue.setProgramDirectory(work.path());
    TJobTree tree(queue);
    tree.resize(850, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    // Keyboard focus takes effect only in an active window, and the key checks further down need
    // it.
    QApplication::setActiveWindow(&tree);
    TJobDocument document;
    for (const char *caption : { "First", "Second" }) {
        TJobNodeData record;
        record.NodeType = ntJob;
        record.Caption = QString::fromLatin1(caption);
        record.DestinationDirectory = work.path();
        queue.AddJob(&document, document.AddJob({}, record), QString());
    }
    QMenu *popup = tree.PopupMenu();
    // Empty space below the rows: no menu, and the focused row stays.
    tree.setCurrentIndex(queue.index(0, 0));
    const QPoint empty(5, tree.viewport()->height() - 3);
    // Press and context menu event are sent one after the other, as a real right click causes
    // both: the press may move the focus, the event may open the menu.
    QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, empty);
    sendContextMenu(tree, QContextMenuEvent::Mouse, empty);
    QVERIFY(!popup->isVisible());
    QCOMPARE(tree.currentIndex().row(), 0);
    // Over a row: that row, then its menu.
    const QPoint second = tree.visualRect(queue.index(1, 2)).center();
    QTest::mousePress(tree.viewport(), Qt::RightButton, Qt::NoModifier, second);
    sendContextMenu(tree, QContextMenuEvent::Mouse, second);
    QVERIFY(popup->isVisible());
    QCOMPARE(tree.currentIndex().row(), 1);
    // Hidden again so that the next visible menu must come from the keys.
    popup->hide();

    // The keys open it on the focused row, below that row, and not without one.
    tree.setFocus();
    for (const QKeySequence &keys : { QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) }) {
        tree.setCurrentIndex(queue.index(1, 0));
        QTest::keySequence(&tree, keys);
        QVERIFY2(popup->isVisible(), qPrintable(keys.toString()));
        const QRect row = tree.visualRect(queue.index(1, 0));
        // The menu's top left corner belongs at the row's lower left corner, converted to screen
        // coordinates.
        QCOMPARE(popup->pos(), tree.viewport()->mapToGlobal(QPoint(row.left(), row.bottom())));
        popup->hide();
        tree.setCurrentIndex({});
        QTest::keySequence(&tree, keys);
        QVERIFY(!popup->isVisible());
    }
    // The loop ended without a current row, so a keyboard request has no row to act on, whatever
    // position it carries.
    sendContextMenu(tree, QContextMenuEvent::Keyboard, empty);
    QVERIFY(!popup->isVisible());
}

void TestJobTree::consolesCloseOnSuccessAndStayOnFailure()
{
    startQueue();
    // The dock must exist before the first job so that it sees the runs start. With two processes
    // allowed, both jobs start while being queued, so their pages can be counted without waiting.
    TOutputDock consoles(*m_queue);
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setShowBackupConsole(true);
    m_queue->setCountOfProcessesAtOnce(2);
    QVERIFY(consoles.isHidden());
    queueJob(QStringLiteral("Good"), QStringLiteral("say=fine"));
    queueJob(QStringLiteral("Bad"), QStringLiteral("say=broken status=18"));
    // One tab each, in the order the runs started; showing them takes no focus.
    QCOMPARE(consoles.pages().size(), 2);
    QVERIFY(consoles.isVisible());
    QVERIFY(consoles.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(consoles.tabs()->tabText(0), QStringLiteral("Good"));
    QCOMPARE(consoles.tabs()->tabText(1), QStringLiteral("Bad"));
    // Right after the good run's end, its page is closed but not yet deleted: it no
    // longer counts.
    const QPointer<TBackupConsole> good = consoles.pages().first();
    QList<qsizetype> countedWhileDeleting;
    QObject receiver;
    // Qt calls slots in the order they were connected, so this one runs after those the dock
    // connected when it was built. The receiver is declared last and therefore destroyed first,
    // which cuts the connection before the captured variables go.
    connect(m_queue.get(), &TQueueModel::runReported, &receiver,
        [&](int row, const QString &, TActionCode code, const QString &) {
            // The pointer is still set only while the page has not been deleted. One entry of 1 in
            // the list thus shows that the closed page was left out while the failed job's page
            // still counted.
            if (code == accEnding && m_queue->nodeData(row)->StatusCode == pisFinished && good)
                countedWhileDeleting.append(consoles.pages().size());
        });
    // Whether the window manager keeps the focus on the main window: scripts/wm-console-check.sh.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(countedWhileDeleting, QList<qsizetype> { 1 });
    QTRY_VERIFY(good.isNull());
    QCOMPARE(consoles.pages().size(), 1);
    TBackupConsole *kept = consoles.pages().first();
    QVERIFY(kept->windowTitle().startsWith(QStringLiteral("Bad")));
    QCOMPARE(kept->text(), QStringLiteral("broken\nFinished: zip could not open a specified file to read\n"));
    QVERIFY(kept->isVisible());
    // Marked as failed, its status the tab's tooltip.
    QCOMPARE(consoles.tabs()->tabIcon(0).pixmap(16, 16).toImage(),
        TQueueRowDelegate::outcomeIcon(pisError).pixmap(16, 16).toImage());
    QCOMPARE(consoles.tabs()->tabToolTip(0), QStringLiteral("Finished: zip could not open a specified file to read"));

    // Closing its tab leaves no page, and the dock goes with its last page.
    const QPointer<TBackupConsole> closing = kept;
    // Stands in for a click on the tab's close button. The page leaves the list at once but is
    // deleted later, hence the polling at the end.
    emit consoles.tabs()->tabCloseRequested(0);
    QVERIFY(consoles.pages().isEmpty());
    QVERIFY(consoles.isHidden());
    QTRY_VERIFY(closing.isNull());
}

void TestJobTree::closingTheDockClosesItsPagesAndLeavesTheRunsAlone()
{
    startQueue();
    TOutputDock consoles(*m_queue);
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setShowBackupConsole(true);
    const PackerGate gate(m_work->path());
    // The bound is left at its default here; two pages right after queueing show that both runs
    // have started.
    queueJob(QStringLiteral("One"), gate.directive());
    queueJob(QStringLiteral("Two"), gate.directive());
    QCOMPARE(consoles.pages().size(), 2);
    // Closed while both runs are held at the gate. They must still finish with OK, so a page's end
    // must not end its run.
    QVERIFY(consoles.close());
    QVERIFY(consoles.pages().isEmpty());
    QVERIFY(consoles.isHidden());
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(m_queue->nodeData(0)->Status, QStringLiteral("Finished: OK"));
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Finished: OK"));
    // The next run opens the dock again.
    queueJob(QStringLiteral("Three"), QString());
    QCOMPARE(consoles.pages().size(), 1);
    QVERIFY(consoles.isVisible());
    // The spy counts over the whole test: the first two jobs gave one end, and the new job sets
    // the idle queue going again for a second.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, Timeout);
}

void TestJobTree::showOutputAfterTheFact()
{
    startQueue();
    TOutputDock consoles(*m_queue);
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    // No console while it runs.
    queueJob(QStringLiteral("Quiet"), QStringLiteral("\"say=  1/  1 [ 1K/ 1K]   adding: a\" say=done"));
    // The page is asked for only after the run has ended, so its text has to come from output kept
    // beyond the run, although no console was open.
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    QCOMPARE(consoles.pages().size(), 0);
    QVERIFY(consoles.isHidden());
    QSignalSpy requested(m_tree.get(), &TJobTree::showOutputRequested);
    // The tree only emits the request; this connection takes it to the dock. The spy above is
    // separate and counts the requests.
    QObject::connect(m_tree.get(), &TJobTree::showOutputRequested, &consoles, &TOutputDock::showOutput);
    m_tree->setCurrentIndex(m_queue->index(0, 0));
    m_tree->mnuShowOutput()->trigger();
    QCOMPARE(requested.size(), 1);
    QCOMPARE(consoles.pages().size(), 1);
    QVERIFY(consoles.isVisible());
    TBackupConsole *window = consoles.pages().first();
    // Holds both printed lines with their leading blanks, followed by the status on its own line,
    // just as an open console would have shown them.
    QCOMPARE(window->text(), QStringLiteral("  1/  1 [ 1K/ 1K]   adding: a\ndone\nFinished: OK\n"));
    // Asked for again: the same page, made the current tab.
    queueJob(QStringLiteral("Other"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 2, Timeout);
    m_tree->setCurrentIndex(m_queue->index(1, 0));
    m_tree->mnuShowOutput()->trigger();
    QCOMPARE(consoles.pages().size(), 2);
    QCOMPARE(consoles.tabs()->currentWidget(), consoles.pages().last());
    m_tree->setCurrentIndex(m_queue->index(0, 0));
    m_tree->mnuShowOutput()->trigger();
    QCOMPARE(consoles.pages().size(), 2);
    QCOMPARE(consoles.tabs()->currentWidget(), window);
    // The queue has only rows 0 and 1, so there is no output for row 5 and the result is null.
    QCOMPARE(consoles.showOutput(5), nullptr);
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc output is included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TestJobTree)
#include "tst_jobtree.moc"
