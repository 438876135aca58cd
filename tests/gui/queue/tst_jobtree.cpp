#include "core/documents/TJobDocument.h"
#include "core/queue/TQueueModel.h"
#include "gui/queue/TJobTree.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

class TestJobTree : public QObject
{
    Q_OBJECT

private slots:
    void columnsHeaderAndBackground();
    void rightButtonFocusesTheRowUnderThePointer();
};

void TestJobTree::columnsHeaderAndBackground()
{
    TQueueModel queue;
    TJobTree tree(queue);
    tree.resize(800, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QStringList captions { "Caption", "Items To Pack", "Destination Archive", "Processing Status", "Start Time",
        "End Time", "Processing time", "Progress" };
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

QTEST_MAIN(TestJobTree)
#include "tst_jobtree.moc"
