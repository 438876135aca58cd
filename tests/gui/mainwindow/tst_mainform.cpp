// SPDX-License-Identifier: GPL-3.0-or-later
#include "../support/FakeDesktopOpener.h"
#include "../support/ModalDialogs.h"
#include "../support/SampleJobFiles.h"
#include "../support/SyntheticDrops.h"
#include "../support/TScriptedPrompts.h"
#include "../support/UrlRecorder.h"
#include "FakePacker.h"
#include "JobRecord.h"
#include "core/common/IniFile.h"
#include "core/engine/TBackupEngine.h"
#include "core/queue/TQueueModel.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/mainwindow/DesktopCommandLine.h"
#include "gui/mainwindow/TfrmMainForm.h"
#include "gui/queue/TJobTree.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same. Tests that compare a file before and after an action therefore need the file to exist at
// the first read.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The result of the read is not checked and no error text is asked for. Callers pass fallbacks
// such as "?" or -1, which the checks would never accept, so a key that was not written shows up
// as a mismatch.
IniFile readIni(const QString &path)
{
    IniFile ini;
    IniFile::readFile(path, ini, nullptr);
    return ini;
}

} // namespace

// Drives the main window through its commands, as a user would, and checks widgets, the prompt log
// and the files left on disk. Qt Test runs init() before and cleanup() after each test function
// and each data row, so nothing carries over between rows. A test first puts files into the
// temporary folder, then calls start(), because settings, manual and packing program are looked
// for at the start. Answers to prompts are scripted before the action that raises them, since the
// prompt is answered inside that action.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionsCarryCaptionHintCategoryAndImage_data();
    void actionsCarryCaptionHintCategoryAndImage();
    void menusAndToolBarInTheirOrder();

    void firstStartWithoutSettingsFile();
    void emptyWindowSaysHowToBegin();
    void lastFilesOpenedReadsAsManyKeysAsItHolds();
    void sameFileListedTwiceOpensOnce();
    void activePage_data();
    void activePage();
    void valuesThatAreNotNumbersReadAsDefaults();
    void settingsWrittenAtClose();
    void unwritableSettingsAreReportedAndTheProgramStillEnds();
    void missingPackingProgramEndsThroughTheClosePath();
    void missingManualDisablesProgramUsing();
    void renderedManualEnablesProgramUsing();
    void manualTheDesktopCannotShowIsNamedInAMessage_data();
    void manualTheDesktopCannotShowIsNamedInAMessage();
    void installedProgramKeepsItsSettingsAndDialogsOutOfItsFolder();

    void commandStates_data();
    void commandStates();
    void newAndCloseStayOffTheToolBar();

    void exitAsksOnlyWhileBackupsGo_data();
    void exitAsksOnlyWhileBackupsGo();
    void closeCheckStopsAtTheFirstRefusingTab();
    void closeCheckAsksInTabOrderAndSavesTheAskedPage();

    void queryClosePage_data();
    void queryClosePage();
    void neverSavedDocumentWithCancelledSaveDialogStaysOpen();
    void neverSavedDocumentSavedOnYes();
    void unchangedDocumentWithNewLayoutIsWrittenSilently();
    void failedSaveKeepsTheTab();
    void logoStaysCentred_data();
    void logoStaysCentred();

    void newOpenSaveAndSaveAs();
    void openActivatesAFileThatIsAlreadyOpen();
    void droppedFilesOpenInDropOrder();
    void dropEventOnTheWindowOpensTheFiles();
    void filesOnTheCommandLineOpenAsTabs();
    void filesOfAnotherStartOpenAndBringTheWindowForward();
    void commandLineHelpVersionAndErrors_data();
    void commandLineHelpVersionAndErrors();

    void addItemGoesIntoTheFocusedGroup();
    void addItemWithoutFocusGoesToTheTopLevel();
    void addItemCancelledChangesNothing();
    void editItemKeepsItsCaption();
    void editItemCancelledLeavesTheJob();
    void editItemOnAGroupRenamesThroughThePrompt();
    void copyDeleteAndAddGroupActOnTheActivePage();
    void f2RunsEditOnlyWhileItIsEnabled();

    void programEndWaitsForStartedRuns();
    void toolAndHelpCommands();

private:
    // A program directory with an empty "zip.exe" unless told otherwise.
    void start(bool withPackingProgram = true);
    // Only joins the name to the test's folder; the file need not exist. Tests use it both for
    // files they create and for files that must stay absent.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString sample(const QString &name);
    void writeSettings(const QByteArray &text);
    void closeForm();
    // The queue's engine, a child object of the queue: its state set directly.
    TBackupEngine *engine() const { return m_queue->findChild<TBackupEngine *>(); }

    // Declared first, so it would also be destroyed last if cleanup() had not already released it:
    // the other members work with files in this folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TScriptedPrompts> m_prompts;
    std::unique_ptr<TQueueModel> m_queue;
    std::unique_ptr<TfrmMainForm> m_form;
    // Not owned here: the editor is built with the form as its parent and goes with it. After
    // m_form.reset() the pointer is stale until start() sets it again.
    TfrmAddItem *m_editor = nullptr;
};

void TestMainForm::initTestCase()
{
    // Makes dialogs such as the file chooser Qt widgets of this process instead of the platform's
    // own.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestMainForm::init()
{
    // The folder is new for every run of a test function, so a settings file can only be there if
    // the test wrote it or the form saved it.
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here makes Qt Test skip the test function itself, so no test runs without a usable
    // folder.
    QVERIFY(m_dir->isValid());
    m_prompts = std::make_unique<TScriptedPrompts>();
}

void TestMainForm::cleanup()
{
    // The form holds references to the prompts and the queue, so it has to go before both. The
    // folder is removed last, when nothing is left that could write into it. A reset on an empty
    // pointer does nothing, which covers tests that never called start().
    m_form.reset();
    m_queue.reset();
    m_prompts.reset();
    m_dir.reset();
}

// May be called twice in a test to play a second program start, but m_form has to be reset first:
// the queue is replaced here while an old form would still refer to it. A QVERIFY that fails in
// this helper only leaves the helper; the calling test goes on and is reported as failed.
void TestMainForm::start(bool withPackingProgram)
{
    if (withPackingProgram) {
        // Opening for writing creates the file, and its destructor closes it at the end of the
        // block. An empty file is enough for the check at program start; tests that really run a
        // packer use FakeProgramDir instead.
        QFile zip(path(QStringLiteral("zip.exe")));
        QVERIFY(zip.open(QIODevice::WriteOnly));
    }
    m_queue = std::make_unique<TQueueModel>();
    // The queue gets the folder with a trailing slash, the form gets it without one.
    m_queue->setProgramDirectory(m_dir->path() + u'/');
    m_form = std::make_unique<TfrmMainForm>(*m_prompts, *m_queue, m_dir->path());
    m_editor = new TfrmAddItem(*m_prompts, m_form.get());
    // Only the item editor is installed. A test that needs the options or about window calls
    // setWindows() again with its own, as toolAndHelpCommands() does.
    m_form->setWindows(nullptr, m_editor, nullptr, nullptr);
    m_form->show();
    // Without a packing program the window closes again at once.
    if (withPackingProgram)
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// The tests count on the layout this file has: at the top level the group "Home" in row 0 and a
// job in row 1, and inside the group "Docs" in row 0 and "Mail" in row 1.
QString TestMainForm::sample(const QString &name)
{
    const QString file = path(name);
    // QVERIFY cannot be used in a function that returns a value, so a failed write is only logged
    // and shows up later, when the test finds no such file.
    if (!WriteSampleJobFile(file, QStringLiteral("Home"), { QStringLiteral("Docs"), QStringLiteral("Mail") }))
        qWarning("cannot write %s", qPrintable(file));
    return file;
}

// Has to run before start(), which reads the settings. The file is replaced as a whole, and it is
// flushed and closed when the local QFile goes out of scope.
void TestMainForm::writeSettings(const QByteArray &text)
{
    QFile file(path(QStringLiteral("Corvalent.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void TestMainForm::closeForm()
{
    // The close can be refused, for instance when a save question is cancelled, so callers look at
    // isVisible() afterwards. The form object itself stays alive and can still be examined.
    m_form->close();
    QCoreApplication::processEvents();
}

// --- Commands --------------------------------------------------------------------------

void TestMainForm::actionsCarryCaptionHintCategoryAndImage_data()
{
    // What a user meets, by where the command is found in the menus: its caption, hint
    // (tooltip; none means the caption stands in), key and the desktop theme's picture for
    // it.
    QTest::addColumn<QStringList>("menuPath");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<QString>("themeIcon");
    // The path doubles as the name of the data row and is split at "/", so a caption must not
    // contain one. "Processing/Total Backup/Standard Destination" gives three steps: a menu, an
    // item with a submenu and the item in it. Leaving out the keys gives an empty sequence, which
    // is compared as well, so such a command must have no shortcut.
    const auto row = [](const char *path, const char *hint, const char *themeIcon, const char *keys = "") {
        const QStringList menuPath = QString::fromLatin1(path).split(u'/');
        QTest::newRow(path) << menuPath << QString::fromLatin1(hint) << QKeySequence(QString::fromLatin1(keys))
                            << QString::fromLatin1(themeIcon);
    };
    row("File/New", "Create new job file", "document-new", "Ctrl+N");
    row("File/Open", "Open job file", "document-open", "Ctrl+O");
    row("File/Save", "Save job file", "document-save", "Ctrl+S");
    row("File/Save As...", "", "document-save-as");
    row("File/Close", "Close job file", "window-close");
    row("File/Exit", "Close Application", "application-exit", "Ctrl+Q");
    row("Processing/Run Backup", "Buckup checked jobs", "media-playback-start");
    row("Processing/Backup To", "", "media-eject");
    row("Processing/Total Backup", "", "media-tape");
    row("Processing/Total Backup/Standard Destination", "", "document-send");
    row("Processing/Stop Backup", "Stop backuping", "media-playback-stop");
    row("Processing/Pause Backup", "Pause backuping", "media-playback-pause");
    row("Processing/Clear finished rows", "Remove the rows of ended runs from the queue", "edit-clear-all");
    row("Modify/Add Item", "Add backup job", "list-add");
    row("Modify/Copy Item", "Copy selected backup job", "edit-copy");
    row("Modify/Edit Item", "Edit selected backup job", "document-properties");
    row("Modify/Delete Item", "Delete selected backup job", "edit-delete");
    row("Modify/Add Group", "Add group", "folder-new");
    row("Tools/Options...", "Application settings", "preferences-system");
    row("Tools/Donate", "Donate", "emblem-favorite");
    row("Help/Program Using", "", "help-contents", "F1");
    row("Help/Contact", "", "mail-message-new");
    row("Help/About...", "", "help-about");
}

void TestMainForm::actionsCarryCaptionHintCategoryAndImage()
{
    QFETCH(QStringList, menuPath);
    QFETCH(QString, hint);
    QFETCH(QKeySequence, shortcut);
    QFETCH(QString, themeIcon);
    start();
    // Walk the menus by their captions, as a user would.
    QList<QAction *> entries = m_form->menuBar()->actions();
    // Never null after the loop: splitting a path gives at least one part, and a caption that is
    // not found ends the test inside the loop.
    QAction *action = nullptr;
    for (const QString &caption : std::as_const(menuPath)) {
        // The "&" that marks the mnemonic is taken out of a copy before comparing, so the table
        // can hold plain captions.
        const auto found = std::find_if(entries.cbegin(), entries.cend(),
            [&caption](const QAction *entry) { return QString(entry->text()).remove(u'&') == caption; });
        QVERIFY2(found != entries.cend(), qPrintable(caption));
        action = *found;
        // Goes down one level. For "File/New" the list is first the menu titles, then the items of
        // File, and after New it is empty because New has no submenu. A path that leads on past a
        // plain item thus fails at its next caption.
        entries = action->menu() ? action->menu()->actions() : QList<QAction *>();
    }
    // An action without a tooltip of its own gets one from Qt, made from its text without "&" and
    // "...". "About..." then has the tooltip "About", which is why the caption has to start with
    // the tooltip and not equal it.
    const QString caption = menuPath.last();
    // Without a hint the tooltip falls back to the caption (without its "...").
    if (hint.isEmpty())
        QVERIFY(caption.startsWith(action->toolTip()));
    else
        QCOMPARE(action->toolTip(), hint);
    // The hint is set as tooltip only; nothing is offered for a status bar.
    QVERIFY(action->statusTip().isEmpty());
    // The category is the menu the command sits in.
    QCOMPARE(action->property("category").toString(), menuPath.first());
    QCOMPARE(action->shortcut(), shortcut);
    // The theme's picture where the theme can draw it; never blank, at both sizes in use.
    const QIcon themed = QIcon::fromTheme(themeIcon);
    // Whether the theme has the picture depends on the machine running the test, so the name is
    // compared only when the theme can draw it at 32 pixels. The two checks below hold in either
    // case and so cover the fallback picture too.
    if (!themed.isNull() && !themed.pixmap(32, 32).isNull())
        QCOMPARE(action->icon().name(), themeIcon);
    QVERIFY(!action->icon().pixmap(32, 32).isNull());
    QVERIFY(!action->icon().pixmap(16, 16).isNull());
}

void TestMainForm::menusAndToolBarInTheirOrder()
{
    start();
    // Every menu and every item has a mnemonic of its own within its menu.
    const auto mnemonicsOf = [](const QList<QAction *> &entries) {
        // Collects one lower-case letter for each entry that is not a separator, "f" for a text
        // such as "&File". An entry without "&", or with "&" as its last character, gives "?",
        // which the callers then find as an error. Lower case makes "&S" and "&s" count as the
        // same key.
        QString letters;
        for (const QAction *entry : entries) {
            if (entry->isSeparator())
                continue;
            const qsizetype at = entry->text().indexOf(u'&');
            letters += at >= 0 && at + 1 < entry->text().size() ? entry->text().at(at + 1).toLower() : QChar(u'?');
        }
        return letters;
    };
    const QString titles = mnemonicsOf(m_form->menuBar()->actions());
    // The letters stand for File, Processing, Modify, Tools and Help in menu bar order, so this
    // one comparison checks the order, the presence and the uniqueness of the mnemonics.
    QCOMPARE(titles, QStringLiteral("fpmth"));
    for (QAction *menu : m_form->menuBar()->actions()) {
        const QString letters = mnemonicsOf(menu->menu()->actions());
        QVERIFY2(!letters.contains(u'?'), qPrintable(menu->text()));
        // The set drops repeated letters, so the two sizes are equal only if no letter occurs
        // twice in the menu.
        QCOMPARE(QSet<QChar>(letters.cbegin(), letters.cend()).size(), letters.size());
    }
    QStringList menus;
    for (QAction *menu : m_form->menuBar()->actions()) {
        // Each menu becomes one string of the form "File:New,Open,-,Save", with "-" for a
        // separator. Moving, adding or dropping an item or separator therefore changes the text
        // compared below.
        QStringList items;
        for (QAction *item : menu->menu()->actions())
            items.append(item->isSeparator() ? QStringLiteral("-") : item->text().remove(u'&'));
        menus.append(menu->text().remove(u'&') + QLatin1Char(':') + items.join(QLatin1Char(',')));
    }
    QCOMPARE(menus,
        QStringList({
            QStringLiteral("File:New,Open,-,Save,Save As...,-,Close,-,Exit"),
            QStringLiteral("Processing:Run Backup,Backup To,Total Backup,-,Stop Backup,Pause Backup,-,"
                           "Clear finished rows"),
            QStringLiteral("Modify:Add Item,Copy Item,Edit Item,Delete Item,-,Add Group"),
            QStringLiteral("Tools:Options...,Schedule…,Archives…,-,Donate"),
            QStringLiteral("Help:Program Using,-,Contact,About..."),
        }));
    // With no further destinations the submenu ends in a bare separator after the standard entry.
    const QMenu *totalBackup = m_form->actTotalBackup()->menu();
    QCOMPARE(totalBackup->actions().size(), 2);
    QCOMPARE(totalBackup->actions().at(0), m_form->actTotalBackupStandard());
    QVERIFY(totalBackup->actions().at(1)->isSeparator());
    // The placeholder is in the menu from the start but hidden, so the menu holds one action and
    // shows none.
    QCOMPARE(m_form->actBackupTo()->menu()->actions().size(), 1);
    QCOMPARE(m_form->actBackupTo()->menu()->actions().at(0)->text(), QStringLiteral("(Empty)"));
    QVERIFY(!m_form->actBackupTo()->menu()->actions().at(0)->isVisible());

    QStringList buttons;
    for (QAction *entry : m_form->ToolBar1()->actions()) {
        // A separator is drawn by a widget that is not a QToolButton, so the cast gives null and
        // the entry is written as "|". The caption is read from the button's default action,
        // because the entries of the tool bar are actions apart from the commands they stand for.
        auto *button = qobject_cast<QToolButton *>(m_form->ToolBar1()->widgetForAction(entry));
        buttons.append(button ? button->defaultAction()->text().remove(u'&') : QStringLiteral("|"));
    }
    QCOMPARE(buttons.join(QLatin1Char(',')),
        QStringLiteral("Run Backup,Pause Backup,Stop Backup,|,New,Open,Save,Close,|,Add Item,Edit Item,"
                       "Delete Item,Add Group,|,Options...,|,Donate,|,Exit"));
    const auto *runButton = qobject_cast<QToolButton *>(
        m_form->ToolBar1()->widgetForAction(m_form->toolBarEntry(m_form->actRunBackup())));
    QCOMPARE(runButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // In a window of the default width no caption is shortened.
    QCOMPARE(m_form->width(), 850);
    // A button narrower than its size hint would cut its caption. Hidden buttons, such as New and
    // Close, have no meaningful width and are passed over.
    for (QAction *entry : m_form->ToolBar1()->actions()) {
        const auto *button = qobject_cast<QToolButton *>(m_form->ToolBar1()->widgetForAction(entry));
        if (button && button->isVisible())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    }
    QCOMPARE(runButton->iconSize(), QSize(32, 32));
}

// --- Settings --------------------------------------------------------------------------

void TestMainForm::firstStartWithoutSettingsFile()
{
    const QString settings = path(QStringLiteral("Corvalent.ini"));
    start();
    QVERIFY(m_form->pages().isEmpty());
    QVERIFY(m_form->pnlLogo()->isVisible());
    QVERIFY(!m_form->PageControl1()->isVisible());
    for (QAction *action : { m_form->actSave(), m_form->actSaveAs(), m_form->actClose(), m_form->actAddItemToTree(),
             m_form->actEditTreeItem(), m_form->actDeleteItem(), m_form->actCopyTreeItem(), m_form->actAddGroup(),
             m_form->actRunBackup(), m_form->actBackupTo(), m_form->actTotalBackup(), m_form->actStopBackup(),
             m_form->actPauseBackup() })
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QCOMPARE(m_form->JobTree()->height(), 120);
    // Starting alone must not create the settings file; it appears only when the window closes.
    QVERIFY(!QFile::exists(settings));

    closeForm();
    QVERIFY(!m_form->isVisible());
    const IniFile ini = readIni(settings);
    // Without any settings the defaults are written out: console off and three processes at once.
    // The fallback "?" would come back if a key had been left out.
    QCOMPARE(ini.readString(QStringLiteral("General"), QStringLiteral("ShowBackupConsole"), QStringLiteral("?")),
        QStringLiteral("0"));
    QCOMPARE(ini.readString(QStringLiteral("General"), QStringLiteral("CountOfProcessesAtOnce"), QStringLiteral("?")),
        QStringLiteral("3"));
    QCOMPARE(
        ini.readInteger(QStringLiteral("General"), QStringLiteral("JobPanelHeight"), -1), m_form->JobTree()->height());
    // An empty result means the key is there with no value. Had it been missing, the fallback "?"
    // would have been returned.
    QCOMPARE(ini.readString(QStringLiteral("General"), QStringLiteral("ActivePage"), QStringLiteral("?")), QString());
    // With no tab open the section must be left out altogether, not written empty. Its name is
    // compared without regard to letter case, so no other spelling slips through.
    for (qsizetype i = 0; i < ini.sectionCount(); ++i)
        QVERIFY(ini.sectionName(i).compare(u"LastFilesOpened", Qt::CaseInsensitive) != 0);
    QCOMPARE(m_prompts->log, QStringList());
}

void TestMainForm::emptyWindowSaysHowToBegin()
{
    start();
    QWidget *hint = m_form->pnlStartHint();
    QVERIFY(hint->isVisible());
    const auto *text = hint->findChild<QLabel *>(QStringLiteral("lblStartHint"));
    QVERIFY(text && text->text().contains(QStringLiteral("create a job file")));
    // Under the logo, inside the window, above the queue.
    const QRect logo = m_form->pnlLogo()->geometry();
    // QRect::bottom() is the last row inside the rectangle, so this also allows the hint to begin
    // right below the logo.
    QVERIFY(hint->geometry().top() >= logo.bottom());
    QVERIFY(m_form->rect().contains(hint->geometry()));
    // The queue's position is converted to the form's coordinates first, because its own position
    // is relative to its direct parent.
    QVERIFY(hint->geometry().bottom() < m_form->JobTree()->mapTo(m_form.get(), QPoint(0, 0)).y());
    // Its buttons are the File commands.
    auto *newFile = hint->findChild<QPushButton *>(QStringLiteral("btnStartNew"));
    QVERIFY(newFile);
    newFile->click();
    QCOMPARE(m_form->pages().size(), 1);
    QVERIFY(hint->isHidden());
    m_prompts->scriptAnswer(TPrompts::Answer::No);
    m_form->actClose()->trigger();
    QVERIFY(hint->isVisible());
    // The path has to be scripted before the click: the open dialog is answered while click() is
    // still running. That "open file" is logged last shows that the button went through the Open
    // command.
    m_prompts->scriptPath(sample(QStringLiteral("jobs.zal")));
    hint->findChild<QPushButton *>(QStringLiteral("btnStartOpen"))->click();
    QCOMPARE(m_form->pages().size(), 1);
    QCOMPARE(m_prompts->log.last(), QStringLiteral("open file"));
}

void TestMainForm::lastFilesOpenedReadsAsManyKeysAsItHolds()
{
    const QString first = sample(QStringLiteral("first.zal"));
    // This file really exists, so only the gap in the key numbers can keep it closed. The number
    // of keys in the section is the upper limit of the read, not the highest key name.
    const QString third = sample(QStringLiteral("third.zal"));
    writeSettings("[LastFilesOpened]\r\n1=" + first.toUtf8() + "\r\n3=" + third.toUtf8() + "\r\n");
    start();
    // Two keys: "1" and "2" are read, and "2" is missing.
    QCOMPARE(m_form->pages().size(), 1);
    QCOMPARE(m_form->pages().at(0)->FileName(), first);
    QCOMPARE(m_form->PageControl1()->tabText(0), QStringLiteral("first.zal"));
}

void TestMainForm::sameFileListedTwiceOpensOnce()
{
    const QString lower = sample(QStringLiteral("daily.zal"));
    // Another file on this file system, but the same name for the program.
    const QString upper = sample(QStringLiteral("DAILY.zal"));
    const QString missing = path(QStringLiteral("gone.zal"));
    // Of the five entries only the first leads to a tab: the second names no file, the third is
    // empty, the fourth differs only in letter case and the fifth is an exact repeat. None of them
    // may end the list early.
    writeSettings("[LastFilesOpened]\r\n1=" + lower.toUtf8() + "\r\n2=" + missing.toUtf8()
        + "\r\n3=\r\n4=" + upper.toUtf8() + "\r\n5=" + lower.toUtf8() + "\r\n");
    start();
    QCOMPARE(m_form->pages().size(), 1);
    // The spelling that was opened first is kept; the later one does not replace it.
    QCOMPARE(m_form->activePage()->FileName(), lower);
}

void TestMainForm::activePage_data()
{
    QTest::addColumn<QString>("activePage");
    QTest::addColumn<int>("expectedTab");
    QTest::newRow("first") << QStringLiteral("a.zal") << 0;
    QTest::newRow("other letter case") << QStringLiteral("A.ZAL") << 0;
    // Both files open in list order, a as tab 0 and b as tab 1. When the stored name fits no tab,
    // the one opened last stays active, hence 1 here and in the empty row.
    QTest::newRow("not among the opened") << QStringLiteral("other.zal") << 1;
    QTest::newRow("empty") << QString() << 1;
}

void TestMainForm::activePage()
{
    QFETCH(QString, activePage);
    QFETCH(int, expectedTab);
    const QString a = sample(QStringLiteral("a.zal"));
    const QString b = sample(QStringLiteral("b.zal"));
    // The empty row has to stay empty. Putting the folder in front would store a folder name and
    // test a different case.
    const QString named = activePage.isEmpty() ? QString() : m_dir->path() + QLatin1Char('/') + activePage;
    writeSettings("[General]\r\nActivePage=" + named.toUtf8() + "\r\n[LastFilesOpened]\r\n1=" + a.toUtf8()
        + "\r\n2=" + b.toUtf8() + "\r\n");
    start();
    QCOMPARE(m_form->pages().size(), 2);
    QCOMPARE(m_form->PageControl1()->currentIndex(), expectedTab);
}

void TestMainForm::valuesThatAreNotNumbersReadAsDefaults()
{
    // Three kinds of odd value: a number other than 0 or 1 reads as true, and texts that are no
    // numbers fall back to 3 processes and a height of 120.
    writeSettings("[General]\r\nShowBackupConsole=5\r\nCountOfProcessesAtOnce=abc\r\nJobPanelHeight=x\r\n");
    start();
    QVERIFY(m_form->ShowBackupConsole());
    QCOMPARE(m_form->CountOfProcessesAtOnce(), 3);
    QCOMPARE(m_form->JobTree()->height(), 120);
    closeForm();
    const IniFile ini = readIni(path(QStringLiteral("Corvalent.ini")));
    // What is written back is the value as it was understood, so the 5 becomes 1 and "abc" becomes
    // 3.
    QCOMPARE(ini.readString(QStringLiteral("General"), QStringLiteral("ShowBackupConsole"), QStringLiteral("?")),
        QStringLiteral("1"));
    QCOMPARE(ini.readString(QStringLiteral("General"), QStringLiteral("CountOfProcessesAtOnce"), QStringLiteral("?")),
        QStringLiteral("3"));
}

void TestMainForm::settingsWrittenAtClose()
{
    const QString daily = sample(QStringLiteral("daily.zal"));
    const QString photos = sample(QStringLiteral("photos.zal"));
    // These two keys stand at the top of the expected text below in this same order: keys already
    // in the file keep their place and the others are added after them.
    writeSettings("[General]\r\nJobPanelHeight=150\r\nCountOfProcessesAtOnce=7\r\n");
    start();
    QCOMPARE(m_form->JobTree()->height(), 150);
    QCOMPARE(m_form->CountOfProcessesAtOnce(), 7);
    m_form->OpenJobFile(daily);
    // A tab that has no file takes up number 2 in the list, between the two named files, so that
    // an empty entry is written for it.
    m_form->actNew()->trigger();
    m_form->OpenJobFile(photos);
    closeForm();
    QVERIFY(!m_form->isVisible());
    // Compares the whole file, so key order, line ends and the blank line between the sections
    // count too. The first argument is the daily file and the second the photos file. The two
    // literals "1=%" and "1" are joined by the compiler into "1=%1". Both arguments are filled in
    // by one call, so a "%" in a path is not taken for a placeholder.
    QCOMPARE(QString::fromUtf8(readAll(path(QStringLiteral("Corvalent.ini")))),
        QStringLiteral(
            "[General]\r\nJobPanelHeight=150\r\nCountOfProcessesAtOnce=7\r\nActivePage=%2\r\n"
            "ShowBackupConsole=0\r\nTestArchives=0\r\nFormStateStatus=0\r\nFormStateMonitor=0\r\nFormStateTop=100\r\n"
            "FormStateLeft=100\r\nFormStateWidth=850\r\nFormStateHeight=500\r\n\r\n[LastFilesOpened]\r\n1=%"
            "1\r\n2=\r\n3=%2\r\n")
            .arg(daily, photos));

    // The never-saved tab's empty entry is skipped at the next start.
    m_form.reset();
    start();
    // Three entries were stored and two tabs come back. The photos tab is active again because
    // ActivePage named it.
    QCOMPARE(m_form->pages().size(), 2);
    QCOMPARE(m_form->activePage()->FileName(), photos);
}

void TestMainForm::unwritableSettingsAreReportedAndTheProgramStillEnds()
{
    // A folder in the settings file's place cannot be replaced by a file, even by root.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Corvalent.ini")));
    start();
    closeForm();
    QVERIFY(!m_form->isVisible());
    // One entry in all: the start has to pass over the folder without a message, and the close
    // reports the failure once.
    QCOMPARE(m_prompts->log.size(), 1);
    // Only the beginning is compared, as the rest of the message holds the path of the test's
    // folder.
    QVERIFY2(m_prompts->log.at(0).startsWith(QStringLiteral("error: The settings could not be saved to \"")),
        qPrintable(m_prompts->log.at(0)));
}

void TestMainForm::missingPackingProgramEndsThroughTheClosePath()
{
    const QString daily = sample(QStringLiteral("daily.zal"));
    writeSettings("[LastFilesOpened]\r\n1=" + daily.toUtf8() + "\r\n");
    // Without the packing program start() does not wait for the window to be exposed, since it
    // closes by itself and the wait could fail.
    start(false);
    QCOMPARE(m_form->pages().size(), 1);
    // The tab is still there right after the start; the close comes only once events are served,
    // so it has to be waited for.
    QTRY_VERIFY(!m_form->isVisible());
    QCOMPARE(m_prompts->log,
        QStringList({ QStringLiteral("message: Packing engine is not found. Reinstalling the "
                                     "program is required.\r\nProgram halted") }));
    const IniFile ini = readIni(path(QStringLiteral("Corvalent.ini")));
    // The close saves the settings in the usual way, so the list of open files survives the
    // aborted start and is not replaced by an empty one.
    QCOMPARE(ini.readString(QStringLiteral("LastFilesOpened"), QStringLiteral("1"), QStringLiteral("?")), daily);
    QCOMPARE(ini.keyCount(QStringLiteral("LastFilesOpened")), 1);
}

void TestMainForm::missingManualDisablesProgramUsing()
{
    start();
    QVERIFY(!m_form->actProgramUsing()->isEnabled());
    // Opening creates an empty file, which is enough: only its presence decides whether the
    // command is enabled.
    QFile manual(path(QStringLiteral("CorvalentHelp.pdf")));
    QVERIFY(manual.open(QIODevice::WriteOnly));
    m_form->actNew()->trigger();
    // The manual is looked for when the form is built, not at each refresh, so a file that turns
    // up while the program runs leaves the command disabled. The second start below finds it.
    m_form->UpdateCommandStates();
    QVERIFY(!m_form->actProgramUsing()->isEnabled());

    // The old form has to go before start() replaces the queue it refers to.
    m_form.reset();
    start();
    QVERIFY(m_form->actProgramUsing()->isEnabled());
}

void TestMainForm::renderedManualEnablesProgramUsing()
{
    // The manual the build rendered into its program directory, with more than one page.
    const QString manual = QStringLiteral(CORVALENT_PROGRAM_DIR "CorvalentHelp.pdf");
    const QByteArray pdf = readAll(manual);
    // readAll() gives an empty array for a file it cannot open, so a manual that was not built
    // fails here.
    QVERIFY(pdf.startsWith("%PDF-"));
    // The newline in the search text keeps "/Type /Pages", the node that holds the page list, from
    // being counted as a page.
    QVERIFY(pdf.count(QByteArrayView("/Type /Page\n")) > 1);
    QVERIFY(QFile::copy(manual, path(QStringLiteral("CorvalentHelp.pdf"))));
    start();
    QVERIFY(m_form->actProgramUsing()->isEnabled());
    const FakeDesktopOpener desktop;
    m_form->actProgramUsing()->trigger();
    // The opener runs as a process of its own, so its record of the file arrives some time after
    // trigger() has returned.
    QTRY_COMPARE(desktop.opened(), QStringList { path(QStringLiteral("CorvalentHelp.pdf")) });
    // The opener has ended well: nothing to tell.
    QTRY_VERIFY(m_form->findChildren<QProcess *>().isEmpty());
    // Lets a message that is still queued come through, so the empty log means that none was on
    // its way.
    QCoreApplication::processEvents();
    QCOMPARE(m_prompts->log, QStringList());
}

void TestMainForm::manualTheDesktopCannotShowIsNamedInAMessage_data()
{
    // No opener at all (no xdg-utils), or one that finds no program for PDF files.
    QTest::addColumn<bool>("opener");
    QTest::newRow("no opener") << false;
    QTest::newRow("no viewer") << true;
}

void TestMainForm::manualTheDesktopCannotShowIsNamedInAMessage()
{
    QFETCH(bool, opener);
    // Installed, the program folder holds a link to the manual in the documentation folder.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("doc")));
    const QString manual = path(QStringLiteral("doc/CorvalentHelp.pdf"));
    QVERIFY(QFile::copy(QStringLiteral(CORVALENT_PROGRAM_DIR "CorvalentHelp.pdf"), manual));
    // The program finds the link in its own folder, while the message expected below names the
    // file the link points to. This tells a resolved path from an unresolved one.
    QVERIFY(QFile::link(manual, path(QStringLiteral("CorvalentHelp.pdf"))));
    start();
    QVERIFY(m_form->actProgramUsing()->isEnabled());
    // No opener to be found: an empty PATH; else one that ends with 3, as xdg-open does
    // when no program takes the file.
    const QByteArray path = qgetenv("PATH");
    // PATH is set to the test's folder, which holds the manual and the packing program but nothing
    // that could open a file.
    if (!opener)
        qputenv("PATH", QFile::encodeName(m_dir->path()));
    // Held in an optional because constructing the fake puts an opener in place, which must not
    // happen in the row that tests for none.
    std::optional<FakeDesktopOpener> desktop;
    if (opener)
        desktop.emplace(3);
    m_form->actProgramUsing()->trigger();
    // The old PATH comes back before the wait below, so the opener has to be looked up inside
    // trigger(). This also gives the rest of the process its usual environment at once.
    qputenv("PATH", path);
    QTRY_COMPARE(m_prompts->log.size(), 1);
    // The opener is given the name in the program folder; only the message to the user shows the
    // place in the documentation folder.
    if (desktop)
        QCOMPARE(desktop->opened(), QStringList { m_form->HelpFileName() });
    QCOMPARE(m_prompts->log,
        QStringList({ QStringLiteral("error: The manual could not be opened: no program to show PDF files was "
                                     "found.\nIt is the file \"%1\".")
                          .arg(manual) }));
}

void TestMainForm::installedProgramKeepsItsSettingsAndDialogsOutOfItsFolder()
{
    // The test's folder counts as a system prefix: the program folder is an installed one,
    // writable as /usr is for root.
    qputenv("CORVALENT_SYSTEM_PREFIXES", QFile::encodeName(m_dir->path()));
    // Sends the user's settings folder into the temporary folder, so the test cannot touch the
    // real one.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    // A failing check returns from the test at once, so the variables are removed by a guard and
    // not by lines at the end. Left set, they would change the settings path of the tests that
    // follow.
    const auto restore = qScopeGuard([] {
        qunsetenv("CORVALENT_SYSTEM_PREFIXES");
        qunsetenv("XDG_CONFIG_HOME");
    });
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("jobs")) && QDir(m_dir->path()).mkpath(QStringLiteral("other")));
    const QString opened = sample(QStringLiteral("jobs/home.zal"));
    start();
    // With the program folder counted as installed, the settings go to a "Corvalent" folder below
    // the configuration folder of the user.
    QCOMPARE(m_form->SettingsFileName(), path(QStringLiteral("config/Corvalent/Corvalent.ini")));

    // Nothing chosen yet and no tab: the documents folder.
    m_prompts->scriptPath(QString());
    // An empty scripted path stands for a cancelled dialog. The folder the dialog was offered is
    // recorded all the same, which is what is checked here.
    m_form->actOpen()->trigger();
    QCOMPARE(m_prompts->lastChooser.directory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The active tab's folder.
    m_prompts->scriptPath(opened);
    m_form->actOpen()->trigger();
    m_prompts->scriptPath(path(QStringLiteral("other/copy.zal")));
    // Two things follow from this one step: the chooser began in "jobs", the folder of the active
    // tab's file, and the last file chosen is now in "other", which the next check builds on.
    m_form->actSaveAs()->trigger();
    QCOMPARE(m_prompts->lastChooser.directory, path(QStringLiteral("jobs")));
    // A tab without a file: the folder of the last file chosen.
    m_form->actNew()->trigger();
    m_prompts->scriptPath(QString());
    m_form->actOpen()->trigger();
    QCOMPARE(m_prompts->lastChooser.directory, path(QStringLiteral("other")));

    closeForm();
    // The close must create the configuration folder as well, as the test itself made only "jobs"
    // and "other".
    QVERIFY(QFile::exists(path(QStringLiteral("config/Corvalent/Corvalent.ini"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("Corvalent.ini"))));
}

// --- Command states --------------------------------------------------------------------

void TestMainForm::commandStates_data()
{
    // The engine state travels as an int, since a data column needs a type known to Qt's meta-type
    // system, and is cast back in the test.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("withTab");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("focused");
    // Run, Backup To, Total, Stop, Pause
    QTest::addColumn<QList<bool>>("backup");
    // Without a tab all five backup commands are off, whatever the engine does.
    const QList<bool> none { false, false, false, false, false };
    // In the rows with a tab, Run, Backup To and Total go together and are off only while running.
    // Stop is on while running or paused, and Pause only while running.
    QTest::newRow("idle, tab") << int(esIdle) << true << false << false
                               << QList<bool> { true, true, true, false, false };
    QTest::newRow("running, tab, changed")
        << int(esRunning) << true << true << true << QList<bool> { false, false, false, true, true };
    QTest::newRow("paused, tab, focused")
        << int(esPaused) << true << false << true << QList<bool> { true, true, true, true, false };
    QTest::newRow("aborted, tab") << int(esAborted) << true << true << false
                                  << QList<bool> { true, true, true, false, false };
    QTest::newRow("idle, no tab") << int(esIdle) << false << false << false << none;
    QTest::newRow("running, no tab") << int(esRunning) << false << false << false << none;
    QTest::newRow("paused, no tab") << int(esPaused) << false << false << false << none;
    QTest::newRow("aborted, no tab") << int(esAborted) << false << false << false << none;
}

void TestMainForm::commandStates()
{
    QFETCH(int, state);
    QFETCH(bool, withTab);
    QFETCH(bool, changed);
    QFETCH(bool, focused);
    QFETCH(QList<bool>, backup);
    start();
    if (withTab) {
        m_form->OpenJobFile(sample(QStringLiteral("a.zal")));
        TTreeTabSheet *page = m_form->activePage();
        if (changed)
            page->SetChanged(true);
        if (focused)
            page->setFocusedNode(page->document()->index(0, 0));
    } else {
        // Closing the last tab leaves no active tab, whatever the engine does.
        m_form->actNew()->trigger();
        // Opening and closing a tab reaches the state without tabs by way of the close, which is a
        // different route from a fresh start.
        m_form->actClose()->trigger();
    }
    // The state is forced on the engine without any backup, then the refresh is called by hand so
    // that the checks below see the commands for exactly this state.
    engine()->setState(TEngineState(state));
    m_form->UpdateCommandStates();

    QCOMPARE(m_form->actClose()->isEnabled(), withTab);
    QCOMPARE(m_form->actAddGroup()->isEnabled(), withTab);
    QCOMPARE(m_form->actAddItemToTree()->isEnabled(), withTab);
    QCOMPARE(m_form->actSaveAs()->isEnabled(), withTab);
    // Save needs a change, while Save As needs only a tab. The three commands on a node need a
    // focused node instead and do not depend on changes.
    QCOMPARE(m_form->actSave()->isEnabled(), withTab && changed);
    QCOMPARE(m_form->actEditTreeItem()->isEnabled(), withTab && focused);
    QCOMPARE(m_form->actDeleteItem()->isEnabled(), withTab && focused);
    QCOMPARE(m_form->actCopyTreeItem()->isEnabled(), withTab && focused);
    const QList<bool> actual { m_form->actRunBackup()->isEnabled(), m_form->actBackupTo()->isEnabled(),
        m_form->actTotalBackup()->isEnabled(), m_form->actStopBackup()->isEnabled(),
        m_form->actPauseBackup()->isEnabled() };
    QCOMPARE(actual, backup);
    // These commands depend on neither tab nor engine, so they must be enabled in every row.
    for (QAction *untouched : { m_form->actNew(), m_form->actOpen(), m_form->actExit(), m_form->actOptions(),
             m_form->actDonate(), m_form->actContact(), m_form->actAbout(), m_form->actTotalBackupStandard() })
        QVERIFY2(untouched->isEnabled(), qPrintable(untouched->objectName()));
    QCOMPARE(m_form->PageControl1()->isVisible(), withTab);
    QCOMPARE(m_form->pnlLogo()->isVisible(), !withTab);
    // Undoes the forced state, so that cleanup() takes down a queue whose engine is idle.
    engine()->setState(esIdle);
}

void TestMainForm::newAndCloseStayOffTheToolBar()
{
    start();
    m_form->actNew()->trigger();
    for (QAction *hidden : { m_form->actNew(), m_form->actClose() }) {
        // Hiding the command itself would also take it out of the menu. The tool bar therefore has
        // entries of its own, and only those are hidden.
        QVERIFY(!m_form->toolBarEntry(hidden)->isVisible());
        QVERIFY(hidden->isVisible());
    }
    QVERIFY(m_form->toolBarEntry(m_form->actOpen())->isVisible());
    QVERIFY(m_form->ToolBar1()->widgetForAction(m_form->toolBarEntry(m_form->actSave()))->isVisible());
}

// --- Ending the program ----------------------------------------------------------------

void TestMainForm::exitAsksOnlyWhileBackupsGo_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("asks");
    QTest::newRow("idle") << int(esIdle) << false;
    QTest::newRow("running") << int(esRunning) << true;
    QTest::newRow("paused") << int(esPaused) << true;
    QTest::newRow("aborted") << int(esAborted) << false;
}

void TestMainForm::exitAsksOnlyWhileBackupsGo()
{
    QFETCH(int, state);
    QFETCH(bool, asks);
    start();
    // The engine belongs to the queue and not to the form, so the pointer can still be used after
    // the window has closed.
    TBackupEngine *const queueEngine = engine();
    queueEngine->setState(TEngineState(state));
    const QString question = QStringLiteral("question2: Some files are backuping, it is not save to close program "
                                            "now\r\nExit anyway?");
    // While a backup goes, No must keep the window open with one question logged. The second Exit
    // is answered Yes and ends the program, which makes two log entries; in the other states there
    // are none.
    if (asks) {
        m_prompts->scriptAnswer(TPrompts::Answer::No);
        m_form->actExit()->trigger();
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_prompts->log, QStringList({ question }));
        m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    }
    m_form->actExit()->trigger();
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_prompts->log.size(), asks ? 2 : 0);
    QCOMPARE(m_prompts->unexpected, 0);
    queueEngine->setState(esIdle);
}

void TestMainForm::closeCheckStopsAtTheFirstRefusingTab()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("one.zal")));
    m_form->OpenJobFile(sample(QStringLiteral("two.zal")));
    m_form->OpenJobFile(sample(QStringLiteral("three.zal")));
    // The first tab is unchanged and must not be asked about, the second is refused with Cancel,
    // and the third is changed too but must never be reached. So exactly one question is expected.
    m_form->pages().at(1)->SetChanged(true);
    m_form->pages().at(2)->SetChanged(true);
    const QByteArray before = readAll(path(QStringLiteral("two.zal")));

    // The title-bar close asks nothing about running backups, only about the changes.
    engine()->setState(esRunning);
    m_prompts->scriptAnswer(TPrompts::Answer::Cancel);
    closeForm();
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_prompts->log,
        QStringList({ QStringLiteral("question3: File \"%1\" changed, save?").arg(path(QStringLiteral("two.zal"))) }));
    QCOMPARE(m_form->pages().size(), 3);
    QVERIFY(m_form->pages().at(1)->Changed());
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("*two.zal"));
    QCOMPARE(readAll(path(QStringLiteral("two.zal"))), before);
    // A refused close writes no settings; they are saved only when the window really goes.
    QVERIFY(!QFile::exists(path(QStringLiteral("Corvalent.ini"))));
    engine()->setState(esIdle);
}

void TestMainForm::closeCheckAsksInTabOrderAndSavesTheAskedPage()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("one.zal")));
    m_form->OpenJobFile(sample(QStringLiteral("two.zal")));
    TTreeTabSheet *first = m_form->pages().at(0);
    // The group is added through the document, which marks the page as changed, and gives
    // something to look for in the saved file.
    first->document()->AddGroup(QStringLiteral("Added"));
    m_form->pages().at(1)->SetChanged(true);
    // The first tab is asked about while the second is active. The check below then shows that the
    // save goes to the page the question was about, not to the active one.
    QCOMPARE(m_form->activePage(), m_form->pages().at(1));
    // Answers are used in the order they were scripted: Yes belongs to one.zal and No to two.zal.
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_prompts->scriptAnswer(TPrompts::Answer::No);
    closeForm();
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_prompts->log.size(), 2);
    QVERIFY(m_prompts->log.at(0).contains(QStringLiteral("one.zal")));
    QVERIFY(m_prompts->log.at(1).contains(QStringLiteral("two.zal")));
    // A separate document reads the file from disk, so the check does not depend on what the form
    // holds in memory.
    TJobDocument reread;
    QVERIFY(reread.LoadFromFile(path(QStringLiteral("one.zal"))));
    QVERIFY(reread.FindNodeByCaption(QStringLiteral("Added")).isValid());
}

void TestMainForm::queryClosePage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes") << int(TPrompts::Answer::Yes) << true << true;
    QTest::newRow("No") << int(TPrompts::Answer::No) << true << false;
    QTest::newRow("Cancel") << int(TPrompts::Answer::Cancel) << false << false;
}

void TestMainForm::queryClosePage()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    start();
    const QString file = sample(QStringLiteral("jobs.zal"));
    m_form->OpenJobFile(file);
    TTreeTabSheet *page = m_form->activePage();
    page->document()->AddGroup(QStringLiteral("Extra"));
    // A changed layout alone is not worth a write after No or Cancel.
    page->Tree()->header()->resizeSection(0, 222);
    QVERIFY(page->LayoutChanged());
    // Taken after the changes in memory but before the close, so it still has the old content of
    // the file. Any difference later comes from the close.
    const QByteArray before = readAll(file);

    m_prompts->scriptAnswer(TPrompts::Answer(answer));
    m_form->actClose()->trigger();
    QCOMPARE(m_prompts->log, QStringList({ QStringLiteral("question3: File \"%1\" changed, save?").arg(file) }));
    QCOMPARE(m_form->pages().isEmpty(), closes);
    QCOMPARE(readAll(file) != before, written);
    if (written) {
        TJobDocument reread;
        QVERIFY(reread.LoadFromFile(file));
        QVERIFY(reread.FindNodeByCaption(QStringLiteral("Extra")).isValid());
        // Yes writes the new column width along with the new group, in one save.
        QCOMPARE(reread.columnWidth(0), 222);
    }
    // The page may be used only when the tab stayed open; after Yes or No it has been closed and
    // the pointer must be left alone.
    if (!closes) {
        QVERIFY(page->Changed());
        QVERIFY(page->document()->FindNodeByCaption(QStringLiteral("Extra")).isValid());
    }
}

void TestMainForm::neverSavedDocumentWithCancelledSaveDialogStaysOpen()
{
    start();
    m_form->actNew()->trigger();
    m_form->activePage()->document()->AddGroup(QStringLiteral("Unsaved"));
    QCOMPARE(m_form->PageControl1()->tabText(0), QStringLiteral("new"));

    // The two scripted replies belong to two prompts in a row: Yes to the question, then an empty
    // path that cancels the save dialog. A cancelled save has to stop the whole close, or the
    // document would be lost.
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_prompts->scriptPath(QString());
    closeForm();
    QCOMPARE(m_prompts->log,
        QStringList({ QStringLiteral("question3: File \"new\" changed, save?"), QStringLiteral("save file") }));
    QVERIFY(m_form->isVisible());
    QCOMPARE(m_form->pages().size(), 1);
    QVERIFY(m_form->activePage()->Changed());
    QVERIFY(m_form->activePage()->document()->FindNodeByCaption(QStringLiteral("Unsaved")).isValid());
    // That no settings file exists shows that the close was broken off before the settings were
    // saved.
    QVERIFY(!QFile::exists(path(QStringLiteral("Corvalent.ini"))));
}

void TestMainForm::neverSavedDocumentSavedOnYes()
{
    start();
    m_form->actNew()->trigger();
    m_form->activePage()->document()->AddGroup(QStringLiteral("Kept"));
    const QString target = path(QStringLiteral("kept.zal"));
    // Yes leads to the save dialog because the document has no file yet, and the path chosen there
    // is where it is written before the tab goes.
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_prompts->scriptPath(target);
    m_form->actClose()->trigger();
    QVERIFY(m_form->pages().isEmpty());
    TJobDocument reread;
    QVERIFY(reread.LoadFromFile(target));
    QVERIFY(reread.FindNodeByCaption(QStringLiteral("Kept")).isValid());
}

void TestMainForm::unchangedDocumentWithNewLayoutIsWrittenSilently()
{
    start();
    const QString file = sample(QStringLiteral("jobs.zal"));
    m_form->OpenJobFile(file);
    TTreeTabSheet *page = m_form->activePage();
    QVERIFY(!page->LayoutChanged());
    page->Tree()->header()->resizeSection(2, 171);
    QVERIFY(page->LayoutChanged());
    // A new column width counts as a layout change only. It marks no change of the document, so
    // the close asks nothing, yet the width is still written to the file.
    QVERIFY(!page->Changed());
    m_form->actClose()->trigger();
    QVERIFY(m_form->pages().isEmpty());
    QCOMPARE(m_prompts->log, QStringList());
    TJobDocument reread;
    QVERIFY(reread.LoadFromFile(file));
    QCOMPARE(reread.columnWidth(2), 171);
}

void TestMainForm::failedSaveKeepsTheTab()
{
    start();
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    const QString file = sample(QStringLiteral("sub/jobs.zal"));
    m_form->OpenJobFile(file);
    m_form->activePage()->document()->AddGroup(QStringLiteral("Unsaved"));
    // The file's folder is gone: the write fails.
    QVERIFY(QDir(path(QStringLiteral("sub"))).removeRecursively());
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_form->actClose()->trigger();
    // The first entry is the question, the second the error from the failed write.
    QCOMPARE(m_prompts->log.size(), 2);
    QVERIFY2(m_prompts->log.at(1).startsWith(QStringLiteral("error: ")), qPrintable(m_prompts->log.at(1)));
    // Yes alone does not close the tab: the save has to succeed. Otherwise the only copy of the
    // changes would be gone.
    QCOMPARE(m_form->pages().size(), 1);
    QVERIFY(m_form->activePage()->Changed());
}

void TestMainForm::logoStaysCentred_data()
{
    QTest::addColumn<QSize>("size");
    // A default QSize is invalid, which the test takes as leaving the window at its start size.
    QTest::newRow("start") << QSize();
    QTest::newRow("larger") << QSize(1201, 901);
    QTest::newRow("smaller") << QSize(603, 455);
}

void TestMainForm::logoStaysCentred()
{
    QFETCH(QSize, size);
    start();
    if (size.isValid()) {
        m_form->resize(size);
        // The window system may apply the new size later, so the test waits until it has arrived
        // before it measures.
        QTRY_COMPARE(m_form->size(), size);
    }
    const int height = m_form->height();
    const int width = m_form->width();
    const int queue = m_form->JobTree()->height();
    QCOMPARE(m_form->pnlLogo()->size(), QSize(330, 90));
    // The logo is centred in the space above the queue, then moved 2 to the left and 20 up. With a
    // window of 850 by 500 and a queue of 120 this gives x = 425 - 165 - 2 = 258 and y = 190 - 45
    // - 20 = 125. The divisions drop fractions, so the odd sizes in the table check the rounding:
    // a width of 1201 gives 600 - 165 - 2 = 433.
    QCOMPARE(m_form->pnlLogo()->pos(), QPoint(width / 2 - 330 / 2 - 2, (height - queue) / 2 - 90 / 2 - 20));
    QVERIFY(m_form->pnlLogo()->isVisible());
}

// --- File commands ---------------------------------------------------------------------

void TestMainForm::newOpenSaveAndSaveAs()
{
    start();
    m_form->actNew()->trigger();
    m_form->actNew()->trigger();
    QCOMPARE(m_form->pages().size(), 2);
    QCOMPARE(m_form->PageControl1()->tabText(0), QStringLiteral("new"));
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("new"));
    QVERIFY(m_form->pages().at(1)->FileName().isEmpty());

    // A new document never shows "*".
    TTreeTabSheet *page = m_form->activePage();
    page->document()->AddGroup(QStringLiteral("G"));
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("new"));
    QVERIFY(m_form->actSave()->isEnabled());

    // Save without a name asks for one; a cancelled dialog keeps everything.
    m_prompts->scriptPath(QString());
    m_form->actSave()->trigger();
    QCOMPARE(m_prompts->log.last(), QStringLiteral("save file"));
    // With no file in the tab and none chosen before, the dialog begins in the program folder,
    // which here is the test's own writable one.
    QCOMPARE(m_prompts->lastChooser.directory, m_form->ProgramDir());
    QCOMPARE(m_prompts->lastChooser.nameFilters,
        QStringList({ QStringLiteral("Zalohy (*.zal)"), QStringLiteral("Vsetky subory (*.*)") }));
    QCOMPARE(m_prompts->lastChooser.defaultSuffix, QStringLiteral("zal"));
    QVERIFY(page->Changed());
    QVERIFY(page->FileName().isEmpty());

    const QString target = path(QStringLiteral("saved.zal"));
    m_prompts->scriptPath(target);
    // Save As takes over the name, clears the change mark and with it disables Save. The title
    // loses "new" in the same step.
    m_form->actSaveAs()->trigger();
    QCOMPARE(page->FileName(), target);
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("saved.zal"));
    QVERIFY(!page->Changed());
    QVERIFY(!m_form->actSave()->isEnabled());

    // Named: "*" while changed, Save writes without a dialog.
    page->document()->AddGroup(QStringLiteral("H"));
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("*saved.zal"));
    // The log length before Save is kept, because any dialog or question would add an entry. An
    // unchanged length proves that the named file was written without asking.
    const int asked = int(m_prompts->log.size());
    m_form->actSave()->trigger();
    QCOMPARE(m_prompts->log.size(), asked);
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("saved.zal"));
    TJobDocument reread;
    QVERIFY(reread.LoadFromFile(target));
    QVERIFY(reread.FindNodeByCaption(QStringLiteral("H")).isValid());

    // Open: a cancelled dialog changes nothing; a chosen file becomes the active tab.
    m_prompts->scriptPath(QString());
    // An empty path is a cancelled dialog: the count stays at two and no empty tab is added.
    m_form->actOpen()->trigger();
    QCOMPARE(m_form->pages().size(), 2);
    const QString other = sample(QStringLiteral("other.zal"));
    m_prompts->scriptPath(other);
    m_form->actOpen()->trigger();
    QCOMPARE(m_form->pages().size(), 3);
    QCOMPARE(m_form->activePage()->FileName(), other);
    QCOMPARE(m_prompts->unexpected, 0);
}

void TestMainForm::openActivatesAFileThatIsAlreadyOpen()
{
    start();
    const QString a = sample(QStringLiteral("a.zal"));
    m_form->OpenJobFile(a);
    m_form->OpenJobFile(sample(QStringLiteral("b.zal")));
    m_prompts->scriptPath(a);
    m_form->actOpen()->trigger();
    QCOMPARE(m_form->pages().size(), 2);
    // The second file was active before, so index 0 shows that choosing an open file switches to
    // its tab and does not load it again.
    QCOMPARE(m_form->PageControl1()->currentIndex(), 0);
}

void TestMainForm::droppedFilesOpenInDropOrder()
{
    start();
    const QString first = sample(QStringLiteral("first.zal"));
    QFile notAJobFile(path(QStringLiteral("notes.txt")));
    QVERIFY(notAJobFile.open(QIODevice::WriteOnly));
    notAJobFile.write("just some text\n");
    // Closed by hand so that the text is on disk before the form reads the file; the destructor
    // would run only at the end of the test.
    notAJobFile.close();
    const QString third = sample(QStringLiteral("third.zal"));
    // Five names give three tabs: first, notes and third. The missing file is passed over without
    // a message, and the repeated name opens nothing new.
    m_form->FormDropFiles({ first, path(QStringLiteral("missing.zal")), notAJobFile.fileName(), third, first });
    QCOMPARE(m_form->pages().size(), 3);
    QCOMPARE(m_form->PageControl1()->tabText(1), QStringLiteral("notes.txt"));
    // A file that is no job file still gets a tab under its own name, with an empty document.
    QCOMPARE(m_form->pages().at(1)->document()->rowCount(), 0);
    // The already open first file was dropped last, so its tab is active.
    QCOMPARE(m_form->PageControl1()->currentIndex(), 0);
    QCOMPARE(m_prompts->log, QStringList());
}

void TestMainForm::filesOnTheCommandLineOpenAsTabs()
{
    // The session's file comes back first; the files given follow, the last one active.
    const QString previous = sample(QStringLiteral("previous.zal"));
    writeSettings(QStringLiteral("[LastFilesOpened]\r\n1=%1\r\n").arg(previous).toUtf8());
    const QString daily = sample(QStringLiteral("daily.zal"));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sub")));
    const QString photos = sample(QStringLiteral("sub/photos.zal"));
    const QString before = QDir::currentPath();
    // Relative names have to be resolved against the folder the program was called from. Parsing
    // in "sub" checks this: "../sub/./photos.zal" has to come out as the plain path of photos.zal
    // in "sub".
    QVERIFY(QDir::setCurrent(path(QStringLiteral("sub"))));
    const DesktopCommandLine line = DesktopCommandLine::parse(
        { QStringLiteral("corvalent"), daily, QStringLiteral("../sub/./photos.zal"), QStringLiteral("gone.zal") });
    // Going back before the files are opened shows that the parsed names no longer depend on the
    // current folder. It also keeps the process from standing in a folder that is removed later.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(line.outcome, DesktopCommandLine::Outcome::Run);
    // A name without a file stays in the parsed list. It is dropped only when the files are
    // opened, which is why three tabs and not four are expected below.
    QCOMPARE(line.files, QStringList({ daily, photos, path(QStringLiteral("sub/gone.zal")) }));
    QVERIFY(!line.answer().has_value());

    start();
    m_form->FormDropFiles(line.files);
    QCOMPARE(m_form->pages().size(), 3);
    QCOMPARE(m_form->pages().at(0)->FileName(), previous);
    QCOMPARE(m_form->pages().at(1)->FileName(), daily);
    QCOMPARE(m_form->pages().at(2)->FileName(), photos);
    QCOMPARE(m_form->activePage(), m_form->pages().at(2));
    QCOMPARE(m_prompts->log, QStringList());
}

void TestMainForm::filesOfAnotherStartOpenAndBringTheWindowForward()
{
    start();
    const QString daily = sample(QStringLiteral("daily.zal"));
    const QString photos = sample(QStringLiteral("photos.zal"));
    m_form->OpenJobFile(daily);
    m_form->showMinimized();
    QTRY_VERIFY(m_form->isMinimized());
    // The file that is not open yet comes first and the open one last. So the active tab can be
    // told from the tab added last: photos becomes tab 1, but tab 0 has to be active.
    m_form->openFilesOfAnotherStart({ photos, daily });
    QCOMPARE(m_form->pages().size(), 2);
    QCOMPARE(m_form->pages().at(1)->FileName(), photos);
    // The file open already is made the active tab, as a drop would.
    QCOMPARE(m_form->activePage(), m_form->pages().at(0));
    QVERIFY(!m_form->isMinimized());
    QVERIFY(m_form->isVisible());
    // Activation is granted by the window system and may take a moment, so it is waited for,
    // unlike the window state above.
    QTRY_VERIFY(m_form->isActiveWindow());
    QVERIFY(m_form->actRunBackup()->isEnabled());
}

void TestMainForm::commandLineHelpVersionAndErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    // The outcome is a scoped enumeration, which does not turn into an int by itself.
    const auto outcome = [](DesktopCommandLine::Outcome value) { return int(value); };
    // A file is named along with the option to check that asking for help wins: the test expects
    // no files in the result for every row.
    QTest::newRow("--help") << QStringList { QStringLiteral("--help"), QStringLiteral("a.zal") }
                            << outcome(DesktopCommandLine::Outcome::Help) << QStringLiteral("--version");
    QTest::newRow("-h") << QStringList { QStringLiteral("-h") } << outcome(DesktopCommandLine::Outcome::Help)
                        << QStringLiteral("[FILE...]");
    QTest::newRow("--version") << QStringList { QStringLiteral("--version") }
                               << outcome(DesktopCommandLine::Outcome::Version)
                               << QStringLiteral("corvalent " CORVALENT_VERSION "\n");
    QTest::newRow("unknown option") << QStringList { QStringLiteral("--bogus") }
                                    << outcome(DesktopCommandLine::Outcome::Error)
                                    << QStringLiteral("Unknown option 'bogus'.");
}

void TestMainForm::commandLineHelpVersionAndErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    const DesktopCommandLine line = DesktopCommandLine::parse(QStringList { QStringLiteral("corvalent") } + arguments);
    QCOMPARE(int(line.outcome), outcome);
    // Only a part of the text is looked for, so the help text may be reworded as long as these
    // pieces stay.
    QVERIFY2(line.text.contains(text), qPrintable(line.text));
    QVERIFY(line.files.isEmpty());
}

void TestMainForm::dropEventOnTheWindowOpensTheFiles()
{
    start();
    const QString a = sample(QStringLiteral("a.zal"));
    const QString b = sample(QStringLiteral("b.zal"));
    // Lives on the stack and is passed by pointer, so the drop has to be finished when SendDrop()
    // returns.
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(a), QUrl::fromLocalFile(b) });
    QVERIFY(SendDrop(m_form.get(), m_form->centralWidget()->geometry().center(), &mime, Qt::CopyAction));
    QCOMPARE(m_form->pages().size(), 2);
    QCOMPARE(m_form->activePage()->FileName(), b);
}

// --- Modify commands -------------------------------------------------------------------

void TestMainForm::addItemGoesIntoTheFocusedGroup()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TTreeTabSheet *page = m_form->activePage();
    TJobDocument *document = page->document();
    const QModelIndex group = document->index(0, 0);
    // Collapsed on purpose, so that the check for an expanded group further down can only pass if
    // adding the item opened it.
    page->Tree()->collapse(group);
    // The focus is on the job "Mail" and not on the group. The new item must still go into the
    // group that "Mail" is in.
    page->setFocusedNode(document->index(1, 0, group));
    // Leftovers of an earlier showing are cleared before the editor appears.
    m_editor->setCaption(QStringLiteral("old"));
    m_editor->setItemsForBackup({ QStringLiteral("old item") });

    int shown = 0;
    // Registered before the command is triggered, because trigger() returns only when the editor
    // has closed. The function fills in the editor while it is open, and the counter shows that it
    // ran once.
    WhenShown(
        m_editor,
        [](QDialog *dialog) {
            auto *editor = static_cast<TfrmAddItem *>(dialog);
            QVERIFY(editor->caption().isEmpty());
            QCOMPARE(editor->lbxItemsForBackup()->count(), 0);
            QVERIFY(editor->destination().isEmpty());
            QVERIFY(editor->exclude().isEmpty());
            editor->edtCaption()->setText(QStringLiteral("docs"));
            editor->setItemsForBackup({ QStringLiteral("\"/a b\""), QStringLiteral("\"/c\"") });
            editor->edtDestinationFile()->setText(QStringLiteral("/backup"));
            editor->edtExclude()->setText(QStringLiteral("*.tmp"));
            editor->btnOk()->click();
        },
        &shown);
    // The editor tells before "Ok" that the caption is taken.
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_form->actAddItemToTree()->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(m_prompts->log,
        QStringList {
            QStringLiteral("question2: Caption changed to docs1: docs exists\n\nSave the job all the same?") });
    // The group had "Docs" and "Mail", so the new job is the third child and stands at the end, in
    // row 2.
    QCOMPARE(document->rowCount(group), 3);
    const QModelIndex added = document->index(2, 0, group);
    const std::optional<TJobNodeData> record = document->nodeData(added);
    // "Docs" is taken, whatever the letter case.
    QCOMPARE(record->Caption, QStringLiteral("docs1"));
    QCOMPARE(record->NodeType, std::uint8_t(ntJob));
    // Each item keeps its quotes and is followed by "|", the last one included, so two items give
    // two bars. The quotes keep "/a b" together as one item.
    QCOMPARE(record->ItemsToPack, QStringLiteral("\"/a b\"|\"/c\"|"));
    QCOMPARE(record->DestinationDirectory, QStringLiteral("/backup"));
    QCOMPARE(record->ExcludeFileList, QStringLiteral("*.tmp"));
    QVERIFY(document->isChecked(added));
    QVERIFY(page->Tree()->isExpanded(group));
    // Adding a job leaves the focus where it was.
    QVERIFY(page->focusedNode() != added);
    QCOMPARE(m_form->PageControl1()->tabText(0), QStringLiteral("*jobs.zal"));
}

void TestMainForm::addItemWithoutFocusGoesToTheTopLevel()
{
    start();
    m_form->actNew()->trigger();
    TJobDocument *document = m_form->activePage()->document();
    document->AddGroup(QStringLiteral("G"));
    WhenShown(m_editor, [](QDialog *dialog) {
        static_cast<TfrmAddItem *>(dialog)->setCaption(QStringLiteral("Top"));
        static_cast<TfrmAddItem *>(dialog)->btnOk()->click();
    });
    // Saved all the same, without sources or destination.
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_form->actAddItemToTree()->trigger();
    QVERIFY(m_prompts->allAnswersUsed());
    QCOMPARE(document->rowCount(), 2);
    // The group took row 0, so row 1 at the top level is the new job. Had it gone into the group,
    // the count above would be 1.
    QCOMPARE(document->nodeData(document->index(1, 0))->Caption, QStringLiteral("Top"));
    QCOMPARE(document->nodeData(document->index(1, 0))->ItemsToPack, QString());
}

void TestMainForm::addItemCancelledChangesNothing()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TJobDocument *document = m_form->activePage()->document();
    // Counts the nodes of the whole tree, so a job added at any depth would be noticed and not
    // only one at the top level.
    const int before = int(document->preOrder().size());
    WhenShown(m_editor, [](QDialog *dialog) {
        static_cast<TfrmAddItem *>(dialog)->setCaption(QStringLiteral("Never"));
        // Escape takes the dialog's own way of rejecting, without the Cancel button.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_form->actAddItemToTree()->trigger();
    QCOMPARE(int(document->preOrder().size()), before);
    QVERIFY(!document->Changed());
}

void TestMainForm::editItemKeepsItsCaption()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TTreeTabSheet *page = m_form->activePage();
    TJobDocument *document = page->document();
    const QModelIndex job = document->index(0, 0, document->index(0, 0));
    page->setFocusedNode(job);
    WhenShown(m_editor, [](QDialog *dialog) {
        auto *editor = static_cast<TfrmAddItem *>(dialog);
        QCOMPARE(editor->caption(), QStringLiteral("Docs"));
        QCOMPARE(editor->itemsForBackup(),
            QStringList({ QStringLiteral("\"/home/user/Docs\""), QStringLiteral("\"/home/user/Docs archive\"") }));
        QCOMPARE(editor->destination(), QStringLiteral("/media/backup/Docs"));
        QCOMPARE(editor->exclude(), QStringLiteral("*.tmp *.bak"));
        editor->lbxItemsForBackup()->setCurrentRow(0);
        // Removes the first of the two items. The record checked below must then hold only the
        // "Docs archive" path.
        editor->btnRemoveItem()->click();
        editor->edtExclude()->setText(QStringLiteral("*.log"));
        editor->btnOk()->click();
    });
    m_form->actEditTreeItem()->trigger();
    const std::optional<TJobNodeData> record = document->nodeData(job);
    // The job's own caption must not count as taken. Otherwise every edit would turn "Docs" into
    // "Docs1".
    QCOMPARE(record->Caption, QStringLiteral("Docs"));
    QCOMPARE(record->ItemsToPack, QStringLiteral("\"/home/user/Docs archive\"|"));
    QCOMPARE(record->ExcludeFileList, QStringLiteral("*.log"));
    QVERIFY(document->isChecked(job));
    QVERIFY(page->Changed());
}

void TestMainForm::editItemCancelledLeavesTheJob()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TTreeTabSheet *page = m_form->activePage();
    TJobDocument *document = page->document();
    const QModelIndex job = document->index(1, 0);
    page->setFocusedNode(job);
    // A copy of the record and not a view of the node, so it keeps the old values whatever the
    // editor does.
    const TJobNodeData before = *document->nodeData(job);
    WhenShown(m_editor, [](QDialog *dialog) {
        auto *editor = static_cast<TfrmAddItem *>(dialog);
        editor->setCaption(QStringLiteral("Changed"));
        // Empties the list as well as changing the caption, so a Cancel that wrote back any part
        // of the editor would show.
        editor->setItemsForBackup({});
        editor->btnCancel()->click();
    });
    m_form->actEditTreeItem()->trigger();
    const std::optional<TJobNodeData> after = document->nodeData(job);
    QCOMPARE(after->Caption, before.Caption);
    QCOMPARE(after->ItemsToPack, before.ItemsToPack);
    QVERIFY(!page->Changed());
}

void TestMainForm::editItemOnAGroupRenamesThroughThePrompt()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TTreeTabSheet *page = m_form->activePage();
    TJobDocument *document = page->document();
    const QModelIndex group = document->index(0, 0);
    page->setFocusedNode(group);
    int shown = 0;
    // A net for the wrong path: if the job editor did open for a group, it would be closed at once
    // instead of blocking the test, and the counter would tell.
    WhenShown(
        m_editor, [](QDialog *dialog) { dialog->reject(); }, &shown);

    // The colon is not kept in a group name: "Work: old" is stored as "Work_ old".
    m_prompts->scriptText(QStringLiteral("Work: old"));
    m_form->actEditTreeItem()->trigger();
    // The log entry joins title, label and the text offered, so it also shows that the prompt
    // began with the current name.
    QCOMPARE(m_prompts->log, QStringList({ QStringLiteral("prompt: Add group/Group Name/Home") }));
    QCOMPARE(document->nodeData(group)->Caption, QStringLiteral("Work_ old"));
    QVERIFY(page->Changed());

    // Only the letter case differs: the old name stays.
    m_prompts->scriptText(QStringLiteral("WORK_ OLD"));
    m_form->actEditTreeItem()->trigger();
    QCOMPARE(document->nodeData(group)->Caption, QStringLiteral("Work_ old"));
    m_prompts->scriptTextCancel();
    m_form->actEditTreeItem()->trigger();
    QCOMPARE(document->nodeData(group)->Caption, QStringLiteral("Work_ old"));
    // A modal showing would have been handled before trigger() returned; a plain show
    // would leave the editor visible.
    QCOMPARE(shown, 0);
    QVERIFY(!m_editor->isVisible());
}

void TestMainForm::copyDeleteAndAddGroupActOnTheActivePage()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TTreeTabSheet *page = m_form->activePage();
    TJobDocument *document = page->document();
    const QModelIndex group = document->index(0, 0);
    page->setFocusedNode(document->index(1, 0, group));
    m_form->actCopyTreeItem()->trigger();
    QCOMPARE(document->rowCount(group), 3);
    // The copy takes the focus and gets a free caption, "Mail1" beside "Mail". Unlike a newly
    // added job it starts unchecked.
    QCOMPARE(document->nodeData(page->focusedNode())->Caption, QStringLiteral("Mail1"));
    QVERIFY(!document->isChecked(page->focusedNode()));
    QCOMPARE(page->DetailList()->count(), 2);

    page->setFocusedNode(group);
    // No has to leave both the group and the focus alone, so that the same command can be
    // triggered again and answered with Yes.
    m_prompts->scriptAnswer(TPrompts::Answer::No);
    m_form->actDeleteItem()->trigger();
    QCOMPARE(document->rowCount(), 2);
    QVERIFY(m_form->actDeleteItem()->isEnabled());
    m_prompts->scriptAnswer(TPrompts::Answer::Yes);
    m_form->actDeleteItem()->trigger();
    QCOMPARE(document->rowCount(), 1);
    // For a group the question warns about the items inside, as they are deleted with it.
    QCOMPARE(m_prompts->log.last(),
        QStringLiteral("question2: Do you want to delete Group: Home? (All items in group will be deleted!)"));
    // No neighbour takes over the focus, and the node commands follow.
    QVERIFY(!page->focusedNode().isValid());
    for (QAction *action : { m_form->actEditTreeItem(), m_form->actCopyTreeItem(), m_form->actDeleteItem() })
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    // With no focused node the detail list has nothing to show and must not keep the lines of the
    // deleted one.
    QCOMPARE(page->DetailList()->count(), 0);

    m_prompts->scriptText(QStringLiteral("New group"));
    m_form->actAddGroup()->trigger();
    // The job that was in row 1 has moved up to row 0, so the new group is appended in row 1.
    QCOMPARE(document->nodeData(document->index(1, 0))->Caption, QStringLiteral("New group"));
    QCOMPARE(m_prompts->log.last(), QStringLiteral("prompt: Add group/Group Name/"));
}

void TestMainForm::f2RunsEditOnlyWhileItIsEnabled()
{
    start();
    m_form->OpenJobFile(sample(QStringLiteral("jobs.zal")));
    TTreeTabSheet *page = m_form->activePage();
    // Key events are sent to the tree below. Edit Item itself has no shortcut according to the
    // command table, so F2 is tried where the user would press it.
    page->Tree()->setFocus();
    // Nothing focused: Edit Item is disabled and F2 does nothing.
    page->setFocusedNode({});
    QVERIFY(!m_form->actEditTreeItem()->isEnabled());
    QTest::keyClick(page->Tree(), Qt::Key_F2);
    QCOMPARE(m_prompts->log, QStringList());

    page->setFocusedNode(page->document()->index(0, 0));
    QVERIFY(m_form->actEditTreeItem()->isEnabled());
    // The prompt is cancelled because only its appearance matters: the log entry proves that F2
    // reached the Edit command.
    m_prompts->scriptTextCancel();
    QTest::keyClick(page->Tree(), Qt::Key_F2);
    QCOMPARE(m_prompts->log, QStringList({ QStringLiteral("prompt: Add group/Group Name/Home") }));
}

// --- Program end while runs go ----------------------------------------------------------

void TestMainForm::programEndWaitsForStartedRuns()
{
    // This test has a program folder, queue and form of its own instead of start(), as it needs a
    // packer that really runs and a queue that outlives the form.
    FakeProgramDir programDir;
    QTemporaryDir work;
    const QString running = work.filePath(QStringLiteral("running"));
    QVERIFY(QDir().mkpath(running));
    // Holds the fake packer back until open() is called, so the run is sure to be going while the
    // window closes, however fast the machine is.
    const PackerGate gate(work.path());
    TQueueModel queue;
    queue.setProgramDirectory(programDir.path());
    // Watches the signal from before the close, so an early end of the queue would be counted and
    // caught by the zero check below.
    QSignalSpy shutdownComplete(&queue, &TQueueModel::shutdownComplete);
    auto form = std::make_unique<TfrmMainForm>(*m_prompts, queue, programDir.path());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->actNew()->trigger();
    TJobDocument *document = form->activePage()->document();
    // The fake packer takes its directives from the patterns; the item must exist.
    const QModelIndex job = document->AddJob({},
        jobRecord(QStringLiteral("Slow"), work.path(), QStringLiteral("\"%1\"|").arg(running),
            QStringLiteral("running=%1 %2").arg(running, gate.directive())));
    QVERIFY(!queue.AddJob(document, job, QString()).isEmpty());
    // The packer is a separate process and needs time to start, so the test waits until one is
    // seen running.
    QTRY_COMPARE(runningNow(running), 1);
    QCOMPARE(queue.State(), esRunning);

    // The title-bar close asks only about the unsaved document, not about the run.
    m_prompts->scriptAnswer(TPrompts::Answer::No);
    form->close();
    QVERIFY(!form->isVisible());
    QCOMPARE(m_prompts->log.size(), 1);
    // Destroys the window and with it the document the job came from, while the packer is still at
    // work. Only the queue remains to see the run through.
    form.reset();
    // The run goes on to its end while events are served; then the program may end.
    QCOMPARE(shutdownComplete.count(), 0);
    gate.open();
    // Serves events for up to 20 seconds until the signal arrives. The gate is opened just before,
    // as the signal could not come while the packer is held.
    QVERIFY(shutdownComplete.wait(20000));
    QCOMPARE(runningNow(running), 0);
    // Its report reached nobody: the row is as the start left it.
    QCOMPARE(queue.nodeData(0)->Status, QStringLiteral("processing..."));
}

void TestMainForm::toolAndHelpCommands()
{
    // Takes over https addresses before any command runs, so that Donate is recorded here and no
    // browser opens.
    UrlRecorder recorder({ QStringLiteral("https") });
    start();
    auto *options = new TfrmOptions(m_form.get());
    auto *about = new TfrmAbout(m_form.get());
    // Puts in the two windows that start() had left out; the editor from start() is passed on
    // again.
    m_form->setWindows(options, m_editor, about, nullptr);

    // Options: shows the current values; Cancel keeps them, Ok takes the new ones.
    QStringList shown;
    // Notes the values offered before changing them to on and 9, then leaves by the button asked
    // for. Both showings must offer "0/3": a second one with "1/9" would mean that the cancelled
    // input had stayed in the window.
    auto change = [&shown](QDialog *dialog, bool accept) {
        auto *window = static_cast<TfrmOptions *>(dialog);
        shown.append(QStringLiteral("%1/%2").arg(window->showBackupConsole()).arg(window->countOfProcessesAtOnce()));
        window->cbxShowBackupConsole()->setChecked(true);
        window->spnRunnigThreadsAtOnce()->setValue(9);
        (accept ? window->btnOk() : window->btnCancel())->click();
    };
    WhenShown(options, [&change](QDialog *dialog) { change(dialog, false); });
    m_form->actOptions()->trigger();
    QVERIFY(!m_form->ShowBackupConsole());
    QCOMPARE(m_form->CountOfProcessesAtOnce(), 3);
    WhenShown(options, [&change](QDialog *dialog) { change(dialog, true); });
    m_form->actOptions()->trigger();
    QVERIFY(m_form->ShowBackupConsole());
    QCOMPARE(m_form->CountOfProcessesAtOnce(), 9);
    QCOMPARE(shown, QStringList({ QStringLiteral("0/3"), QStringLiteral("0/3") }));

    int aboutShown = 0;
    WhenShown(
        about, [](QDialog *dialog) { dialog->reject(); }, &aboutShown);
    m_form->actAbout()->trigger();
    QCOMPARE(aboutShown, 1);

    // Program Using is disabled without a manual, but a manual removed later is still asked for.
    const FakeDesktopOpener desktop;
    m_form->actDonate()->trigger();
    // Enabled by hand because the test's folder has no manual and the start had disabled the
    // command.
    m_form->actProgramUsing()->setEnabled(true);
    m_form->actProgramUsing()->trigger();
    // One address only: the manual goes to the desktop's opener as a file and not through the
    // address recorder.
    QCOMPARE(recorder.opened.size(), 1);
    QCOMPARE(recorder.opened.at(0).scheme(), QStringLiteral("https"));
    QTRY_COMPARE(desktop.opened(), QStringList { m_form->HelpFileName() });
}

// Creates the application object and runs the private slots as tests. The class is declared in a
// source file and uses Q_OBJECT, so its generated meta-object code has to be included after it.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
