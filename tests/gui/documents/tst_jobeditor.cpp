// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/SyntheticDrops.h"
#include "../support/TScriptedPrompts.h"
#include "gui/documents/TfrmAddItem.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

// Drives the job editor through its real buttons, mouse clicks and drops, with scripted prompts in
// place of the choosers and questions a user would answer. init() and cleanup() run around each
// test and each data row, so no list entry, destination or scripted answer carries over to the
// next.
class TestJobEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init();
    void cleanup();
    void windowAndControls();
    void addFileAndDirectoryQuoteThePath();
    void removeItemNeedsASelection();
    void browseReplacesTheDestination();
    void dropsOntoTheDestinationBox_data();
    void dropsOntoTheDestinationBox();
    void dropsElsewhereAppendSources();
    void dropEventReachesTheDialog();
    void closingWays_data();
    void closingWays();
    void okWarnsAboutAJobThatCannotRunAsEntered_data();
    void okWarnsAboutAJobThatCannotRunAsEntered();

private:
    // Both are plain owning pointers, made in init() and deleted in cleanup(). The editor is built
    // on *m_prompts, so the prompts have to exist before it and outlive it.
    TScriptedPrompts *m_prompts = nullptr;
    TfrmAddItem *m_editor = nullptr;
};

void TestJobEditor::init()
{
    m_prompts = new TScriptedPrompts;
    m_editor = new TfrmAddItem(*m_prompts);
    m_editor->show();
    // Some tests click by position or map points to the screen, so the window must really be shown
    // and laid out before they start.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
}

void TestJobEditor::cleanup()
{
    // The editor goes first because it was given the prompts object.
    delete m_editor;
    delete m_prompts;
}

void TestJobEditor::windowAndControls()
{
    QCOMPARE(m_editor->windowTitle(), QStringLiteral("Add Backup Job"));
    // The original size, grown only by what the rows added since need.
    QCOMPARE(m_editor->size(), QSize(612, std::max(381, m_editor->minimumSizeHint().height())));
    // Limits that growth: a layout that needs 421 or more fails here, so new rows cannot enlarge
    // the window unnoticed.
    QVERIFY(m_editor->minimumSizeHint().height() < 381 + 40);
    QVERIFY(m_editor->isModal());
    QVERIFY(m_editor->acceptDrops());
    // With no default button, Enter in a field presses nothing. closingWays() relies on this when
    // it sends Return to the caption box.
    for (QPushButton *button : { m_editor->btnOk(), m_editor->btnCancel(), m_editor->btnAddFile(),
             m_editor->btnAddDirectory(), m_editor->btnRemoveItem(), m_editor->btnBrowse() })
        QVERIFY2(!button->autoDefault() && !button->isDefault(), qPrintable(button->objectName()));
    QCOMPARE(m_editor->lbxItemsForBackup()->selectionMode(), QAbstractItemView::SingleSelection);
}

void TestJobEditor::addFileAndDirectoryQuoteThePath()
{
    // Entries set from a stored job must come back as they were; quotes are added only to paths
    // picked through the buttons.
    m_editor->setItemsForBackup({ QStringLiteral("stored without quotes") });
    m_prompts->scriptPath(QStringLiteral("/home/a b/file.txt"));
    m_editor->btnAddFile()->click();
    // The same file a second time: duplicates are kept, not merged.
    m_prompts->scriptPath(QStringLiteral("/home/a b/file.txt"));
    m_editor->btnAddFile()->click();
    // An empty path is what a cancelled chooser returns, and it must add no entry, not even an
    // empty pair of quotes.
    m_prompts->scriptPath(QString());
    m_editor->btnAddFile()->click();
    // Leading and trailing blanks belong to the path and must survive inside the quotes.
    m_prompts->scriptPath(QStringLiteral(" /srv/data "));
    m_editor->btnAddDirectory()->click();
    m_prompts->scriptPath(QString());
    m_editor->btnAddDirectory()->click();
    QCOMPARE(m_editor->itemsForBackup(),
        QStringList({ QStringLiteral("stored without quotes"), QStringLiteral("\"/home/a b/file.txt\""),
            QStringLiteral("\"/home/a b/file.txt\""), QStringLiteral("\" /srv/data \"") }));
    QCOMPARE(m_prompts->unexpected, 0);
    // The file chooser offers every file.
    QVERIFY(m_prompts->lastChooser.nameFilters.isEmpty());
}

void TestJobEditor::removeItemNeedsASelection()
{
    m_editor->setItemsForBackup({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    // Qt keeps the current row and the selection apart, so both are cleared to reach the state
    // where nothing is chosen. The remove button must then leave all three entries.
    m_editor->lbxItemsForBackup()->setCurrentRow(-1);
    m_editor->lbxItemsForBackup()->clearSelection();
    m_editor->btnRemoveItem()->click();
    QCOMPARE(m_editor->itemsForBackup().size(), 3);
    // Chosen by a click, as a user would.
    QListWidget *list = m_editor->lbxItemsForBackup();
    // visualItemRect() gives viewport coordinates, so the click is sent to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    QCOMPARE(list->selectedItems().size(), 1);
    m_editor->btnRemoveItem()->click();
    QCOMPARE(m_editor->itemsForBackup(), QStringList({ QStringLiteral("a"), QStringLiteral("c") }));
    // Nothing is chosen afterwards, so a second click removes nothing the user did not choose.
    QVERIFY(list->selectedItems().isEmpty());
    // After a removal Qt would normally make a neighbouring row current, so the absence of a
    // current item has to be checked as well as the empty selection.
    QVERIFY(!list->currentItem());
    m_editor->btnRemoveItem()->click();
    QCOMPARE(m_editor->itemsForBackup(), QStringList({ QStringLiteral("a"), QStringLiteral("c") }));
}

void TestJobEditor::browseReplacesTheDestination()
{
    m_editor->setDestination(QStringLiteral("typed"));
    // A cancelled chooser leaves the typed destination alone.
    m_prompts->scriptPath(QString());
    m_editor->btnBrowse()->click();
    QCOMPARE(m_editor->destination(), QStringLiteral("typed"));
    // A chosen folder replaces the whole text and is put in quotes, unlike a dropped one, which is
    // stored bare.
    m_prompts->scriptPath(QStringLiteral("/media/usb stick"));
    m_editor->btnBrowse()->click();
    QCOMPARE(m_editor->destination(), QStringLiteral("\"/media/usb stick\""));
}

void TestJobEditor::dropsOntoTheDestinationBox_data()
{
    // A point of the box's client area: from its left or right edge, from its top or bottom.
    QTest::addColumn<bool>("fromRight");
    // Offsets in pixels from the chosen edge, so the rows need not know the size of the box. From
    // the right edge, -1 is the last column inside and 0 the first one outside.
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("fromBottom");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("onto");
    QTest::newRow("top left corner") << false << 0 << false << 0 << true;
    QTest::newRow("inside") << false << 5 << false << 5 << true;
    // For a box 200 wide and 20 high this is the point (199, 19), still inside. The two rows after
    // it use x = 200 and y = 20, which are already outside.
    QTest::newRow("last pixel") << true << -1 << true << -1 << true;
    QTest::newRow("right edge") << true << 0 << false << 3 << false;
    QTest::newRow("bottom edge") << false << 3 << true << 0 << false;
    QTest::newRow("left of it") << false << -1 << false << 3 << false;
    QTest::newRow("above it") << false << 3 << false << -1 << false;
}

void TestJobEditor::dropsOntoTheDestinationBox()
{
    QFETCH(bool, fromRight);
    QFETCH(int, dx);
    QFETCH(bool, fromBottom);
    QFETCH(int, dy);
    QFETCH(bool, onto);
    const QLineEdit *box = m_editor->edtDestinationFile();
    // FormDropFiles() takes a screen position, so the point is mapped from the box to global
    // coordinates.
    const QPoint where
        = box->mapToGlobal(QPoint((fromRight ? box->width() : 0) + dx, (fromBottom ? box->height() : 0) + dy));
    m_editor->setItemsForBackup({ QStringLiteral("kept") });
    m_editor->setDestination(QStringLiteral("before"));
    // Three paths show the difference between the two targets: the destination holds one path, so
    // the last one wins and is stored without quotes, while the source list takes all three in
    // order, each in quotes.
    m_editor->FormDropFiles({ QStringLiteral("/one"), QStringLiteral("/two"), QStringLiteral("/three") }, where);
    if (onto) {
        // Both fields are checked in either branch, so a drop that changed the source list and the
        // destination together would fail.
        QCOMPARE(m_editor->itemsForBackup(), QStringList({ QStringLiteral("kept") }));
        QCOMPARE(m_editor->destination(), QStringLiteral("/three"));
    } else {
        QCOMPARE(m_editor->itemsForBackup(),
            QStringList({ QStringLiteral("kept"), QStringLiteral("\"/one\""), QStringLiteral("\"/two\""),
                QStringLiteral("\"/three\"") }));
        QCOMPARE(m_editor->destination(), QStringLiteral("before"));
    }
}

void TestJobEditor::dropsElsewhereAppendSources()
{
    const QLineEdit *box = m_editor->edtDestinationFile();
    // y equal to the height is the first row of pixels under the box, so this drop must count as a
    // miss.
    const QPoint below = box->mapToGlobal(QPoint(0, box->height()));
    m_editor->FormDropFiles({ QStringLiteral("/b"), QStringLiteral("/a dir") }, below);
    // A drop near the dialog's own corner, away from any list, still appends, and "/b" is accepted
    // a second time.
    m_editor->FormDropFiles({ QStringLiteral("/b") }, m_editor->mapToGlobal(QPoint(2, 2)));
    QCOMPARE(m_editor->itemsForBackup(),
        QStringList({ QStringLiteral("\"/b\""), QStringLiteral("\"/a dir\""), QStringLiteral("\"/b\"") }));
    QVERIFY(m_editor->destination().isEmpty());
}

void TestJobEditor::dropEventReachesTheDialog()
{
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(QStringLiteral("/x/first")), QUrl::fromLocalFile(QStringLiteral("/x/second")) });
    const QLineEdit *box = m_editor->edtDestinationFile();
    // The edit box takes no drops itself, so the dialog decides where they go.
    QVERIFY(!box->acceptDrops());
    // The event is sent to the dialog, so the centre of the box is converted to screen coordinates
    // and then back to the dialog's own.
    const QPoint onBox = m_editor->mapFromGlobal(box->mapToGlobal(box->rect().center()));
    QVERIFY(SendDrop(m_editor, onBox, &mime, Qt::CopyAction));
    QCOMPARE(m_editor->destination(), QStringLiteral("/x/second"));
    const QPoint onList = m_editor->mapFromGlobal(m_editor->lbxItemsForBackup()->mapToGlobal(QPoint(10, 10)));
    QVERIFY(SendDrop(m_editor, onList, &mime, Qt::CopyAction));
    // Exactly two entries after two drops: the first drop, onto the destination box, added nothing
    // to the list.
    QCOMPARE(
        m_editor->itemsForBackup(), QStringList({ QStringLiteral("\"/x/first\""), QStringLiteral("\"/x/second\"") }));
}

void TestJobEditor::closingWays_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("result");
    // Only the Ok button accepts. Cancel, Esc and the title bar all have to end as Rejected, so
    // that a caller can treat them alike.
    QTest::newRow("Ok") << QStringLiteral("ok") << int(QDialog::Accepted);
    QTest::newRow("Cancel") << QStringLiteral("cancel") << int(QDialog::Rejected);
    QTest::newRow("Esc") << QStringLiteral("esc") << int(QDialog::Rejected);
    QTest::newRow("title bar") << QStringLiteral("close") << int(QDialog::Rejected);
}

void TestJobEditor::closingWays()
{
    QFETCH(QString, way);
    QFETCH(int, result);
    // init() has already shown the editor without blocking; it is hidden so that exec() opens it
    // afresh as a modal dialog.
    m_editor->hide();
    m_editor->setResult(-1);
    // exec() blocks until the dialog closes, so the user's actions are queued beforehand and run
    // once its event loop starts.
    QTimer::singleShot(0, m_editor, [this, way] {
        // Enter never ends the editor.
        QTest::keyClick(m_editor->edtCaption(), Qt::Key_Return);
        QVERIFY(m_editor->isVisible());
        if (way == QLatin1String("ok")) {
            // A job that can run: "Ok" asks nothing.
            m_editor->setItemsForBackup({ QStringLiteral("\"/home\"") });
            m_editor->setDestination(QStringLiteral("/backup"));
            m_editor->btnOk()->click();
        } else if (way == QLatin1String("cancel"))
            m_editor->btnCancel()->click();
        else if (way == QLatin1String("esc"))
            QTest::keyClick(m_editor->edtCaption(), Qt::Key_Escape);
        else
            m_editor->close();
    });
    QCOMPARE(m_editor->exec(), result);
    // None of the four ways may bring up a prompt the test did not script, Cancel and Esc
    // included.
    QCOMPARE(m_prompts->unexpected, 0);
}

void TestJobEditor::okWarnsAboutAJobThatCannotRunAsEntered_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    // "FILE" stands for an existing file, "FOLDER" for an existing folder.
    QTest::addColumn<QString>("destination");
    // In the order in which the editor has to report them: sources, destination, then caption. The
    // last row has all three and fixes that order.
    QTest::addColumn<QStringList>("warnings");
    const QStringList home { QStringLiteral("\"/home\"") };
    QTest::newRow("fine") << QStringLiteral("Docs") << home << QStringLiteral("\"FOLDER\"") << QStringList();
    // A destination that does not exist yet is no reason to warn.
    QTest::newRow("a folder still to make")
        << QStringLiteral("Docs") << home << QStringLiteral("FOLDER/new") << QStringList();
    // Trimming the caption is a silent change, unlike replacing characters or adding a digit.
    QTest::newRow("blanks around the caption")
        << QStringLiteral(" Docs ") << home << QStringLiteral("FOLDER") << QStringList();
    QTest::newRow("no sources") << QStringLiteral("Docs") << QStringList() << QStringLiteral("FOLDER")
                                << QStringList { QStringLiteral(
                                       "The job has no sources: zip would have nothing to pack.") };
    // A pair of quotes with nothing between them counts as empty.
    QTest::newRow("no destination") << QStringLiteral("Docs") << home << QStringLiteral("\"\"")
                                    << QStringList { QStringLiteral("The job has no destination folder.") };
    QTest::newRow("destination is a file")
        << QStringLiteral("Docs") << home << QStringLiteral("\"FILE\"")
        << QStringList { QStringLiteral("The destination \"FILE\" is a file, not a folder.") };
    QTest::newRow("caption taken") << QStringLiteral("S1") << home << QStringLiteral("FOLDER")
                                   << QStringList { QStringLiteral("Caption changed to S11: S1 exists") };
    // Two changes give one warning: "S:1" is cleaned to "S_1", that is taken, so it becomes
    // "S_11". The message names the cleaned caption as the one that exists.
    QTest::newRow("caption cleaned and taken") << QStringLiteral("S:1") << home << QStringLiteral("FOLDER")
                                               << QStringList { QStringLiteral("Caption changed to S_11: S_1 exists") };
    QTest::newRow("caption cleaned") << QStringLiteral("a/b") << home << QStringLiteral("FOLDER")
                                     << QStringList { QStringLiteral("Caption changed to a_b: a caption cannot hold \\ "
                                                                     "/ : * ? < > | , \" or control characters") };
    QTest::newRow("no caption") << QString() << home << QStringLiteral("FOLDER")
                                << QStringList { QStringLiteral("Caption changed to 1: a job needs a caption") };
    QTest::newRow("everything") << QStringLiteral("S1") << QStringList() << QStringLiteral("FILE")
                                << QStringList { QStringLiteral(
                                                     "The job has no sources: zip would have nothing to pack."),
                                       QStringLiteral("The destination \"FILE\" is a file, not a folder."),
                                       QStringLiteral("Caption changed to S11: S1 exists") };
}

void TestJobEditor::okWarnsAboutAJobThatCannotRunAsEntered()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    QFETCH(QString, destination);
    QFETCH(QStringList, warnings);
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("file"));
    // Creates the empty file, so that the destination rows with "FILE" meet something that exists
    // and is not a folder.
    QFile(file).open(QIODevice::WriteOnly);
    // Puts real temporary paths in place of the markers: "FOLDER/new" becomes the temporary
    // folder's path followed by "/new".
    destination.replace(QStringLiteral("FILE"), file).replace(QStringLiteral("FOLDER"), work.path());
    for (QString &warning : warnings)
        warning.replace(QStringLiteral("FILE"), file);
    // "S1" and "S_1" are taken in the job file.
    m_editor->setCaptionMaker([](const QString &text) {
        const QString clean = text.trimmed().replace(u'/', u'_').replace(u':', u'_');
        if (clean.isEmpty())
            return QStringLiteral("1");
        // A taken caption gets a "1" at the end: "S1" becomes "S11". Any other caption is returned
        // as cleaned.
        return clean == QLatin1String("S1") || clean == QLatin1String("S_1") ? clean + u'1' : clean;
    });
    m_editor->setCaption(caption);
    m_editor->setItemsForBackup(items);
    m_editor->setDestination(destination);
    QCOMPARE(m_editor->warnings(), warnings);

    // Asked once for them all; "No" goes back to the inputs, "Yes" saves.
    m_editor->hide();
    m_editor->setResult(-1);
    // Answers for two questions are lined up: the first Ok is refused and the second is confirmed.
    m_prompts->scriptAnswer(TPrompts::Answer::No);
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    QTimer::singleShot(0, m_editor, [this] {
        m_editor->btnOk()->click();
        // After "No" the editor must still be open, and Ok is pressed again. Without warnings the
        // first click has already closed it, so the second is skipped and no answer is used.
        if (m_editor->isVisible())
            m_editor->btnOk()->click();
    });
    QCOMPARE(m_editor->exec(), int(QDialog::Accepted));
    // All warnings share one question, one per line, followed by a blank line and the request to
    // confirm.
    const QString question
        = QStringLiteral("question2: ") + warnings.join(u'\n') + QStringLiteral("\n\nSave the job all the same?");
    // The same question twice, once for each click, shows that "No" did not silence the warnings.
    // A job without warnings must leave the log empty.
    QCOMPARE(m_prompts->log, warnings.isEmpty() ? QStringList() : QStringList({ question, question }));
}

QTEST_MAIN(TestJobEditor)
#include "tst_jobeditor.moc"
