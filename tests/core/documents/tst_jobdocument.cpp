// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocumentShape.h"

#include "core/documents/JobText.h"
#include "core/documents/TJobDocument.h"

#include <QAbstractItemModelTester>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using DropPosition = TJobDocument::DropPosition;
using MoveResult = TJobDocument::MoveResult;

// Exercises TJobDocument and the text helpers beside it: caption clean-up and numbering, splitting
// and joining item lists, editing the tree, drag and drop, and the change flags. Tests of the tree
// start from a fresh local document, usually filled by buildDocument from strings in which
// "G:Home" is a group and "J:Mail>Home" a job inside it, and then look nodes up again by caption.
// Most results are compared as the text of documentShape, where "Home(Mail),Solo*" means an
// unchecked Mail inside Home and a checked Solo after it. buildDocument leaves Changed() false, so
// a test can go straight on to check which call sets the flag.
class TestJobDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a data slot with its test by the "_data" suffix alone. Renaming one of the two
    // without the other leaves QFETCH with no table to read from.
    void sanitizeName_data();
    void sanitizeName();
    void itemsToPack_data();
    void itemsToPack();
    void uniqueCaptions_data();
    void uniqueCaptions();
    void freedNumberedCaptionIsReused();
    void everyCaptionIsFoundAfterManyRemovals();
    void renamedAndDeletedCaptionsAreFreed();
    void deletingALongNumberedCaptionCostsItsLength();
    void renameGroup_data();
    void renameGroup();
    void copyItem();
    void deleteItem();
    void expansionThroughSetDataIsSignalled();
    void onlyChildlessJobsNeverHaveChildren();
    void getGroupNode();
    void findNodeByCaptionFoldsOnlyAsciiLetters();
    void addAndEditJob();
    void captionForJobIsTheCaptionItGets_data();
    void captionForJobIsTheCaptionItGets();
    void moveByDropTable_data();
    void moveByDropTable();
    void dropThroughMimeData();
    void changedFlags();
    void modelStaysConsistent();
};

void TestJobDocument::sanitizeName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("path characters") << QStringLiteral(" a/b:c ") << QStringLiteral("a_b_c");
    // Ten forbidden characters go in and ten underscores come out: each is replaced on its own,
    // and a run of them is not merged into one.
    QTest::newRow("all ten") << QStringLiteral("\\/:*?<>|,\"") << QStringLiteral("__________");
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << QStringLiteral("a_b_c");
    // A trim that took the tab for white space would give "x". The expected "_x" pins down that
    // control characters are replaced and that only the blanks around a name are cut.
    QTest::newRow("leading control becomes underscore") << QStringLiteral("\tx") << QStringLiteral("_x");
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("non-ascii kept") << QStringLiteral(u"Zálohy 2024") << QStringLiteral(u"Zálohy 2024");
}

void TestJobDocument::sanitizeName()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(SanitizeName(input), expected);
}

void TestJobDocument::itemsToPack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("joined");
    // The stored form ends each item with a bar, the last one included, so the final bar must not
    // produce an empty third item when splitting.
    QTest::newRow("two quoted items") << QStringLiteral("\"C:\\a\"|\"C:\\b\"|")
                                      << QStringList { QStringLiteral("\"C:\\a\""), QStringLiteral("\"C:\\b\"") }
                                      << QStringLiteral("\"C:\\a\"|\"C:\\b\"|");
    QTest::newRow("empty") << QString() << QStringList {} << QString();
    // Splitting and joining are not exact inverses: "||a||b" loses its empty pieces and comes back
    // as "a|b|", with a closing bar it did not have.
    QTest::newRow("empty pieces dropped")
        << QStringLiteral("||a||b") << QStringList { QStringLiteral("a"), QStringLiteral("b") }
        << QStringLiteral("a|b|");
    // Quotes do not protect a bar. The text is cut inside the quoted name into "x and y", each
    // keeping one quote, and joining the pieces happens to restore the same text.
    QTest::newRow("no quoting of bars") << QStringLiteral("\"x|y\"|")
                                        << QStringList { QStringLiteral("\"x"), QStringLiteral("y\"") }
                                        << QStringLiteral("\"x|y\"|");
}

void TestJobDocument::itemsToPack()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(QString, joined);
    QCOMPARE(SplitItemsToPack(text), items);
    QCOMPARE(JoinItemsToPack(items), joined);
}

void TestJobDocument::uniqueCaptions_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QString>("expected");
    // The comparison ignores case, but the number is put after the name as it was entered, so the
    // result is "Docs1" and not "docs1".
    QTest::newRow("clash ignores case") << QStringList { QStringLiteral("J:docs") } << QStringLiteral("Docs")
                                        << QStringLiteral("Docs1");
    // "DOCS", "DOCS1" and "DOCS2" are each taken under some spelling, which makes 3 the first free
    // number.
    QTest::newRow("numbers continue") << QStringList { QStringLiteral("J:Docs"), QStringLiteral("J:Docs1"),
        QStringLiteral("J:docs2") } << QStringLiteral("DOCS")
                                      << QStringLiteral("DOCS3");
    // An empty name offers no base to put a number after, so the caption becomes a bare number.
    QTest::newRow("empty name counts the new node") << QStringList {} << QString() << QStringLiteral("1");
    QTest::newRow("empty name with 1 taken")
        << QStringList { QStringLiteral("G:1") } << QString() << QStringLiteral("2");
    // "a/b" itself clashes with nothing. Only after cleaning does it become "a_b", which is taken;
    // testing for a clash before cleaning would let a duplicate through.
    QTest::newRow("sanitized before the test")
        << QStringList { QStringLiteral("J:a_b") } << QStringLiteral("a/b") << QStringLiteral("a_b1");
    QTest::newRow("no clash") << QStringList { QStringLiteral("J:Docs") } << QStringLiteral("Mail")
                              << QStringLiteral("Mail");
    // The second "Docs" is stored as "Docs1". Entering "docs1" then clashes with it, and the
    // number goes after the whole name, giving "docs11"; a trailing digit is not counted up to
    // "docs2".
    QTest::newRow("typed like a numbered one") << QStringList { QStringLiteral("J:Docs"), QStringLiteral("J:Docs") }
                                               << QStringLiteral("docs1") << QStringLiteral("docs11");
    // Uniqueness folds case beyond A to Z, so "ärger" clashes with "Ärger". FindNodeByCaption is
    // stricter and folds only ASCII letters, so the two comparisons must not be swapped for one
    // another.
    QTest::newRow("letters beyond A to Z")
        << QStringList { u"J:Ärger"_qs } << QStringLiteral(u"ärger") << QStringLiteral(u"ärger1");
}

void TestJobDocument::uniqueCaptions()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, newGroup);
    QFETCH(QString, expected);
    TJobDocument doc;
    buildDocument(doc, existing);
    // AddGroup returns the index of the new node, which is the only way to reach it here, since
    // its caption may differ from the name passed in.
    const QModelIndex added = doc.AddGroup(newGroup);
    QCOMPARE(doc.nodeData(added)->Caption, expected);
    QCOMPARE(doc.nodeData(added)->NodeType, std::uint8_t(ntGroup));
    QVERIFY(!doc.hasCheckBox(added));
    QVERIFY(doc.Changed());
}

// The lowest free number has to be handed out even after a higher one was found for the same base.
// Each question below follows an earlier answer, so a remembered "next number" that is not lowered
// when a caption is freed would show up as a wrong result.
void TestJobDocument::freedNumberedCaptionIsReused()
{
    TJobDocument doc;
    buildDocument(doc,
        { QStringLiteral("J:Docs"), QStringLiteral("J:Docs1"), QStringLiteral("J:Docs2"), QStringLiteral("J:Docs3") });
    // Asking for a unique caption does not reserve it: "docs4" is returned here, yet no node gets
    // it.
    QCOMPARE(doc.MakeUniqueCaption(QStringLiteral("docs")), QStringLiteral("docs4"));
    doc.DeleteItem(nodeNamed(doc, QStringLiteral("Docs2")));
    QCOMPARE(doc.MakeUniqueCaption(QStringLiteral("Docs")), QStringLiteral("Docs2"));
    // Renaming frees a caption just as deleting does. Both 1 and 2 are free now, and the lower one
    // wins.
    doc.setCaption(nodeNamed(doc, QStringLiteral("Docs1")), QStringLiteral("Other"));
    QCOMPARE(doc.MakeUniqueCaption(QStringLiteral("Docs")), QStringLiteral("Docs1"));
    // With the bare name free again no number is needed, even though "Docs3" still exists.
    doc.DeleteItem(nodeNamed(doc, QStringLiteral("Docs")));
    QCOMPARE(doc.MakeUniqueCaption(QStringLiteral("Docs")), QStringLiteral("Docs"));
}

// Caption texts are kept in a shared store, and heldCaptionTexts() counts those still in use.
// Replacing or deleting a caption must give its text back, or the store would grow with each edit.
void TestJobDocument::renamedAndDeletedCaptionsAreFreed()
{
    TJobDocument doc;
    const QModelIndex group = doc.AddGroup(QStringLiteral("G"));
    TJobNodeData record;
    record.Caption = QStringLiteral("Docs");
    const QModelIndex job = doc.AddJob(group, record);
    doc.CopyItem(job); // "Docs1" shares the text of "Docs"
    // Three nodes exist, G, Docs and Docs1, but only two texts are held.
    QCOMPARE(doc.heldCaptionTexts(), 2);
    // Two captions are replaced in each round, so a text that was not released would leave the
    // count near 2000 instead of 3.
    for (int i = 0; i < 1000; ++i) {
        record.Caption = QStringLiteral("Edited %1").arg(i);
        doc.editJob(job, record);
        doc.setCaption(group, QStringLiteral("Renamed %1").arg(i));
    }
    QCOMPARE(doc.nodeData(job)->Caption, QStringLiteral("Edited 999"));
    QCOMPARE(doc.nodeData(doc.index(1, 0, group))->Caption, QStringLiteral("Docs1"));
    // The three texts are "Edited 999", "Renamed 999" and "Docs". The last one must outlive the
    // job it came from, because the copy's caption "Docs1" is still built on it.
    QCOMPARE(doc.heldCaptionTexts(), 3);
    // Deleting the group takes the job and its copy along, so the texts of three nodes are
    // released in one call.
    doc.DeleteItem(group);
    QCOMPARE(doc.heldCaptionTexts(), 0);
    // Freed places are used again.
    doc.AddGroup(QStringLiteral("Again"));
    QCOMPARE(doc.heldCaptionTexts(), 1);
    QCOMPARE(doc.nodeData(doc.index(0, 0))->Caption, QStringLiteral("Again"));
}

// Guards against a cost that grows with the square of the name's length. With some 20000 trailing
// digits there are as many possible bases, averaging about 10000 characters, so copying each of
// them would move roughly 200 million characters for one deletion.
void TestJobDocument::deletingALongNumberedCaptionCostsItsLength()
{
    // A name ending in a long run of digits, numbered again: deleting it looks at the
    // remembered suffixes of every name it could have been numbered after.
    const QString digits(20000, u'7');
    TJobDocument doc;
    QElapsedTimer timer;
    timer.start();
    doc.AddGroup(QStringLiteral("A") + digits);
    const QModelIndex second = doc.AddGroup(QStringLiteral("A") + digits);
    // The time of both additions is the yardstick for the deletion, which makes the check relative
    // to the speed of the machine and not an absolute limit.
    const qint64 adding = timer.nsecsElapsed();
    // The second name clashes with the first and gets a 1 after its 20000 sevens, which gives the
    // deletion below the longest possible run of digits to walk through.
    QCOMPARE(doc.nodeData(second)->Caption, QStringLiteral("A") + digits + u'1');
    timer.restart();
    doc.DeleteItem(second);
    // The bound below allows 20 times the adding time plus 5 ms. The fixed part absorbs scheduling
    // noise when adding takes very little time.
    const qint64 deleting = timer.nsecsElapsed();
    QCOMPARE(doc.rowCount(), 1);
    // Copying the name once for every digit took thousands of times as long as adding it.
    QVERIFY2(deleting < 20 * adding + 5'000'000,
        qPrintable(QStringLiteral("%1 ns against %2 ns").arg(deleting).arg(adding)));
}

// Removals must not break the lookup of captions that remain. Entries that share a neighbourhood
// in an index can be found only through one another, so a carelessly removed one could hide others
// that still exist.
void TestJobDocument::everyCaptionIsFoundAfterManyRemovals()
{
    // Enough equal names that the captions crowd each other in the index.
    constexpr int count = 3000;
    TJobDocument doc;
    for (int i = 0; i < count; ++i)
        doc.AddGroup(QStringLiteral("G"));
    // Gives the caption the i-th group received: the first kept "G" and the later ones became "G1"
    // to "G2999".
    const auto name = [](int i) { return i == 0 ? QStringLiteral("G") : QStringLiteral("G%1").arg(i); };
    // Runs downwards and removes the numbers 2998, 2995 and so on to 1, which are 1000 captions
    // spread evenly among those that stay.
    for (int i = count - 1; i > 0; --i) {
        if (i % 3 == 1)
            doc.DeleteItem(doc.FindNodeByCaption(name(i)));
    }
    for (int i = 0; i < count; ++i) {
        // The lower-case spelling makes the lookup depend on case folding as well, while the
        // caption found must still have its original capital letter.
        const QModelIndex found = doc.FindNodeByCaption(name(i).toLower());
        QCOMPARE(found.isValid(), i % 3 != 1);
        if (found.isValid())
            QCOMPARE(doc.nodeData(found)->Caption, name(i));
    }
    // The division gives 3001 / 3 = 1000 removed groups, so 2000 rows are left.
    QCOMPARE(doc.rowCount(), count - (count - 1 + 2) / 3);
    // "g" is held by "G", and 1 is the lowest of the thousand freed numbers.
    QCOMPARE(doc.MakeUniqueCaption(QStringLiteral("g")), QStringLiteral("g1"));
}

void TestJobDocument::renameGroup_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("changed");
    // A name that differs from the old one only in case leaves the group as it is: the old caption
    // is returned and the document is not marked as changed.
    QTest::newRow("case change alone is dropped") << QStringLiteral("Docs") << QStringLiteral("docs") << false;
    QTest::newRow("empty name") << QString() << QString() << true;
    // Groups and jobs share one set of captions, so a job inside the renamed group is enough to
    // cause a clash.
    QTest::newRow("clash with a job") << QStringLiteral("MAIL") << QStringLiteral("MAIL1") << true;
    // The entered text with its blanks is not equal to the old caption, so it is not dropped as a
    // mere change of case. Cleaned, it becomes "docs", which the group itself still holds, and so
    // it gets a number.
    QTest::newRow("own name plus blanks clashes with itself")
        << QStringLiteral(" docs ") << QStringLiteral("docs1") << true;
    QTest::newRow("new name") << QStringLiteral("Work") << QStringLiteral("Work") << true;
}

void TestJobDocument::renameGroup()
{
    QFETCH(QString, entered);
    QFETCH(QString, expected);
    QFETCH(bool, changed);
    TJobDocument doc;
    buildDocument(doc, { QStringLiteral("G:docs"), QStringLiteral("J:Mail>docs") });
    // RenameGroup finds the group by its caption and returns the caption now in force, which can
    // differ from the one entered.
    QCOMPARE(doc.RenameGroup(QStringLiteral("docs"), entered), expected);
    QCOMPARE(doc.Changed(), changed);
}

void TestJobDocument::copyItem()
{
    TJobDocument doc;
    buildDocument(doc, { QStringLiteral("G:Home"), QStringLiteral("J:Mail>Home"), QStringLiteral("J:Solo") });
    // Unchecking Mail before copying shows whether the copy takes over the state: neither Mail1
    // nor Mail11 carries a star in the shape below.
    doc.setChecked(nodeNamed(doc, QStringLiteral("Mail")), false);
    doc.SetChanged(false);

    const QModelIndex first = doc.CopyItem(nodeNamed(doc, QStringLiteral("Mail")));
    QCOMPARE(doc.nodeData(first)->Caption, QStringLiteral("Mail1"));
    // Copying the copy numbers the caption "Mail1", not the original "Mail", which gives "Mail11"
    // and not "Mail2". The new node goes directly below the one it was copied from.
    const QModelIndex second = doc.CopyItem(first);
    QCOMPARE(doc.nodeData(second)->Caption, QStringLiteral("Mail11"));
    QCOMPARE(documentShape(doc), QStringLiteral("Home(Mail,Mail1,Mail11),Solo*"));
    QVERIFY(doc.hasCheckBox(second));
    QCOMPARE(doc.nodeData(second)->ItemsToPack, QStringLiteral("\"/data/Mail\"|"));
    // Editing the copy leaves the job it was copied from as it was.
    TJobNodeData edited = *doc.nodeData(second);
    edited.ItemsToPack = QStringLiteral("\"/other\"|");
    doc.editJob(second, edited);
    QCOMPARE(doc.nodeData(second)->ItemsToPack, QStringLiteral("\"/other\"|"));
    QCOMPARE(doc.nodeData(nodeNamed(doc, QStringLiteral("Mail")))->ItemsToPack, QStringLiteral("\"/data/Mail\"|"));
    QVERIFY(doc.Changed());

    doc.CopyItem(nodeNamed(doc, QStringLiteral("Solo")));
    QCOMPARE(documentShape(doc), QStringLiteral("Home(Mail,Mail1,Mail11),Solo*,Solo1*"));

    // The flag is cleared so that the refused copies below can be seen to leave it alone: a group
    // and an invalid index both yield an invalid index and no change.
    doc.SetChanged(false);
    QVERIFY(!doc.CopyItem(nodeNamed(doc, QStringLiteral("Home"))).isValid());
    QVERIFY(!doc.CopyItem({}).isValid());
    QVERIFY(!doc.Changed());
}

void TestJobDocument::deleteItem()
{
    TJobDocument doc;
    buildDocument(doc,
        { QStringLiteral("G:Work"), QStringLiteral("J:A>Work"), QStringLiteral("J:B>Work"), QStringLiteral("J:Solo") });
    // Deleting a group removes its jobs with it; they are not moved up to the top level.
    doc.DeleteItem(nodeNamed(doc, QStringLiteral("Work")));
    QCOMPARE(documentShape(doc), QStringLiteral("Solo*"));
    QVERIFY(doc.Changed());
    // The captions of deleted nodes are free again.
    QCOMPARE(doc.MakeUniqueCaption(QStringLiteral("a")), QStringLiteral("a"));
    QVERIFY(!nodeNamed(doc, QStringLiteral("B")).isValid());
}

void TestJobDocument::expansionThroughSetDataIsSignalled()
{
    TJobDocument doc;
    buildDocument(doc, { QStringLiteral("G:Work"), QStringLiteral("J:A>Work") });
    const QModelIndex work = nodeNamed(doc, QStringLiteral("Work"));
    // The group is collapsed before the spy is attached, so that the first setData is a real
    // change and the signal of this call is not counted.
    doc.setExpanded(work, false);
    QSignalSpy changes(&doc, &QAbstractItemModel::dataChanged);
    QVERIFY(doc.setData(work, true, TJobDocument::ExpandedRole));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().at(0).toModelIndex(), work);
    // Argument 2 of dataChanged is the list of roles. Naming only ExpandedRole tells a view that
    // nothing else about the node has to be fetched again.
    QCOMPARE(changes.first().at(2).value<QList<int>>(), QList<int> { TJobDocument::ExpandedRole });
    QVERIFY(doc.data(work, TJobDocument::ExpandedRole).toBool());
    // The same state again changes nothing.
    QVERIFY(doc.setData(work, true, TJobDocument::ExpandedRole));
    // Setting the state it already has still returns true, as the request is fulfilled, but sends
    // no signal.
    QCOMPARE(changes.size(), 1);
}

// Views may skip asking for the children of an item flagged Qt::ItemNeverHasChildren, so a flag
// set on a node that does have some would hide them. The flag therefore has to follow the current
// state of a job and not only its type.
void TestJobDocument::onlyChildlessJobsNeverHaveChildren()
{
    // Parent's job holds Child and Child2 only because a hand-edited file says so; Other is of
    // a type this program does not know.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shapes.zal"));
    {
        // The inner scope closes the file, which writes out its buffer, before the document reads
        // it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("[1]\nCaption=Group\nNodeType=0\n[2]\nCaption=Empty\nNodeType=0\n"
                  "[3]\nCaption=Job\nNodeType=1\nGroupName=Group\n[4]\nCaption=Parent\nNodeType=1\n"
                  "[5]\nCaption=Child\nNodeType=1\nGroupName=Parent\n"
                  "[6]\nCaption=Child2\nNodeType=1\nGroupName=Parent\n[7]\nCaption=Other\nNodeType=2\n");
    }
    TJobDocument doc;
    QVERIFY(doc.LoadFromFile(file));
    const auto never = [&doc](const QString &caption) {
        return doc.flags(nodeNamed(doc, caption)).testFlag(Qt::ItemNeverHasChildren);
    };
    QVERIFY(never(QStringLiteral("Job")));
    QVERIFY(never(QStringLiteral("Child")));
    QVERIFY(!never(QStringLiteral("Group")));
    // An empty group must not be flagged, because it can receive children at any time.
    QVERIFY(!never(QStringLiteral("Empty")));
    QVERIFY(!never(QStringLiteral("Parent")));
    QVERIFY(!never(QStringLiteral("Other")));
    // A job whose children are moved away or deleted gets none again.
    QCOMPARE(doc.moveNode(nodeNamed(doc, QStringLiteral("Child")), {}, DropPosition::Nowhere), MoveResult::Moved);
    QVERIFY(!never(QStringLiteral("Parent")));
    // Child2 was the last child left after Child moved out, so only now does Parent count as
    // childless again.
    doc.DeleteItem(nodeNamed(doc, QStringLiteral("Child2")));
    QVERIFY(never(QStringLiteral("Parent")));
}

// Answers which group a node belongs to for the purpose of adding to it: a group is its own
// answer, even when nested in another, a job gives the group around it, and a top-level job or an
// invalid index gives none.
void TestJobDocument::getGroupNode()
{
    TJobDocument doc;
    buildDocument(doc,
        { QStringLiteral("G:Home"), QStringLiteral("J:Docs>Home"), QStringLiteral("J:Solo"),
            QStringLiteral("G:Inner>Home") });
    QCOMPARE(doc.GetGroupNode(nodeNamed(doc, QStringLiteral("Home"))), nodeNamed(doc, QStringLiteral("Home")));
    QCOMPARE(doc.GetGroupNode(nodeNamed(doc, QStringLiteral("Docs"))), nodeNamed(doc, QStringLiteral("Home")));
    QCOMPARE(doc.GetGroupNode(nodeNamed(doc, QStringLiteral("Inner"))), nodeNamed(doc, QStringLiteral("Inner")));
    QVERIFY(!doc.GetGroupNode(nodeNamed(doc, QStringLiteral("Solo"))).isValid());
    QVERIFY(!doc.GetGroupNode({}).isValid());
}

void TestJobDocument::findNodeByCaptionFoldsOnlyAsciiLetters()
{
    TJobDocument doc;
    buildDocument(doc, { QStringLiteral("G:Home"), u"J:Ärger>Home"_qs });
    QCOMPARE(doc.FindNodeByCaption(QStringLiteral("hOME")), nodeNamed(doc, QStringLiteral("Home")));
    QVERIFY(doc.FindNodeByCaption(u"Ärger"_qs).isValid());
    // Only the first letter decides here. "RGER" matches "rger" by ASCII folding, but "ä" and "Ä"
    // are different characters to this lookup.
    QVERIFY(!doc.FindNodeByCaption(u"äRGER"_qs).isValid());
    QVERIFY(!doc.FindNodeByCaption(QStringLiteral("Nope")).isValid());
}

void TestJobDocument::addAndEditJob()
{
    TJobDocument doc;
    buildDocument(doc, { QStringLiteral("G:Home"), QStringLiteral("J:Docs>Home") });
    TJobNodeData record;
    record.Caption = QStringLiteral("docs");
    record.DestinationDirectory = QStringLiteral("/backup");
    const QModelIndex added = doc.AddJob(nodeNamed(doc, QStringLiteral("Home")), record);
    QCOMPARE(doc.nodeData(added)->Caption, QStringLiteral("docs1"));
    // A job added by AddJob starts out checked, and the group it went into is expanded so that the
    // new row can be seen.
    QVERIFY(doc.isChecked(added));
    QVERIFY(doc.isExpanded(nodeNamed(doc, QStringLiteral("Home"))));

    // Editing keeps the job's own caption; a clash with another node still gets a number.
    record.Caption = QStringLiteral("docs1");
    record.ExcludeFileList = QStringLiteral("*.tmp");
    doc.SetChanged(false);
    doc.editJob(added, record);
    QCOMPARE(doc.nodeData(added)->Caption, QStringLiteral("docs1"));
    QCOMPARE(doc.nodeData(added)->ExcludeFileList, QStringLiteral("*.tmp"));
    QVERIFY(doc.Changed());
    // "Docs" is held by the other job, so a number is needed. The number 1 is held only by the job
    // being edited, which does not count, so it keeps its number and takes on the new spelling.
    record.Caption = QStringLiteral("Docs");
    doc.editJob(added, record);
    QCOMPARE(doc.nodeData(added)->Caption, QStringLiteral("Docs1"));
}

void TestJobDocument::captionForJobIsTheCaptionItGets_data()
{
    // The jobs of the document, the one edited ("" adds a new one), what is entered, what
    // the job is called then.
    QTest::addColumn<QStringList>("jobs");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("expected");
    // Stands for "no job edited" in the rows below. The test decides between adding and editing by
    // whether this column is empty.
    const QString none;
    QTest::newRow("add, free") << QStringList { QStringLiteral("Docs") } << none << QStringLiteral("Mail")
                               << QStringLiteral("Mail");
    // The 1 is put after the complete name "S1"; the digit already there is not read as a number
    // to continue from.
    QTest::newRow("add, taken") << QStringList { QStringLiteral("S1") } << none << QStringLiteral("S1")
                                << QStringLiteral("S11");
    QTest::newRow("add, next free number") << QStringList { QStringLiteral("S"), QStringLiteral("S1") } << none
                                           << QStringLiteral("s") << QStringLiteral("s2");
    QTest::newRow("add, cleaned") << QStringList() << none << QStringLiteral("a/b") << QStringLiteral("a_b");
    QTest::newRow("add, empty") << QStringList() << none << QString() << QStringLiteral("1");
    QTest::newRow("edit, own caption") << QStringList { QStringLiteral("S"), QStringLiteral("S1") }
                                       << QStringLiteral("S1") << QStringLiteral("S1") << QStringLiteral("S1");
    // Unlike RenameGroup, editing a job does take over a change that is only in the case of
    // letters.
    QTest::newRow("edit, own caption in other letters")
        << QStringList { QStringLiteral("S1") } << QStringLiteral("S1") << QStringLiteral("s1") << QStringLiteral("s1");
    // "S" belongs to another job, and of the numbers after it 1 is held by the edited job itself,
    // so it counts as free and "S1" stays.
    QTest::newRow("edit, own name is the free number")
        << QStringList { QStringLiteral("S"), QStringLiteral("S1"), QStringLiteral("S2") } << QStringLiteral("S1")
        << QStringLiteral("S") << QStringLiteral("S1");
    QTest::newRow("edit, taken by another") << QStringList { QStringLiteral("S"), QStringLiteral("Docs") }
                                            << QStringLiteral("Docs") << QStringLiteral("s") << QStringLiteral("s1");
}

// captionForJob announces a caption without applying it. The test compares the announcement with
// the table and then with what editJob or AddJob really assigns, so the two ways of choosing a
// name cannot drift apart.
void TestJobDocument::captionForJobIsTheCaptionItGets()
{
    QFETCH(QStringList, jobs);
    QFETCH(QString, edited);
    QFETCH(QString, entered);
    QFETCH(QString, expected);
    TJobDocument doc;
    TJobNodeData record;
    record.NodeType = ntJob;
    for (const QString &caption : std::as_const(jobs)) {
        record.Caption = caption;
        doc.AddJob({}, record);
    }
    // Numbers found before are remembered: a prediction must not be misled by them.
    for (const QString &caption : std::as_const(jobs))
        doc.MakeUniqueCaption(caption);
    const QModelIndex job = edited.isEmpty() ? QModelIndex() : doc.FindNodeByCaption(edited);
    // Makes sure that a row meant to edit has found its job. Otherwise it would quietly test
    // adding instead.
    QCOMPARE(job.isValid(), !edited.isEmpty());
    const QString predicted = doc.captionForJob(job, entered);
    QCOMPARE(predicted, expected);
    record.Caption = entered;
    if (job.isValid()) {
        doc.editJob(job, record);
        QCOMPARE(doc.nodeData(job)->Caption, predicted);
    } else {
        QCOMPARE(doc.nodeData(doc.AddJob({}, record))->Caption, predicted);
    }
}

void TestJobDocument::moveByDropTable_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("result");

    const int moved = int(MoveResult::Moved);
    const int nothing = int(MoveResult::NothingMoved);
    const int refused = int(MoveResult::RefusedIntoOwnSubtree);
    // Start: Home(A,B),Work(C),Solo
    QTest::newRow("above a node") << "C"
                                  << "B" << int(DropPosition::Above) << "Home(A,C,B),Work,Solo" << moved;
    QTest::newRow("below a node") << "A"
                                  << "B" << int(DropPosition::Below) << "Home(B,A),Work(C),Solo" << moved;
    QTest::newRow("on a job: first in its group")
        << "C"
        << "B" << int(DropPosition::OnNode) << "Home(C,A,B),Work,Solo" << moved;
    // A top-level job has no group around it, so "first in its group" becomes the first row of the
    // top level.
    QTest::newRow("on a top-level job: first top-level")
        << "C"
        << "Solo" << int(DropPosition::OnNode) << "C,Home(A,B),Work,Solo" << moved;
    QTest::newRow("on a group: first child")
        << "Solo"
        << "Work" << int(DropPosition::OnNode) << "Home(A,B),Work(Solo,C)" << moved;
    // A group moves together with its contents: C is still inside Work after the drop.
    QTest::newRow("group into group") << "Work"
                                      << "Home" << int(DropPosition::OnNode) << "Home(Work(C),A,B),Solo" << moved;
    QTest::newRow("on empty space") << "B"
                                    << "" << int(DropPosition::Nowhere) << "B,Home(A),Work(C),Solo" << moved;
    QTest::newRow("job to the top level below")
        << "A"
        << "Solo" << int(DropPosition::Below) << "Home(B),Work(C),Solo,A" << moved;
    // A is directly above B already. The shape stays the same, yet the result is Moved, and the
    // document counts as changed.
    QTest::newRow("same place") << "A"
                                << "B" << int(DropPosition::Above) << "Home(A,B),Work(C),Solo" << moved;
    // Dropping on a job means into its group, and the group of A is Home itself. That is treated
    // as a drop onto itself, so nothing moves and no refusal is signalled.
    QTest::newRow("group on its own job") << "Home"
                                          << "A" << int(DropPosition::OnNode) << "Home(A,B),Work(C),Solo" << nothing;
    QTest::newRow("job onto itself") << "B"
                                     << "B" << int(DropPosition::OnNode) << "Home(A,B),Work(C),Solo" << nothing;
    QTest::newRow("onto itself") << "Work"
                                 << "Work" << int(DropPosition::OnNode) << "Home(A,B),Work(C),Solo" << nothing;
    // Above or below a job asks for a place inside its group. For Home that place lies in its own
    // subtree, so the move is refused, which differs from doing nothing by the signal sent.
    QTest::newRow("group above its own job") << "Home"
                                             << "B" << int(DropPosition::Above) << "Home(A,B),Work(C),Solo" << refused;
    QTest::newRow("group below its own job") << "Work"
                                             << "C" << int(DropPosition::Below) << "Home(A,B),Work(C),Solo" << refused;
}

void TestJobDocument::moveByDropTable()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(int, position);
    QFETCH(QString, shape);
    QFETCH(int, result);

    TJobDocument doc;
    // The tester watches the model's signals and checks its structure around each change, so a
    // move announced with wrong rows fails even if the final tree looks right.
    QAbstractItemModelTester tester(&doc, QAbstractItemModelTester::FailureReportingMode::QtTest);
    buildDocument(doc,
        { QStringLiteral("G:Home"), QStringLiteral("J:A>Home"), QStringLiteral("J:B>Home"), QStringLiteral("G:Work"),
            QStringLiteral("J:C>Work"), QStringLiteral("J:Solo") });
    // Unchecking A gives the jobs different states, which is what lets the checks at the end prove
    // that a state travels with its own node.
    doc.setChecked(nodeNamed(doc, QStringLiteral("A")), false);
    doc.SetChanged(false);
    QSignalSpy refusals(&doc, &TJobDocument::moveRefused);

    const MoveResult actual = doc.moveNode(
        nodeNamed(doc, moved), target.isEmpty() ? QModelIndex() : nodeNamed(doc, target), DropPosition(position));
    QCOMPARE(int(actual), result);
    // The table gives shapes without check marks, so the stars are removed before comparing.
    QString withoutChecks = documentShape(doc);
    withoutChecks.remove(u'*');
    QCOMPARE(withoutChecks, shape);
    QCOMPARE(doc.Changed(), result == int(MoveResult::Moved));
    QCOMPARE(refusals.size(), result == int(MoveResult::RefusedIntoOwnSubtree) ? 1 : 0);
    // Records and check states travel with the node.
    QVERIFY(!doc.isChecked(nodeNamed(doc, QStringLiteral("A"))));
    QVERIFY(doc.isChecked(nodeNamed(doc, QStringLiteral("C"))));
    QCOMPARE(doc.nodeData(nodeNamed(doc, QStringLiteral("C")))->ItemsToPack, QStringLiteral("\"/data/C\"|"));
}

void TestJobDocument::dropThroughMimeData()
{
    TJobDocument doc;
    QAbstractItemModelTester tester(&doc, QAbstractItemModelTester::FailureReportingMode::QtTest);
    buildDocument(doc,
        { QStringLiteral("G:Home"), QStringLiteral("J:A>Home"), QStringLiteral("J:B>Home"), QStringLiteral("G:Work") });

    // mimeData() hands a new object to its caller, so the unique_ptr is what frees it, here and at
    // each reset() below.
    std::unique_ptr<QMimeData> mime(doc.mimeData({ nodeNamed(doc, QStringLiteral("B")) }));
    QVERIFY(mime);
    // Between rows of Work (its only position, it being empty) = on the group.
    QVERIFY(doc.dropMimeData(mime.get(), Qt::MoveAction, -1, 0, nodeNamed(doc, QStringLiteral("Work"))));
    QCOMPARE(documentShape(doc), QStringLiteral("Home(A*),Work(B*)"));

    // Home holds only A by now, as B has moved to Work. Row 1 in the drop below is therefore the
    // place after its last child.
    mime.reset(doc.mimeData({ nodeNamed(doc, QStringLiteral("Home")) }));
    // Below the last child of Home: inside the moved group's own subtree.
    QSignalSpy refusals(&doc, &TJobDocument::moveRefused);
    QVERIFY(!doc.dropMimeData(mime.get(), Qt::MoveAction, 1, 0, nodeNamed(doc, QStringLiteral("Home"))));
    QCOMPARE(refusals.size(), 1);
    // Between the two top-level groups: Home stays where it is; after them: it moves last.
    QVERIFY(doc.dropMimeData(mime.get(), Qt::MoveAction, 2, 0, {}));
    QCOMPARE(documentShape(doc), QStringLiteral("Work(B*),Home(A*)"));

    // A drag out of another document is not accepted.
    TJobDocument other;
    buildDocument(other, { QStringLiteral("J:X") });
    // The dragged node is at row 0 of the other document, a position that exists in this one too.
    // Accepting the data by position alone would move the wrong node.
    mime.reset(other.mimeData({ other.index(0, 0) }));
    QVERIFY(!doc.canDropMimeData(mime.get(), Qt::MoveAction, 0, 0, {}));
    QVERIFY(!doc.dropMimeData(mime.get(), Qt::MoveAction, 0, 0, {}));
    QCOMPARE(documentShape(doc), QStringLiteral("Work(B*),Home(A*)"));
}

void TestJobDocument::changedFlags()
{
    TJobDocument doc;
    QVERIFY(!doc.Changed());
    QVERIFY(!doc.LayoutChanged());
    buildDocument(doc, { QStringLiteral("J:A") });
    QSignalSpy spy(&doc, &TJobDocument::changedStateChanged);

    // Layout changes have a flag of their own, so a dragged column does not count as an edit of
    // the jobs.
    doc.setLayoutChanged(true);
    QVERIFY(!doc.Changed());
    doc.setChecked(nodeNamed(doc, QStringLiteral("A")), false);
    QVERIFY(doc.Changed());
    QVERIFY(doc.LayoutChanged());
    // Two flags were set but only one signal came: it belongs to the change of Changed(), not to
    // that of the layout flag.
    QCOMPARE(spy.size(), 1);

    // Clearing the change flag clears the layout flag with it, so one call is enough to mark the
    // whole document as unchanged.
    doc.SetChanged(false);
    QVERIFY(!doc.LayoutChanged());
    // Through the model, as a view's check box click arrives.
    QVERIFY(doc.setData(nodeNamed(doc, QStringLiteral("A")), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(doc.isChecked(nodeNamed(doc, QStringLiteral("A"))));
    QVERIFY(doc.Changed());
    // Expanding is no change to the document.
    doc.SetChanged(false);
    doc.AddGroup(QStringLiteral("G"));
    // Adding the group counts as a change, so the flag has to be cleared again before the effect
    // of expanding can be seen.
    doc.SetChanged(false);
    QVERIFY(doc.setData(nodeNamed(doc, QStringLiteral("G")), true, TJobDocument::ExpandedRole));
    QVERIFY(doc.isExpanded(nodeNamed(doc, QStringLiteral("G"))));
    QVERIFY(!doc.Changed());
}

void TestJobDocument::modelStaysConsistent()
{
    TJobDocument doc;
    QAbstractItemModelTester tester(&doc, QAbstractItemModelTester::FailureReportingMode::QtTest);
    buildDocument(doc,
        { QStringLiteral("G:Home"), QStringLiteral("J:A>Home"), QStringLiteral("J:B>Home"), QStringLiteral("G:Work"),
            QStringLiteral("J:C>Work"), QStringLiteral("G:Deep>Work"), QStringLiteral("J:Solo") });
    QCOMPARE(doc.rowCount(), 3);
    QCOMPARE(doc.columnCount(), 4);
    QCOMPARE(doc.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Items To Pack"));
    const QModelIndex c = nodeNamed(doc, QStringLiteral("C"));
    QCOMPARE(doc.data(c.siblingAtColumn(1)).toString(), QStringLiteral("\"/data/C\"|"));
    // The check state belongs to the caption column alone; answering for other columns would make
    // a view draw a box in each of them.
    QVERIFY(!doc.data(c.siblingAtColumn(1), Qt::CheckStateRole).isValid());
    QVERIFY(doc.flags(c) & Qt::ItemIsUserCheckable);
    QVERIFY(!(doc.flags(nodeNamed(doc, QStringLiteral("Work"))) & Qt::ItemIsUserCheckable));

    // Home ends up in Deep, which is itself inside Work, so A and B now lie three levels below
    // Work.
    doc.moveNode(nodeNamed(doc, QStringLiteral("Home")), nodeNamed(doc, QStringLiteral("Deep")), DropPosition::OnNode);
    doc.CopyItem(nodeNamed(doc, QStringLiteral("A")));
    // A1 has to leave before Work is deleted, since that removes Deep, Home, A, B and C along with
    // it. Only A1 and Solo remain, which gives the two nodes counted at the end.
    doc.moveNode(nodeNamed(doc, QStringLiteral("A1")), {}, DropPosition::Nowhere);
    doc.DeleteItem(nodeNamed(doc, QStringLiteral("Work")));
    QCOMPARE(documentShape(doc), QStringLiteral("A1*,Solo*"));
    QCOMPARE(doc.preOrder().size(), 2);
}

// Creates a QCoreApplication and not a GUI one, so the tests run without a display. The .moc file
// has to be included after the class because Q_OBJECT is used in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestJobDocument)
#include "tst_jobdocument.moc"
