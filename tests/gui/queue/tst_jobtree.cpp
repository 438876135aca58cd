#include "../support/UrlRecorder.h"
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/queue/TBackupConsole.h"
#include "gui/queue/TJobTree.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int Timeout = 20000;

// Share of the progress cell of `row` drawn in the bar's colour (the palette's highlight).
double barShare(TJobTree &tree, int row)
{
    const QRect cell = tree.visualRect(tree.model()->index(row, TQueueModel::ColProgress)).adjusted(3, 3, -3, -3);
    const QImage picture = tree.viewport()->grab().toImage();
    const QColor highlight = tree.palette().color(QPalette::Highlight);
    int coloured = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor pixel = picture.pixelColor(x, y);
            coloured += pixel.saturation() > 60 && qAbs(pixel.hue() - highlight.hue()) < 20 ? 1 : 0;
        }
    }
    return double(coloured) / (cell.width() * cell.height());
}

} // namespace

class TestJobTree : public QObject
{
    Q_OBJECT

private slots:
    void columnsHeaderAndBackground();
    void rightButtonFocusesTheRowUnderThePointer();
    void progressIsABarOfItsPercentage();
    void rowPopupItemsAndImages();
    void backupStartsTheFocusedRowBeyondTheBound();
    void removeTakesARunningRowAway();
    void openDestinationFolderOnlyForAnExistingFolder_data();
    void openDestinationFolderOnlyForAnExistingFolder();
    void consoleKeepsTheLastLinesAndWholeCharacters();

private:
    // A view over a queue that starts the fake packer; every job packs one existing folder.
    void startQueue();
    QString queueJob(const QString &caption, const QString &directives, const QString &destination = QString());

    std::unique_ptr<FakeProgramDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<TJobDocument> m_document;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TJobTree> m_tree;
};

void TestJobTree::startQueue()
{
    m_programDir = std::make_unique<FakeProgramDir>();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid() && m_work->isValid());
    m_document = std::make_unique<TJobDocument>();
    m_queue = std::make_unique<TQueueModel>();
    m_queue->setProgramDirectory(m_programDir->path());
    m_tree = std::make_unique<TJobTree>(*m_queue);
    m_tree->resize(900, 200);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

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
    const QList<int> widths { 120, 200, 100, 100, 80, 80, 90, 100 };
    QHeaderView *header = tree.header();
    QCOMPARE(header->count(), 8);
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(tree.model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
        QCOMPARE(header->sectionSize(column), widths[column]);
    }
    // Readable: a header as high as a line of its text.
    QVERIFY(header->isVisible());
    QVERIFY(header->height() >= header->fontMetrics().height());
    QVERIFY(!tree.rootIsDecorated());
    QCOMPARE(tree.selectionBehavior(), QAbstractItemView::SelectRows);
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
    tree.setCurrentIndex(queue->index(0, 0));
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, tree.visualRect(queue->index(1, 3)).center());
    QCOMPARE(tree.currentIndex().row(), 1);
    QCOMPARE(tree.selectionModel()->selectedRows().size(), 1);
    QTest::mouseClick(tree.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, tree.viewport()->height() - 3));
    QCOMPARE(tree.currentIndex().row(), 1);
}

void TestJobTree::progressIsABarOfItsPercentage()
{
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    // Half the bytes, then held at a gate that never opens; the second job waits for the first.
    queueJob(QStringLiteral("Half"),
        QStringLiteral("\"say=  1/  1 [ 50K/ 50K]   adding: a\" ") + PackerGate(m_work->path()).directive());
    queueJob(QStringLiteral("Waiting"), QString());
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->nodeData(0)->Progress, 50, Timeout);
    const double half = barShare(*m_tree, 0);
    QVERIFY2(half > 0.3 && half < 0.6, qPrintable(QString::number(half)));
    // Not started: no bar at all.
    QCOMPARE(barShare(*m_tree, 1), 0.0);
    m_queue->TerminateRuns();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    // Success fills the bar; the run ended by a signal keeps its last value.
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Finished: OK"));
    QVERIFY(barShare(*m_tree, 1) > 0.8);
    QCOMPARE(m_queue->nodeData(0)->Progress, 50);
}

void TestJobTree::rowPopupItemsAndImages()
{
    TQueueModel queue;
    TJobTree tree(queue);
    QCOMPARE(tree.contextMenuPolicy(), Qt::CustomContextMenu);
    const QList<QAction *> items = tree.PopupMenu()->actions();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items[0]->text(), QStringLiteral("Backup"));
    QCOMPARE(items[1]->text(), QStringLiteral("Remove"));
    QVERIFY(items[2]->isSeparator());
    QCOMPARE(items[3]->text(), QStringLiteral("Open destination folder"));
    for (int image : { 1, 2, 3 }) {
        const QAction *item = items[image == 3 ? 3 : image - 1];
        QCOMPARE(item->icon().pixmap(16, 16).toImage(), PopupMenuImage(image).pixmap(16, 16).toImage());
    }
    // Nothing focused: every command does nothing.
    UrlRecorder desktop({ QStringLiteral("file") });
    for (QAction *item : items)
        item->trigger();
    QCOMPARE(queue.rowCount(), 0);
    QVERIFY(desktop.opened.isEmpty());
}

void TestJobTree::backupStartsTheFocusedRowBeyondTheBound()
{
    startQueue();
    QSignalSpy ended(m_queue.get(), &TQueueModel::EngineEnded);
    m_queue->setCountOfProcessesAtOnce(1);
    const PackerGate gate(m_work->path());
    for (const char *caption : { "A", "B", "C" })
        queueJob(QString::fromLatin1(caption), gate.directive());
    QCOMPARE(m_queue->RunningCount(), 1);
    m_tree->setCurrentIndex(m_queue->index(2, 0));
    m_tree->mnuBackup()->trigger();
    QCOMPARE(m_queue->RunningCount(), 2);
    QCOMPARE(m_queue->nodeData(2)->Status, QStringLiteral("processing..."));
    QCOMPARE(m_queue->nodeData(1)->Status, QStringLiteral("Pending..."));
    gate.open();
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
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
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, Timeout);
    if (!becomes.isEmpty())
        QVERIFY(QDir(destination).removeRecursively());
    if (becomes == QLatin1String("file")) {
        // A document or a program the desktop would open or start.
        QFile file(destination);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    UrlRecorder desktop({ QStringLiteral("file") });
    m_tree->setCurrentIndex(m_queue->index(0, 3));
    m_tree->mnuOpenDestinationFolder()->trigger();
    QCOMPARE(desktop.opened, opened ? QList<QUrl> { QUrl::fromLocalFile(destination) } : QList<QUrl>());
}

void TestJobTree::consoleKeepsTheLastLinesAndWholeCharacters()
{
    TBackupConsole console(QStringLiteral("Docs"));
    QVERIFY(console.windowTitle().contains(QStringLiteral("Docs")));
    QVERIFY(console.isWindow());
    // "ä" split between two pieces of output.
    const QByteArray umlaut = QStringLiteral("ä").toUtf8();
    console.appendOutput("adding: " + umlaut.left(1));
    console.appendOutput(umlaut.mid(1) + "\n");
    console.flush();
    QCOMPARE(console.text(), QStringLiteral("adding: ä\n"));

    QByteArray flood;
    for (int line = 0; line < TBackupConsole::MaxLines + 2500; ++line)
        flood += "line " + QByteArray::number(line) + '\n';
    console.appendOutput(flood);
    // Shown by the timer, not at once.
    const QString last = QStringLiteral("line %1\n").arg(TBackupConsole::MaxLines + 2499);
    QVERIFY(!console.text().contains(last));
    QTRY_VERIFY(console.text().contains(last));
    QVERIFY(console.lineCount() <= TBackupConsole::MaxLines);
    QVERIFY(!console.text().contains(QStringLiteral("adding")));
    console.appendOutput("no line end");
    console.appendStatus(QStringLiteral("Finished: OK"));
    QVERIFY(console.text().endsWith(QStringLiteral("no line end\nFinished: OK\n")));
}

QTEST_MAIN(TestJobTree)
#include "tst_jobtree.moc"
