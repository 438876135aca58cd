// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/SyntheticDrops.h"
#include "../support/TScriptedPrompts.h"
#include "core/common/IniFile.h"
#include "gui/common/TQtPrompts.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TJobNodeDelegate.h"
#include "gui/documents/TTreeTabSheet.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Builds a loose job record that is not yet part of a document; fields not set here keep the
// defaults of TJobNodeData. In items each entry is quoted and closed by a bar, so "/a" and "/b c",
// both quoted and both followed by a bar, make two entries.
TJobNodeData job(const QString &caption, const QString &items = QString())
{
    TJobNodeData record;
    record.NodeType = ntJob;
    record.Caption = caption;
    record.ItemsToPack = items;
    return record;
}

// "G1(J1,J2),G2(J3),T": captions in tree order, children in brackets.
QString shape(const TJobDocument &document, const QModelIndex &parent = {})
{
    QStringList parts;
    for (int row = 0; row < document.rowCount(parent); ++row) {
        const QModelIndex node = document.index(row, 0, parent);
        QString part = document.nodeData(node)->Caption;
        // Brackets appear only when there are children, so an emptied group reads like a job. Once
        // J3 has left G2, the sample becomes "G1(J3,J1,J2),G2,T".
        if (document.rowCount(node) > 0)
            part += QLatin1Char('(') + shape(document, node) + QLatin1Char(')');
        parts.append(part);
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

// Drives a real, visible page through its public calls and through synthetic mouse, key and drop
// events. Each test function, and each data row of one, starts with a new page and new scripted
// prompts from init(). Nodes are looked up by caption, so captions have to stay unique within a
// test.
class TestTreeTabSheet : public QObject
{
    Q_OBJECT

private slots:
    // Keeps message boxes as Qt widgets. Two tests depend on that: one finds the open box through
    // QApplication::activeModalWidget() and clicks its button, the other closes a box from a
    // timer.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init();
    void cleanup();

    void starMarksChangedNamedDocuments_data();
    void starMarksChangedNamedDocuments();
    void detailListFollowsTheFocusedNode();
    void rightButtonFocusesTheNodeUnderThePointer();
    void checkBoxChangeMarksTheDocumentChanged();
    void dropTable_data();
    void dropTable();
    void dropFromAnotherDocumentIsRefused();
    void deleteAsksAboutTheFocusedNode_data();
    void deleteAsksAboutTheFocusedNode();
    void dropIntoACollapsedGroupShowsTheMovedNode_data();
    void dropIntoACollapsedGroupShowsTheMovedNode();
    void deleteLeavesNothingFocused_data();
    void deleteLeavesNothingFocused();
    void groupsAndFailedDestinationsArePaintedApart();
    void groupRowsKeepApartAndEndWithTheSelection();
    void layoutChangesAreNoticed();
    void layoutAppliedOnLoadAndCollectedOnSave();
    void expandedGroupsFollowTheDocument();
    void popupMenuHoldsTheNodeCommands();
    void focusAfterAModalDialogPicksNoNode();
    void popupKeysOpenTheMenuOfTheFocusedNode();

private:
    // Looks the node up again on each call, so the tests never hold an index across a move or a
    // deletion that would have made it stale.
    QModelIndex node(const QString &caption) const { return m_page->document()->FindNodeByCaption(caption); }
    QPoint pointIn(const QString &caption, const QString &where) const;
    void fillSample();

    // Declared before m_page because the page is constructed with a reference to this object.
    // Members are destroyed in reverse order, so the prompts outlive the page.
    std::unique_ptr<TScriptedPrompts> m_prompts;
    std::unique_ptr<TTreeTabSheet> m_page;
};

// The page has to be on screen with a known size: the tests compute row rectangles, send mouse
// events to points in the viewport and compare grabbed pixels.
void TestTreeTabSheet::init()
{
    m_prompts = std::make_unique<TScriptedPrompts>();
    m_page = std::make_unique<TTreeTabSheet>(*m_prompts);
    m_page->resize(700, 500);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestTreeTabSheet::cleanup()
{
    // The page goes first, as it was given a reference to the prompts.
    m_page.reset();
    m_prompts.reset();
}

// Fills the page with "G1(J1,J2),G2(J3),T", both groups open. Only J1 has items. Many expected
// shapes in the data tables are derived from this tree, so a change here has to be carried over to
// them.
void TestTreeTabSheet::fillSample()
{
    TJobDocument *document = m_page->document();
    const QModelIndex g1 = document->AddGroup(QStringLiteral("G1"));
    document->AddJob(g1, job(QStringLiteral("J1"), QStringLiteral("\"/a\"|\"/b c\"|")));
    document->AddJob(g1, job(QStringLiteral("J2")));
    const QModelIndex g2 = document->AddGroup(QStringLiteral("G2"));
    document->AddJob(g2, job(QStringLiteral("J3")));
    document->AddJob({}, job(QStringLiteral("T")));
    // g1 can still be used here: G2 and T were added behind it, so its row has not moved.
    m_page->expandNode(g1);
    m_page->expandNode(g2);
    // Comes last so that filling the tree does not count as a change. The call clears the layout
    // flag too, which layoutChangesAreNoticed relies on.
    m_page->SetChanged(false);
}

// Gives a viewport point in the first column of the node's row. "above" and "below" lie one pixel
// inside the row's edge, so the point still hits this row and not its neighbour; any other word,
// the empty string included, means the centre. The node's parent groups must be open, since
// visualRect() is empty for a hidden node.
QPoint TestTreeTabSheet::pointIn(const QString &caption, const QString &where) const
{
    const QRect row = m_page->Tree()->visualRect(node(caption));
    if (where == QLatin1String("above"))
        return { row.center().x(), row.top() + 1 };
    if (where == QLatin1String("below"))
        return { row.center().x(), row.bottom() - 1 };
    return row.center();
}

void TestTreeTabSheet::starMarksChangedNamedDocuments_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("changedCaption");
    QTest::newRow("named") << QStringLiteral("/x/jobs.zal") << QStringLiteral("jobs.zal")
                           << QStringLiteral("*jobs.zal");
    // A document without a file name keeps its plain caption even when it is changed.
    QTest::newRow("never saved") << QString() << QStringLiteral("new") << QStringLiteral("new");
}

void TestTreeTabSheet::starMarksChangedNamedDocuments()
{
    QFETCH(QString, fileName);
    QFETCH(QString, caption);
    QFETCH(QString, changedCaption);
    m_page->setFileName(fileName);
    m_page->setCaption(caption);
    QSignalSpy states(m_page.get(), &TTreeTabSheet::commandStatesChanged);
    m_page->SetChanged(true);
    QCOMPARE(m_page->Caption(), changedCaption);
    // A second change to a document already marked must not put another star in front, as in
    // "**jobs.zal".
    m_page->document()->AddGroup(QStringLiteral("again"));
    QCOMPARE(m_page->Caption(), changedCaption);
    // Sets the layout flag as well, to show that the one SetChanged(false) below clears both
    // flags.
    m_page->document()->setLayoutChanged(true);
    m_page->SetChanged(false);
    QCOMPARE(m_page->Caption(), caption);
    QVERIFY(!m_page->LayoutChanged());
    // Clearing a document that is already clean must leave the caption whole; taking off a first
    // character without looking would give "obs.zal".
    m_page->SetChanged(false);
    QCOMPARE(m_page->Caption(), caption);
    // Only a lower bound: the test does not fix how many signals each single step sends.
    QVERIFY(states.size() >= 4);
}

void TestTreeTabSheet::detailListFollowsTheFocusedNode()
{
    fillSample();
    QSignalSpy states(m_page.get(), &TTreeTabSheet::commandStatesChanged);
    m_page->setFocusedNode(node(QStringLiteral("J1")));
    // Two entries and not three: the bar that closes the last item does not open an empty one. The
    // quotes stay part of the text shown.
    QCOMPARE(m_page->DetailList()->count(), 2);
    QCOMPARE(m_page->DetailList()->item(1)->text(), QStringLiteral("\"/b c\""));
    // One change of focus sends exactly one signal. The two further changes below bring the total
    // to three.
    QCOMPARE(states.size(), 1);
    m_page->setFocusedNode(node(QStringLiteral("G1")));
    // The list showed J1's two items before, so this proves that focusing a group empties it.
    QCOMPARE(m_page->DetailList()->count(), 0);
    m_page->setFocusedNode(node(QStringLiteral("J2")));
    QCOMPARE(m_page->DetailList()->count(), 0);
    QCOMPARE(states.size(), 3);
    // Editing the focused job shows its new items without moving the focus.
    TJobNodeData edited = job(QStringLiteral("J2"), QStringLiteral("\"/new\"|"));
    m_page->document()->editJob(node(QStringLiteral("J2")), edited);
    QCOMPARE(m_page->DetailList()->count(), 1);
    QCOMPARE(m_page->DetailList()->item(0)->text(), QStringLiteral("\"/new\""));
}

// A right click has to move both the focus and the selection before a menu acts on them. A click
// on empty space leaves them alone.
void TestTreeTabSheet::rightButtonFocusesTheNodeUnderThePointer()
{
    fillSample();
    m_page->setFocusedNode(node(QStringLiteral("J1")));
    QWidget *viewport = m_page->Tree()->viewport();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, pointIn(QStringLiteral("J3"), {}));
    QCOMPARE(m_page->focusedNode(), node(QStringLiteral("J3")));
    // The focus alone is not enough: J1 must have left the selection, or two rows would be marked.
    const QModelIndexList selected = m_page->Tree()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.at(0), node(QStringLiteral("J3")));
    // Near the lower left corner, well below the six rows of the sample, so no node lies under the
    // pointer.
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, QPoint(5, viewport->height() - 5));
    QCOMPARE(m_page->focusedNode(), node(QStringLiteral("J3")));
    QCOMPARE(m_page->DetailList()->count(), 0);
}

void TestTreeTabSheet::checkBoxChangeMarksTheDocumentChanged()
{
    fillSample();
    // The name is needed for the star checked at the end, since an unnamed document never shows
    // one.
    m_page->setFileName(QStringLiteral("/x/a.zal"));
    m_page->setCaption(QStringLiteral("a.zal"));
    // The view's own check box toggling goes through the model's check state.
    const QModelIndex j2 = node(QStringLiteral("J2"));
    QVERIFY(m_page->Tree()->model()->setData(j2, Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!m_page->document()->isChecked(j2));
    QVERIFY(m_page->Changed());
    QCOMPARE(m_page->Caption(), QStringLiteral("*a.zal"));
}

// Each row moves one node by a drop. "where" picks the point on the target row, or the empty
// space, for which the target is ignored. "refused" means that an error message is expected; a
// drop that changes nothing without a message has the unchanged shape and refused set to false.
void TestTreeTabSheet::dropTable_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    const QString unchanged = QStringLiteral("G1(J1,J2),G2(J3),T");
    QTest::newRow("above a node") << "J2"
                                  << "J1"
                                  << "above"
                                  << "G1(J2,J1),G2(J3),T" << false;
    // A drop on a job does not land beside that job but at the head of its group: J3 dropped on J2
    // goes in front of J1.
    QTest::newRow("on a job: first in its group") << "J3"
                                                  << "J2"
                                                  << "on"
                                                  << "G1(J3,J1,J2),G2,T" << false;
    // The same rule one level up: T has no group, so its siblings are the top-level nodes and J2
    // becomes the first of them, in front of G1.
    QTest::newRow("on a top-level job: first top-level") << "J2"
                                                         << "T"
                                                         << "on"
                                                         << "J2,G1(J1),G2(J3),T" << false;
    QTest::newRow("on a group: its first child") << "T"
                                                 << "G2"
                                                 << "on"
                                                 << "G1(J1,J2),G2(T,J3)" << false;
    QTest::newRow("below a node") << "J1"
                                  << "T"
                                  << "below"
                                  << "G1(J2),G2(J3),T,J1" << false;
    QTest::newRow("empty space: first top-level") << "J3"
                                                  << ""
                                                  << "empty"
                                                  << "J3,G1(J1,J2),G2,T" << false;
    QTest::newRow("group into another group") << "G2"
                                              << "G1"
                                              << "on"
                                              << "G1(G2(J3),J1,J2),T" << false;
    // On a job means first in its group, and here that group is G1 itself. This ends quietly,
    // unlike the next row, where a place directly above J2 is asked for and the error appears.
    QTest::newRow("group on its own job") << "G1"
                                          << "J1"
                                          << "on" << unchanged << false;
    QTest::newRow("group above its own job") << "G1"
                                             << "J2"
                                             << "above" << unchanged << true;
    QTest::newRow("group onto itself") << "G2"
                                       << "G2"
                                       << "on" << unchanged << false;
    QTest::newRow("just below itself") << "J1"
                                       << "J1"
                                       << "below" << unchanged << false;
}

// Sends one drop per data row and checks the tree, the changed flag, the messages and the data
// carried along.
void TestTreeTabSheet::dropTable()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    fillSample();
    TJobDocument *document = m_page->document();
    // The focus and the drag data name the same node, as they do when a user starts dragging it.
    m_page->setFocusedNode(node(moved));
    std::unique_ptr<QMimeData> mime(document->mimeData({ node(moved) }));
    QWidget *viewport = m_page->Tree()->viewport();
    const QPoint at = where == QLatin1String("empty") ? QPoint(5, viewport->height() - 5) : pointIn(target, where);
    // SendDrop has to return true in every row, even where the move ends in an error message. That
    // sets these cases apart from a drop with foreign data, for which it returns false.
    QVERIFY(SendDrop(viewport, at, mime.get(), Qt::MoveAction));

    QCOMPARE(shape(*document), expected);
    // The literal is the shape of the untouched sample. The document may count as changed only if
    // the drop really altered the tree.
    const bool moves = expected != QLatin1String("G1(J1,J2),G2(J3),T");
    QCOMPARE(m_page->Changed(), moves);
    QCOMPARE(m_prompts->log,
        refused ? QStringList({ QStringLiteral("error: Target node cannot be a child node of the node to be moved.") })
                : QStringList());
    // Records and check states travel with the node.
    QCOMPARE(document->nodeData(node(QStringLiteral("J1")))->ItemsToPack, QStringLiteral("\"/a\"|\"/b c\"|"));
    // The record and the check state are looked at after the move, in rows that move J1 or J3 and
    // in rows that leave them where they are.
    QVERIFY(document->isChecked(node(QStringLiteral("J3"))));
}

// Drag data made by one document must not be taken by the page of another, although both are of
// the same class.
void TestTreeTabSheet::dropFromAnotherDocumentIsRefused()
{
    fillSample();
    TJobDocument other;
    const QModelIndex stranger = other.AddGroup(QStringLiteral("Stranger"));
    std::unique_ptr<QMimeData> mime(other.mimeData({ stranger }));
    // With a node of this page focused, a drop that moved the focused node without looking at
    // where the data came from would show up as a changed shape.
    m_page->setFocusedNode(node(QStringLiteral("J1")));
    // The centre of T is a valid target for the page's own nodes, as dropTable shows, so the
    // refusal comes from the data and not from the place.
    QVERIFY(!SendDrop(m_page->Tree()->viewport(), pointIn(QStringLiteral("T"), {}), mime.get(), Qt::MoveAction));
    QCOMPARE(shape(*m_page->document()), QStringLiteral("G1(J1,J2),G2(J3),T"));
    QVERIFY(!m_page->Changed());
}

void TestTreeTabSheet::deleteAsksAboutTheFocusedNode_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("expected");
    // The question for a group warns about its content, and J1 and J2 do disappear together with
    // G1.
    QTest::newRow("group, yes") << "G1" << true
                                << "Do you want to delete Group: G1? (All items in group will be deleted!)"
                                << "G2(J3),T";
    QTest::newRow("job, yes") << "J2" << true << "Do you want to delete Item: J2?"
                              << "G1(J1),G2(J3),T";
    QTest::newRow("job, no") << "T" << false << "Do you want to delete Item: T?"
                             << "G1(J1,J2),G2(J3),T";
}

void TestTreeTabSheet::deleteAsksAboutTheFocusedNode()
{
    QFETCH(QString, focused);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QString, expected);
    fillSample();
    m_page->setFocusedNode(node(focused));
    // Has to be set before DeleteItem(), which asks its question and uses the answer within the
    // same call.
    m_prompts->scriptAnswer(yes ? TPrompts::Answer::Yes : TPrompts::Answer::No);
    m_page->DeleteItem();
    // Comparing the whole log also proves that exactly one question was asked and no error
    // followed.
    QCOMPARE(m_prompts->log, QStringList { QStringLiteral("question2: ") + question });
    QCOMPARE(shape(*m_page->document()), expected);
    QCOMPARE(m_page->Changed(), yes);
}

// "expandedGroups" names the groups whose open state must also have reached the document, not just
// the view.
void TestTreeTabSheet::dropIntoACollapsedGroupShowsTheMovedNode_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("expandedGroups");
    QTest::newRow("on the collapsed group") << "T"
                                            << "G2"
                                            << "on"
                                            << "G1(J1,J2),G2(T,J3)" << QStringList { QStringLiteral("G2") };
    // G2 lies collapsed inside the collapsed G1 after the first move; J1 then goes into it.
    QTest::newRow("into a group inside a collapsed group")
        << "G2"
        << "G1"
        << "on"
        << "G1(G2(J3),J1,J2),T" << QStringList { QStringLiteral("G1") };
}

void TestTreeTabSheet::dropIntoACollapsedGroupShowsTheMovedNode()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(QString, where);
    QFETCH(QString, expected);
    QFETCH(QStringList, expandedGroups);
    fillSample();
    TJobDefinitionTree *tree = m_page->Tree();
    // fillSample() leaves both groups open, so they are closed again here. Both are top-level, so
    // their own rows remain visible as drop targets.
    tree->collapse(node(QStringLiteral("G1")));
    tree->collapse(node(QStringLiteral("G2")));
    m_page->setFocusedNode(node(moved));
    std::unique_ptr<QMimeData> mime(m_page->document()->mimeData({ node(moved) }));
    QVERIFY(SendDrop(tree->viewport(), pointIn(target, where), mime.get(), Qt::MoveAction));
    QCOMPARE(shape(*m_page->document()), expected);
    // The moved node keeps the focus and can be seen: the groups holding it were opened.
    QCOMPARE(m_page->focusedNode(), node(moved));
    // Climbs from the moved node to the top level. A single closed group on the way would be
    // enough to hide the node.
    for (QModelIndex group = node(moved).parent(); group.isValid(); group = group.parent())
        QVERIFY(tree->isExpanded(group));
    // A hidden node has an empty rectangle, which intersects nothing, so this fails both for a
    // closed parent and for a row scrolled out of sight.
    QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(node(moved))));
    for (const QString &group : expandedGroups)
        QVERIFY(m_page->document()->isExpanded(node(group)));

    // Only the second data row leaves a group inside a group, which the rest of the test needs.
    if (moved != QLatin1String("G2"))
        return;
    // A node dragged out of the group just opened and dropped back into the inner,
    // collapsed group G2 opens that one too.
    tree->collapse(node(QStringLiteral("G2")));
    // Starts from "G1(G2(J3),J1,J2),T" with G1 open and G2 closed. T dropped on G2 becomes its
    // first child, giving "G1(G2(T,J3),J1,J2)".
    m_page->setFocusedNode(node(QStringLiteral("T")));
    mime.reset(m_page->document()->mimeData({ node(QStringLiteral("T")) }));
    QVERIFY(SendDrop(tree->viewport(), pointIn(QStringLiteral("G2"), {}), mime.get(), Qt::MoveAction));
    QCOMPARE(shape(*m_page->document()), QStringLiteral("G1(G2(T,J3),J1,J2)"));
    QVERIFY(tree->isExpanded(node(QStringLiteral("G2"))));
    QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(node(QStringLiteral("T")))));
}

// The rows differ in what remains next to the deleted node: J2 moves up into the place of J1, G2
// into that of G1, and nothing follows T. In none of these cases may a neighbour take over the
// focus.
void TestTreeTabSheet::deleteLeavesNothingFocused_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("job in a group") << "J1"
                                    << "G1(J2),G2(J3),T";
    QTest::newRow("group") << "G1"
                           << "G2(J3),T";
    QTest::newRow("last top-level job") << "T"
                                        << "G1(J1,J2),G2(J3)";
}

void TestTreeTabSheet::deleteLeavesNothingFocused()
{
    QFETCH(QString, deleted);
    QFETCH(QString, expected);
    // The real question box, so that the keyboard focus leaves the tree and comes back as
    // it does for the user.
    TQtPrompts prompts;
    // Replaces the page made by init(), which was tied to the scripted prompts. The new one refers
    // to the local prompts object above.
    m_page = std::make_unique<TTreeTabSheet>(prompts);
    m_page->resize(700, 500);
    m_page->show();
    // An exposed window is not enough here: keyboard focus is only given to widgets of the active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    fillSample();
    TJobDefinitionTree *tree = m_page->Tree();
    // A real click instead of setFocusedNode(), so that the tree gets the keyboard focus together
    // with the current node.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, pointIn(deleted, {}));
    QCOMPARE(m_page->focusedNode(), node(deleted));
    QVERIFY(tree->hasFocus());
    QSignalSpy states(m_page.get(), &TTreeTabSheet::commandStatesChanged);
    QString asked;
    // DeleteItem() does not return until the box is answered, so the answer has to come from the
    // event loop that the box runs. The timer keeps firing every 10 ms until a modal box is there.
    auto *timer = new QTimer(m_page.get());
    connect(timer, &QTimer::timeout, this, [&asked, timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the click so that it cannot fire again. The text is copied while the box
        // still exists, and checked after DeleteItem() has returned.
        timer->stop();
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    timer->start(10);
    m_page->DeleteItem();
    QVERIFY(asked.startsWith(QStringLiteral("Do you want to delete")));
    QCOMPARE(shape(*m_page->document()), expected);
    // Once the focus is back in the tree, still nothing is focused or selected there (the
    // offscreen platform does not hand the activation back by itself).
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    tree->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(tree->hasFocus());
    // Lets pending events run first, so that a node picked late, after the focus has arrived,
    // would be noticed as well.
    QTest::qWait(20);
    QVERIFY(!m_page->focusedNode().isValid());
    QVERIFY(tree->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(m_page->DetailList()->count(), 0);
    // The command states were refreshed after the focus went.
    QVERIFY(!states.isEmpty());
    // The page refers to the local prompts object, which ends with this function, so it is
    // destroyed here and not left to cleanup(), whose reset() then finds nothing to do.
    m_page.reset();
}

void TestTreeTabSheet::groupsAndFailedDestinationsArePaintedApart()
{
    fillSample();
    m_page->document()->setDestinationError(node(QStringLiteral("J2")), true);
    // Without a focused node no selection colour lies over the backgrounds to be counted.
    m_page->setFocusedNode({});
    const QImage picture = m_page->Tree()->viewport()->grab().toImage();
    // Counts the pixels of exactly one colour in a node's row. The scan runs over the full width
    // of the picture because visualRect() covers only the first column. Picture pixels are taken
    // as viewport coordinates, which holds at a device pixel ratio of 1.
    auto count = [&picture, this](const QString &caption, const QColor &colour) {
        const QRect row = m_page->Tree()->visualRect(node(caption));
        int found = 0;
        for (int y = row.top(); y <= row.bottom(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                found += picture.pixelColor(x, y) == colour ? 1 : 0;
        }
        return found;
    };
    const QColor groupBackground = TJobNodeDelegate::groupBackground();
    const QColor red = TJobNodeDelegate::destinationErrorText();
    // The group colour fills the whole row, the indentation in front of it included.
    QVERIFY(count(QStringLiteral("G1"), groupBackground) > picture.width() * 10);
    // One pixel from the left edge lies in the indentation, in front of the caption.
    QCOMPARE(
        picture.pixelColor(1, m_page->Tree()->visualRect(node(QStringLiteral("G2"))).center().y()), groupBackground);
    QCOMPARE(count(QStringLiteral("J1"), groupBackground), 0);
    // Smoothed glyph edges blend with the background, so only fully covered pixels match the
    // colour exactly. Their number depends on the font, hence no fixed count.
    QVERIFY(count(QStringLiteral("J2"), red) > 0);
    QCOMPARE(count(QStringLiteral("J1"), red), 0);
}

void TestTreeTabSheet::groupRowsKeepApartAndEndWithTheSelection()
{
    fillSample();
    TJobDefinitionTree *tree = m_page->Tree();
    // Three groups side by side, the page wider than the columns.
    tree->collapse(node(QStringLiteral("G1")));
    tree->collapse(node(QStringLiteral("G2")));
    m_page->document()->AddGroup(QStringLiteral("G3"));
    m_page->resize(1000, 400);
    // G2 is the selected row among the three groups, so the checks below cover the end of a
    // selection as well as the end of a plain band.
    m_page->setFocusedNode(node(QStringLiteral("G2")));
    tree->selectionModel()->select(node(QStringLiteral("G2")), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The new page size and the changed rows have to be laid out before the picture is taken.
    QApplication::processEvents();
    const QImage picture = tree->viewport()->grab().toImage();
    // The empty space below the rows.
    const QColor base = picture.pixelColor(picture.width() - 2, picture.height() - 2);
    // length() is the sum of the column widths and offset() the horizontal scroll position, so
    // this is the viewport x just behind the last column.
    const int columnsEnd = tree->header()->length() - tree->header()->offset();
    // Needs blank space to the right of the columns. Without it a band running on to the
    // viewport's edge could not be told from one that stops at the last column.
    QVERIFY(columnsEnd < picture.width() - 10);
    // The last painted pixel of a row's middle line, from the right.
    auto rowEnd = [&](const QString &caption) {
        const int y = tree->visualRect(node(caption)).center().y();
        int x = picture.width() - 1;
        while (x >= 0 && picture.pixelColor(x, y) == base)
            --x;
        // One past the last painted pixel, to match columnsEnd: columns covering the pixels 0 to
        // 499 end at 500. A row with nothing painted gives 0.
        return x + 1;
    };
    QCOMPARE(rowEnd(QStringLiteral("G1")), columnsEnd);
    QCOMPARE(rowEnd(QStringLiteral("G2")), columnsEnd);
    QCOMPARE(rowEnd(QStringLiteral("G3")), columnsEnd);
    // Under the band of a group lies a line of another colour, so that the next group's
    // band does not run into it.
    const int x = 60;
    const QRect g1 = tree->visualRect(node(QStringLiteral("G1")));
    QCOMPARE(picture.pixelColor(x, g1.center().y()), TJobNodeDelegate::groupBackground());
    // QRect::bottom() is the last pixel line that still belongs to the row, so the separator is
    // painted inside the group's own row.
    QCOMPARE(picture.pixelColor(x, g1.bottom()), TJobNodeDelegate::groupSeparator());
    // The rows follow each other without a gap, so the line between two bands can only come from
    // the row itself.
    QCOMPARE(tree->visualRect(node(QStringLiteral("G2"))).top(), g1.bottom() + 1);
}

// Column widths and the splitter position have a flag of their own. Changing them must not mark
// the document as changed, which would put a star on a named one.
void TestTreeTabSheet::layoutChangesAreNoticed()
{
    fillSample();
    QVERIFY(!m_page->LayoutChanged());
    m_page->Tree()->header()->resizeSection(1, 150);
    QVERIFY(m_page->LayoutChanged());
    QVERIFY(!m_page->Changed());

    // Clears the layout flag set by the column, so that the splitter has to set it again by
    // itself.
    m_page->SetChanged(false);
    // QSplitter counts handles by the widget to their right or below, and handle 0 is always
    // hidden. Handle 1 is thus the one between the tree and the detail panel.
    QSplitterHandle *handle = m_page->splitter()->handle(1);
    const QPoint grip = handle->rect().center();
    // A full press, move and release, as only a drag by the user is meant to count, not the
    // resizing that the page does itself.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(handle, grip - QPoint(0, 40));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip - QPoint(0, 40));
    QVERIFY(m_page->LayoutChanged());
    QVERIFY(!m_page->Changed());
}

// Follows the layout both ways: from a file into the page, and from the page back into the file,
// first untouched and then changed by the user.
void TestTreeTabSheet::layoutAppliedOnLoadAndCollectedOnSave()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("layout.zal"));
    {
        // Written by a separate document without a page, so that the values found after loading
        // can only have come from the file.
        TJobDocument document;
        document.AddGroup(QStringLiteral("G"));
        document.setDetailPercent(40);
        document.setColumnWidth(0, 150);
        document.setColumnWidth(3, 77);
        QVERIFY(document.SaveToFile(file));
    }
    QVERIFY(m_page->LoadFromFile(file, nullptr));
    // Applying the loaded widths resizes the header sections, just as a user would, but must not
    // count as a layout change.
    QVERIFY(!m_page->LayoutChanged());
    QCOMPARE(m_page->Tree()->header()->sectionSize(0), 150);
    QCOMPARE(m_page->Tree()->header()->sectionSize(3), 77);
    // 40 percent of the page height of 500 is 200.
    QCOMPARE(m_page->DetailPanel()->height(), TTreeTabSheet::heightOfPercent(m_page->height(), 40));
    // The panel keeps its share while the page is resized, and is saved as read.
    m_page->resize(700, 333);
    // 40 percent of 333 is 133.2, cut to 133 pixels.
    QCOMPARE(m_page->DetailPanel()->height(), TTreeTabSheet::heightOfPercent(333, 40));
    QVERIFY(m_page->SaveToFile(file, nullptr));
    IniFile ini;
    QVERIFY(IniFile::readFile(file, ini, nullptr));
    // The fallback of -1 is no possible percentage, so a missing key would fail the comparison.
    QCOMPARE(ini.readInteger(QStringLiteral("General"), QStringLiteral("DetailTabInPerc"), -1), 40);

    // Moved by the user: the panel's new share of the page is written.
    QSplitterHandle *handle = m_page->splitter()->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    // The panel lies below the handle, so dragging 60 pixels up makes it taller than the 133
    // pixels it had.
    QTest::mouseMove(handle, grip - QPoint(0, 60));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip - QPoint(0, 60));
    const int panel = m_page->DetailPanel()->height();
    QVERIFY(panel > TTreeTabSheet::heightOfPercent(333, 40));
    // Column 3 is stored under the key ExcludeExtWidth, as the check for 88 below shows.
    m_page->Tree()->header()->resizeSection(3, 88);
    QVERIFY(m_page->SaveToFile(file, nullptr));
    QVERIFY(IniFile::readFile(file, ini, nullptr));
    QCOMPARE(ini.readInteger(QStringLiteral("General"), QStringLiteral("DetailTabInPerc"), -1),
        TTreeTabSheet::percentOfHeight(panel, 333, -1));
    QCOMPARE(ini.readInteger(QStringLiteral("General"), QStringLiteral("ExcludeExtWidth"), -1), 88);
    // Saving leaves the flags to the caller.
    QVERIFY(m_page->LayoutChanged());

    // Whole percentages, halves to the even neighbour; the fallback for a page of no height.
    QCOMPARE(TTreeTabSheet::percentOfHeight(30, 100, 7), 30);
    // 5 of 200 is 2.5 percent and goes down to the even 2. Below, 3.5 goes up to 4 and 25.5 up to
    // 26.
    QCOMPARE(TTreeTabSheet::percentOfHeight(5, 200, 7), 2);
    QCOMPARE(TTreeTabSheet::percentOfHeight(7, 200, 7), 4);
    QCOMPARE(TTreeTabSheet::percentOfHeight(51, 200, 7), 26);
    QCOMPARE(TTreeTabSheet::percentOfHeight(10, 0, 7), 7);
    // The way back cuts off instead of rounding: 30 percent of 333 is 99.9 and gives 99.
    QCOMPARE(TTreeTabSheet::heightOfPercent(333, 30), 99);
}

// The open state passes both ways: from the loaded document to the tree, then from the tree back
// to the document when a group is opened or closed in the view.
void TestTreeTabSheet::expandedGroupsFollowTheDocument()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("expanded.zal"));
    {
        TJobDocument document;
        const QModelIndex open = document.AddGroup(QStringLiteral("Open"));
        // Each group gets a job, so that there is something to open.
        document.AddJob(open, job(QStringLiteral("A")));
        const QModelIndex closed = document.AddGroup(QStringLiteral("Closed"));
        document.AddJob(closed, job(QStringLiteral("B")));
        document.setExpanded(open, true);
        document.setExpanded(closed, false);
        QVERIFY(document.SaveToFile(file));
    }
    QVERIFY(m_page->LoadFromFile(file, nullptr));
    QVERIFY(m_page->Tree()->isExpanded(node(QStringLiteral("Open"))));
    QVERIFY(!m_page->Tree()->isExpanded(node(QStringLiteral("Closed"))));
    // Turns both states round, so neither check below can pass on what was loaded.
    m_page->Tree()->collapse(node(QStringLiteral("Open")));
    m_page->Tree()->expand(node(QStringLiteral("Closed")));
    QVERIFY(!m_page->document()->isExpanded(node(QStringLiteral("Open"))));
    QVERIFY(m_page->document()->isExpanded(node(QStringLiteral("Closed"))));
}

void TestTreeTabSheet::popupMenuHoldsTheNodeCommands()
{
    QStringList items;
    // Separators are noted as "-", so the comparison covers the grouping of the commands as well
    // as their texts and order.
    for (QAction *action : m_page->PopupMenu()->actions())
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items,
        QStringList({ QStringLiteral("Add To Queue"), QStringLiteral("Backup Immediately"), QStringLiteral("-"),
            QStringLiteral("Backup To:"), QStringLiteral("Backup Whole Group") }));
    // Entry 3, counted from 0 with the separator included, is "Backup To:". It has to be the
    // action of the submenu itself, not a plain command with the same text.
    QCOMPARE(m_page->mnuBackupTo()->menuAction(), m_page->PopupMenu()->actions().at(3));
    QVERIFY(!m_page->actAddToQueue()->icon().isNull());
    QVERIFY(!m_page->actBackupImmediately()->icon().isNull());
}

// An item view that receives the focus without a current index normally makes its first item
// current. In this tree that would choose a node nobody picked, so it has to stay without one.
void TestTreeTabSheet::focusAfterAModalDialogPicksNoNode()
{
    fillSample();
    TJobDefinitionTree *tree = m_page->Tree();
    m_page->setFocusedNode({});
    QApplication::setActiveWindow(m_page.get());
    tree->setFocus(Qt::TabFocusReason);
    // Focus may arrive only after some events have been handled, so the check is repeated until it
    // holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), tree);
    QVERIFY(!tree->currentIndex().isValid());
    // A real modal dialog over the page, closed as soon as it runs.
    QMessageBox box(
        QMessageBox::NoIcon, QStringLiteral("Question"), QStringLiteral("Close me"), QMessageBox::Ok, m_page.get());
    // Fires from the event loop started by exec() below, when the box is already open. Without it
    // exec() would wait for a click that never comes.
    QTimer::singleShot(0, &box, [&box] {
        QVERIFY(box.isVisible());
        box.accept();
    });
    box.exec();
    // The window manager gives the page back the activation (offscreen has none to do it).
    QApplication::setActiveWindow(m_page.get());
    QTRY_COMPARE(QApplication::focusWidget(), tree);
    QVERIFY(!tree->currentIndex().isValid());
    QVERIFY(m_page->DetailList()->count() == 0);
    // Focus that comes back in any way picks no node; a node chosen stays chosen.
    tree->clearFocus();
    tree->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(!tree->currentIndex().isValid());
    m_page->setFocusedNode(node(QStringLiteral("J1")));
    tree->clearFocus();
    tree->setFocus(Qt::ActiveWindowFocusReason);
    // The current index may lie in any column of the row, so it is brought back to the first one,
    // where node() points.
    QCOMPARE(tree->currentIndex().siblingAtColumn(0), node(QStringLiteral("J1")));
}

void TestTreeTabSheet::popupKeysOpenTheMenuOfTheFocusedNode()
{
    fillSample();
    TJobDefinitionTree *tree = m_page->Tree();
    QApplication::setActiveWindow(m_page.get());
    tree->setFocus();
    QMenu *popup = m_page->PopupMenu();
    for (const QKeySequence &keys : { QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) }) {
        // Without a focused node the keys must open nothing. This also takes away the focus on J2
        // left by the previous round.
        m_page->setFocusedNode({});
        QTest::keySequence(tree, keys);
        QVERIFY(!popup->isVisible());
        m_page->setFocusedNode(node(QStringLiteral("J2")));
        // The key event returns while the menu is still open, which the checks below need. A menu
        // run in a blocking loop of its own would hold the test up here.
        QTest::keySequence(tree, keys);
        QVERIFY2(popup->isVisible(), qPrintable(keys.toString()));
        const QRect row = tree->visualRect(node(QStringLiteral("J2")));
        // The menu belongs at the lower left corner of the focused row, wherever the mouse pointer
        // happens to be.
        QCOMPARE(popup->pos(), tree->viewport()->mapToGlobal(QPoint(row.left(), row.bottom())));
        // Opened on a job: the job commands.
        QVERIFY(popup->actions().at(0)->isEnabled());
        // Closed again so that the next key starts with no menu visible.
        popup->hide();
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTreeTabSheet)
#include "tst_treetabsheet.moc"
