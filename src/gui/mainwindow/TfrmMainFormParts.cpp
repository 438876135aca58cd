// SPDX-License-Identifier: GPL-3.0-or-later
// Building the main window: its command table (caption, hint, category and image of every
// action), the menus and the toolbar that point to the actions, and the client area. The
// window's behaviour is in TfrmMainForm.cpp.
#include "TfrmMainForm.h"

#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TOutputDock.h"
#include "gui/queue/TSkippedJobsNotice.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Fills the action members that the rest of the window is built from, so it has to run before the
// other parts. createMenus and createToolBar place these same QAction objects, createClientArea
// puts two of them in the queue's popup menu, and createStartHint, which it calls last, borrows
// the icons of New and Open. Text, icon and enabled state live in the shared action, and its
// triggered signal is connected here once for all those places. Meant to run once per window,
// since a second call would connect the slots again.
void TfrmMainForm::createActions()
{
    struct Command
    {
        // A pointer to member, not to an action, because the table is static and shared by all
        // windows; the loop resolves it against this.
        QAction *TfrmMainForm::*member;
        const char *name;
        // With its mnemonic ("&").
        const char *caption;
        // The usual keys of the desktop; "" for none.
        const char *keys;
        // With "" the tooltip is cleared, and Qt then falls back to the caption without its
        // mnemonic.
        const char *hint;
        // Not marked for translation: it is stored as a property in English whatever the language.
        const char *category;
        const char *themeIcon;
        TCommandPicture picture;
    };
    // Backup To and Total Backup are the actions of their submenus.
    m_mnuBackupTo = new QMenu(this);
    m_mnuTotalBackup = new QMenu(this);
    // Set before the loop, so that it finds these two members filled and only gives them text and
    // icon. An action made by the loop instead would carry no submenu. The menus own these
    // actions.
    m_actBackupTo = m_mnuBackupTo->menuAction();
    m_actTotalBackup = m_mnuTotalBackup->menuAction();

    // QT_TR_NOOP only marks the strings for extraction. The table keeps the English source, and
    // tr() in the loop translates it with the language installed at that time.
    static const Command commands[] = {
        { &TfrmMainForm::m_actNew, "actNew", QT_TR_NOOP("&New"), "Ctrl+N", QT_TR_NOOP("Create new job file"), "File",
            "document-new", TCommandPicture::NewFile },
        { &TfrmMainForm::m_actOpen, "actOpen", QT_TR_NOOP("&Open"), "Ctrl+O", QT_TR_NOOP("Open job file"), "File",
            "document-open", TCommandPicture::OpenFile },
        { &TfrmMainForm::m_actSave, "actSave", QT_TR_NOOP("&Save"), "Ctrl+S", QT_TR_NOOP("Save job file"), "File",
            "document-save", TCommandPicture::SaveFile },
        { &TfrmMainForm::m_actSaveAs, "actSaveAs", QT_TR_NOOP("Save &As..."), "", "", "File", "document-save-as",
            TCommandPicture::SaveFileAs },
        { &TfrmMainForm::m_actClose, "actClose", QT_TR_NOOP("&Close"), "", QT_TR_NOOP("Close job file"), "File",
            "window-close", TCommandPicture::CloseFile },
        { &TfrmMainForm::m_actExit, "actExit", QT_TR_NOOP("E&xit"), "Ctrl+Q", QT_TR_NOOP("Close Application"), "File",
            "application-exit", TCommandPicture::Exit },
        { &TfrmMainForm::m_actAddItemToTree, "actAddItemToTree", QT_TR_NOOP("&Add Item"), "",
            QT_TR_NOOP("Add backup job"), "Modify", "list-add", TCommandPicture::AddItem },
        { &TfrmMainForm::m_actCopyTreeItem, "actCopyTreeItem", QT_TR_NOOP("&Copy Item"), "",
            QT_TR_NOOP("Copy selected backup job"), "Modify", "edit-copy", TCommandPicture::CopyItem },
        { &TfrmMainForm::m_actEditTreeItem, "actEditTreeItem", QT_TR_NOOP("&Edit Item"), "",
            QT_TR_NOOP("Edit selected backup job"), "Modify", "document-properties", TCommandPicture::EditItem },
        { &TfrmMainForm::m_actDeleteItem, "actDeleteItem", QT_TR_NOOP("&Delete Item"), "",
            QT_TR_NOOP("Delete selected backup job"), "Modify", "edit-delete", TCommandPicture::DeleteItem },
        { &TfrmMainForm::m_actAddGroup, "actAddGroup", QT_TR_NOOP("Add &Group"), "", QT_TR_NOOP("Add group"), "Modify",
            "folder-new", TCommandPicture::AddGroup },
        { &TfrmMainForm::m_actRunBackup, "actRunBackup", QT_TR_NOOP("&Run Backup"), "",
            QT_TR_NOOP("Buckup checked jobs"), "Processing", "media-playback-start", TCommandPicture::Run },
        { &TfrmMainForm::m_actBackupTo, "actBackupTo", QT_TR_NOOP("&Backup To"), "", "", "Processing", "media-eject",
            TCommandPicture::Drive },
        { &TfrmMainForm::m_actTotalBackup, "actTotalBackup", QT_TR_NOOP("&Total Backup"), "", "", "Processing",
            "media-tape", TCommandPicture::TotalBackup },
        { &TfrmMainForm::m_actTotalBackupStandard, "actTotalBackupStandard", QT_TR_NOOP("&Standard Destination"), "",
            "", "Processing", "document-send", TCommandPicture::Run },
        { &TfrmMainForm::m_actStopBackup, "actStopBackup", QT_TR_NOOP("St&op Backup"), "", QT_TR_NOOP("Stop backuping"),
            "Processing", "media-playback-stop", TCommandPicture::Stop },
        { &TfrmMainForm::m_actPauseBackup, "actPauseBackup", QT_TR_NOOP("&Pause Backup"), "",
            QT_TR_NOOP("Pause backuping"), "Processing", "media-playback-pause", TCommandPicture::Pause },
        { &TfrmMainForm::m_actOptions, "actOptions", QT_TR_NOOP("&Options..."), "", QT_TR_NOOP("Application settings"),
            "Tools", "preferences-system", TCommandPicture::Options },
        { &TfrmMainForm::m_actDonate, "actDonate", QT_TR_NOOP("&Donate"), "", QT_TR_NOOP("Donate"), "Tools",
            "emblem-favorite", TCommandPicture::Donate },
        { &TfrmMainForm::m_actProgramUsing, "actProgramUsing", QT_TR_NOOP("&Program Using"), "F1", "", "Help",
            "help-contents", TCommandPicture::Help },
        { &TfrmMainForm::m_actContact, "actContact", QT_TR_NOOP("&Contact"), "", "", "Help", "mail-message-new",
            TCommandPicture::Contact },
        { &TfrmMainForm::m_actAbout, "actAbout", QT_TR_NOOP("&About..."), "", "", "Help", "help-about",
            TCommandPicture::About },
    };
    for (const Command &command : commands) {
        // A reference to the member itself, so that the action created below is stored in the
        // window and not in a local copy.
        QAction *&action = this->*command.member;
        // Relies on the members being null until now, apart from the two submenu actions set
        // above.
        if (!action)
            action = new QAction(this);
        action->setObjectName(QLatin1String(command.name));
        action->setText(tr(command.caption));
        // An empty string gives an empty key sequence, which means no shortcut; "Ctrl+S" gives the
        // Save keys.
        action->setShortcut(QKeySequence(QLatin1String(command.keys)));
        // The hint is the tooltip only: the status bar never carries text.
        action->setToolTip(*command.hint != 0 ? tr(command.hint) : QString());
        action->setProperty("category", QLatin1String(command.category));
        action->setIcon(commandIcon(QLatin1String(command.themeIcon), command.picture));
        // Set on each action, so it holds even where the application or desktop turns menu icons
        // off.
        action->setIconVisibleInMenu(true);
    }

    // A menu entry, a toolbar button, a shortcut and a start hint button all end in the action's
    // triggered signal, so one connection per command covers every way to start it.
    connect(m_actNew, &QAction::triggered, this, &TfrmMainForm::actNewExecute);
    connect(m_actOpen, &QAction::triggered, this, &TfrmMainForm::actOpenExecute);
    connect(m_actSave, &QAction::triggered, this, &TfrmMainForm::actSaveExecute);
    connect(m_actSaveAs, &QAction::triggered, this, &TfrmMainForm::actSaveAsExecute);
    connect(m_actClose, &QAction::triggered, this, &TfrmMainForm::actCloseExecute);
    connect(m_actExit, &QAction::triggered, this, &TfrmMainForm::actExitExecute);
    connect(m_actAddItemToTree, &QAction::triggered, this, &TfrmMainForm::actAddItemToTreeExecute);
    connect(m_actEditTreeItem, &QAction::triggered, this, &TfrmMainForm::actEditTreeItemExecute);
    connect(m_actCopyTreeItem, &QAction::triggered, this, &TfrmMainForm::actCopyTreeItemExecute);
    connect(m_actDeleteItem, &QAction::triggered, this, &TfrmMainForm::actDeleteItemExecute);
    connect(m_actAddGroup, &QAction::triggered, this, &TfrmMainForm::actAddGroupExecute);
    connect(m_actRunBackup, &QAction::triggered, this, &TfrmMainForm::actRunBackupExecute);
    connect(m_actTotalBackupStandard, &QAction::triggered, this, &TfrmMainForm::actTotalBackupStandardExecute);
    connect(m_actStopBackup, &QAction::triggered, this, &TfrmMainForm::actStopBackupExecute);
    connect(m_actPauseBackup, &QAction::triggered, this, &TfrmMainForm::actPauseBackupExecute);
    // The drive submenus are filled anew each time they open.
    connect(m_mnuBackupTo, &QMenu::aboutToShow, this, &TfrmMainForm::actBackupToExecute);
    // Choosing an action that carries a menu opens that menu, so for these two the opening is the
    // event to handle, and their triggered signal stays unconnected.
    connect(m_mnuTotalBackup, &QMenu::aboutToShow, this, &TfrmMainForm::actTotalBackupExecute);
    connect(m_actOptions, &QAction::triggered, this, &TfrmMainForm::actOptionsExecute);
    // Outside the table of the original commands, whose captions are Latin-1.
    m_actSchedule = new QAction(tr("&Schedule…"), this);
    m_actSchedule->setObjectName(QStringLiteral("actSchedule"));
    m_actSchedule->setToolTip(tr("Back up the job file at set times"));
    m_actSchedule->setProperty("category", QStringLiteral("Tools"));
    connect(m_actSchedule, &QAction::triggered, this, &TfrmMainForm::actScheduleExecute);
    m_actArchives = new QAction(tr("&Archives…"), this);
    m_actArchives->setObjectName(QStringLiteral("actArchives"));
    m_actArchives->setToolTip(tr("The selected job's archives: find a file's versions, restore, check"));
    m_actArchives->setProperty("category", QStringLiteral("Tools"));
    // Taken from the theme with no picture to fall back on: a theme without this name gives a null
    // icon, and the entry shows its text alone.
    m_actArchives->setIcon(QIcon::fromTheme(QStringLiteral("document-open-recent")));
    connect(m_actArchives, &QAction::triggered, this, &TfrmMainForm::actArchivesExecute);
    // Same caption as m_actArchives but a separate action with its own slot: this one goes into
    // the queue's popup menu and concerns the row there, the other goes into Tools and concerns
    // the selected job.
    m_actQueueRowArchives = new QAction(tr("&Archives…"), this);
    m_actQueueRowArchives->setObjectName(QStringLiteral("actQueueRowArchives"));
    m_actQueueRowArchives->setToolTip(tr("The archives of this row's job"));
    connect(m_actQueueRowArchives, &QAction::triggered, this, &TfrmMainForm::actQueueRowArchivesExecute);
    m_actClearFinishedRows = new QAction(tr("&Clear finished rows"), this);
    m_actClearFinishedRows->setObjectName(QStringLiteral("actClearFinishedRows"));
    m_actClearFinishedRows->setToolTip(tr("Remove the rows of ended runs from the queue"));
    m_actClearFinishedRows->setProperty("category", QStringLiteral("Processing"));
    m_actClearFinishedRows->setIcon(commandIcon(QStringLiteral("edit-clear-all"), TCommandPicture::ClearRows));
    m_actClearFinishedRows->setIconVisibleInMenu(true);
    connect(m_actClearFinishedRows, &QAction::triggered, this, &TfrmMainForm::actClearFinishedRowsExecute);
    connect(m_actDonate, &QAction::triggered, this, &TfrmMainForm::actDonateExecute);
    connect(m_actProgramUsing, &QAction::triggered, this, &TfrmMainForm::actProgramUsingExecute);
    connect(m_actContact, &QAction::triggered, this, &TfrmMainForm::actContactExecute);
    connect(m_actAbout, &QAction::triggered, this, &TfrmMainForm::actAboutExecute);
}

// Places the existing actions and creates none of the commands itself, so createActions must have
// run, including the two submenus it makes. A menu does not take ownership of an action added this
// way; the actions stay with the window, and one action can sit in several menus.
void TfrmMainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = bar->addMenu(tr("&File"));
    file->addAction(m_actNew);
    file->addAction(m_actOpen);
    file->addSeparator();
    file->addAction(m_actSave);
    file->addAction(m_actSaveAs);
    file->addSeparator();
    file->addAction(m_actClose);
    file->addSeparator();
    file->addAction(m_actExit);

    m_mnuBackupTo->setObjectName(QStringLiteral("mnuBackupTo"));
    // Shown as a submenu before it is first opened and filled.
    m_mnuBackupTo->addAction(tr("(Empty)"))->setVisible(false);
    m_mnuTotalBackup->setObjectName(QStringLiteral("mnuTotalBackup"));
    // A fixed first entry, so this submenu has visible content from the start and needs no hidden
    // placeholder.
    m_mnuTotalBackup->addAction(m_actTotalBackupStandard);
    // Not drawn while nothing follows it, because QMenu collapses separators at the end of a menu
    // by default.
    m_mnuTotalBackup->addSeparator();

    QMenu *processing = bar->addMenu(tr("&Processing"));
    processing->addAction(m_actRunBackup);
    // Adding a menu's own action is what hangs the whole submenu here, as addMenu() would.
    processing->addAction(m_actBackupTo);
    processing->addAction(m_actTotalBackup);
    processing->addSeparator();
    processing->addAction(m_actStopBackup);
    processing->addAction(m_actPauseBackup);
    processing->addSeparator();
    // The same action is also in the queue's popup menu, so enabling or disabling it changes both
    // places.
    processing->addAction(m_actClearFinishedRows);

    QMenu *modify = bar->addMenu(tr("&Modify"));
    modify->addAction(m_actAddItemToTree);
    modify->addAction(m_actCopyTreeItem);
    modify->addAction(m_actEditTreeItem);
    modify->addAction(m_actDeleteItem);
    modify->addSeparator();
    modify->addAction(m_actAddGroup);

    QMenu *tools = bar->addMenu(tr("&Tools"));
    tools->addAction(m_actOptions);
    tools->addAction(m_actSchedule);
    tools->addAction(m_actArchives);
    tools->addSeparator();
    tools->addAction(m_actDonate);

    QMenu *help = bar->addMenu(tr("&Help"));
    help->addAction(m_actProgramUsing);
    help->addSeparator();
    help->addAction(m_actContact);
    help->addAction(m_actAbout);
}

// Wraps each chosen action in a button of its own and records the pair in m_toolBarEntries. The
// action pointers are copied into the local table and used at once, so createActions has to come
// first.
void TfrmMainForm::createToolBar()
{
    // Its title is what screen readers and the toolbar's own popup call it.
    m_toolBar = addToolBar(tr("Commands"));
    // QMainWindow's saveState() and restoreState() recognise a toolbar by its object name, so a
    // changed name no longer matches a saved layout.
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setAccessibleDescription(tr("The most used commands; all of them are in the menus too"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    // Leaves 9 pixels around the buttons, whose height is held at 55 below; change the two
    // together.
    m_toolBar->setFixedHeight(64);
    m_toolBar->setIconSize(QSize(32, 32));
    // Each with the word it shows under its picture: the caption as the menu has it in
    // English, a shorter word where a translation's caption would not fit the row.
    struct Entry
    {
        QAction *action;
        // Source text only, translated in the loop under the same context name. "Run Backup" and
        // the menu's "&Run Backup" are separate entries for translators, which lets the toolbar
        // have a shorter word.
        const char *word;
    };
    // The order here is the order on the toolbar. Not static, unlike the command table, because it
    // holds this window's action pointers.
    const QList<QList<Entry>> groups = {
        { { m_actRunBackup, QT_TRANSLATE_NOOP("TfrmMainForm", "Run Backup") },
            { m_actPauseBackup, QT_TRANSLATE_NOOP("TfrmMainForm", "Pause Backup") },
            { m_actStopBackup, QT_TRANSLATE_NOOP("TfrmMainForm", "Stop Backup") } },
        { { m_actNew, QT_TRANSLATE_NOOP("TfrmMainForm", "New") },
            { m_actOpen, QT_TRANSLATE_NOOP("TfrmMainForm", "Open") },
            { m_actSave, QT_TRANSLATE_NOOP("TfrmMainForm", "Save") },
            { m_actClose, QT_TRANSLATE_NOOP("TfrmMainForm", "Close") } },
        { { m_actAddItemToTree, QT_TRANSLATE_NOOP("TfrmMainForm", "Add Item") },
            { m_actEditTreeItem, QT_TRANSLATE_NOOP("TfrmMainForm", "Edit Item") },
            { m_actDeleteItem, QT_TRANSLATE_NOOP("TfrmMainForm", "Delete Item") },
            { m_actAddGroup, QT_TRANSLATE_NOOP("TfrmMainForm", "Add Group") } },
        { { m_actOptions, QT_TRANSLATE_NOOP("TfrmMainForm", "Options") } },
        { { m_actDonate, QT_TRANSLATE_NOOP("TfrmMainForm", "Donate") } },
        { { m_actExit, QT_TRANSLATE_NOOP("TfrmMainForm", "Exit") } },
    };
    for (qsizetype group = 0; group < groups.size(); ++group) {
        // A gap goes before each group but the first: the six groups get five gaps, 50 pixels in
        // all.
        if (group > 0) {
            auto *gap = new QWidget;
            gap->setFixedWidth(10);
            m_toolBar->addWidget(gap);
        }
        // Own buttons pointing to the actions, so that one can be hidden on the toolbar
        // while its action stays in the menus.
        for (const auto &[action, word] : groups[group]) {
            // Sets the text tool buttons show and leaves text(), which the menus show, as it was.
            // Done before setDefaultAction, which takes the button's text from it, and before the
            // width is measured from it.
            action->setIconText(QCoreApplication::translate("TfrmMainForm", word));
            auto *button = new QToolButton;
            // From here the button follows the action's icon, tooltip and enabled state by itself.
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(32, 32));
            button->setAutoRaise(true);
            button->setMinimumSize(60, 55);
            // Equal to the minimum height, so all buttons are equally tall whatever the font.
            button->setMaximumHeight(55);
            // Captions of small print, as toolbars have, so that the row fits a window
            // of the default width without shortening them.
            QFont caption = button->font();
            // QFontInfo gives the real pixel size, where QFont::pixelSize() returns -1 for a font
            // set in points. Integer arithmetic rounds down: 13 pixels become 10, while 9 would
            // become 7 and is raised to 8.
            caption.setPixelSize(qMax(8, QFontInfo(caption).pixelSize() * 80 / 100));
            // Set before the width is worked out, as the padding of two average characters comes
            // from the button's own metrics. A word 70 pixels wide with characters averaging 6
            // asks for 70 + 12 = 82; one of 30 pixels asks for 42 and gets 60.
            button->setFont(caption);
            // Wider where a word needs it, never shortened.
            button->setMinimumWidth(qMax(60,
                QFontMetrics(caption).horizontalAdvance(action->iconText())
                    + 2 * button->fontMetrics().averageCharWidth()));
            // addWidget() takes ownership of the button and returns a second action that stands
            // for it on the toolbar. Hiding a button there goes through that second action, as
            // hiding the widget directly has no lasting effect in a QToolBar, so both are kept as
            // command and toolbar entry.
            m_toolBarEntries.append(qMakePair(action, m_toolBar->addWidget(button)));
        }
    }
}

// Builds from the inside out: tab area, queue, the splitter holding both, then status bar, output
// dock and the panels lying over it all. It hands m_queue to the widgets that show the queue, so
// that member must be set by now, and it needs the actions for the popup menu and the start hint.
void TfrmMainForm::createClientArea()
{
    // Holds the tabs, and keeps their place above the queue while the logo shows instead.
    auto *tabArea = new QWidget;
    auto *tabLayout = new QVBoxLayout(tabArea);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    m_pageControl = new QTabWidget;
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl->setDocumentMode(true);
    m_pageControl->setAccessibleName(tr("Job files"));
    m_pageControl->setAccessibleDescription(tr("One tab for each open job file"));
    tabLayout->addWidget(m_pageControl);

    // Above the tabs, where the eye goes after a backup command.
    m_skippedJobsNotice = new TSkippedJobsNotice(m_queue);
    // Index 0 puts it before the tab widget, which is already in the layout.
    tabLayout->insertWidget(0, m_skippedJobsNotice);

    m_jobTree = new TJobTree(m_queue);
    // These are appended, so entries the tree has put in its popup menu itself stay above them.
    m_jobTree->PopupMenu()->addAction(m_actQueueRowArchives);
    m_jobTree->PopupMenu()->addSeparator();
    m_jobTree->PopupMenu()->addAction(m_actClearFinishedRows);
    m_splLog = new QSplitter(Qt::Vertical);
    m_splLog->setObjectName(QStringLiteral("splLog"));
    m_splLog->setHandleWidth(5);
    // Dragging the handle stops at a pane's minimum size, so neither the tabs nor the queue can be
    // folded away.
    m_splLog->setChildrenCollapsible(false);
    // The order of adding gives the panes their indexes, 0 for the tabs and 1 for the queue, which
    // the stretch factors below refer to.
    m_splLog->addWidget(tabArea);
    m_splLog->addWidget(m_jobTree);
    // The queue keeps its height when the window is resized; the tabs take the rest.
    m_splLog->setStretchFactor(0, 1);
    m_splLog->setStretchFactor(1, 0);
    setCentralWidget(m_splLog);
    // Moving the handle changes the tab area's size without resizing the window, so no resize
    // event of the window would report it.
    connect(m_splLog, &QSplitter::splitterMoved, this, &TfrmMainForm::FormResize);

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("stbMain"));
    status->setFixedHeight(23);
    status->setSizeGripEnabled(true);
    auto *panel = new QWidget;
    // An empty panel of fixed width, so the status text beside it begins at the same place
    // whatever it says.
    panel->setFixedWidth(150);
    status->addWidget(panel);
    // Beside the panel, for the jobs a backup command left out; a long line is cut, never
    // widening the window, and its tooltip holds it whole.
    m_lblStatus = new QLabel;
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Ignored makes the layout disregard the text's width; the stretch of 1 given below then hands
    // the label the room left over.
    m_lblStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(m_lblStatus, 1);
    // The label is the connection's context object, so the connection ends with it and the lambda
    // cannot run on a deleted label.
    connect(m_skippedJobsNotice, &TSkippedJobsNotice::statusLineChanged, m_lblStatus,
        [this](const QString &text, const QString &details) {
            // Text and tooltip are replaced together on each signal, so empty strings clear both.
            m_lblStatus->setText(text);
            m_lblStatus->setToolTip(details);
        });

    // At the right end, out of the way of messages: how many jobs of the active file need
    // attention (their tooltips in the tree say why).
    m_lblAttention = new QLabel;
    m_lblAttention->setObjectName(QStringLiteral("lblAttention"));
    m_lblAttention->setVisible(false);
    // A permanent widget is not covered by the status bar's temporary messages, as one added with
    // addWidget() can be.
    status->addPermanentWidget(m_lblAttention);

    // Inside the window, below the queue: run output never covers the window's controls.
    m_outputDock = new TOutputDock(m_queue, this);
    // Dock areas lie around the central widget, so this goes under the whole splitter and is not a
    // third pane in it.
    addDockWidget(Qt::BottomDockWidgetArea, m_outputDock);

    // A child of the window but in no layout, so its place has to be set by code. Created after
    // the splitter and the dock, it stacks above them, as Qt puts later siblings on top.
    m_pnlLogo = new QWidget(this);
    m_pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
    m_pnlLogo->setFixedSize(330, 90);
    m_lblCorvalentLogo = new QLabel(QStringLiteral("Corvalent"), m_pnlLogo);
    m_lblCorvalentLogo->setObjectName(QStringLiteral("lblCorvalentLogo"));
    QFont logoFont(QStringLiteral("Tahoma"));
    logoFont.setBold(true);
    // In pixels, not points, so that the word keeps its proportion to the fixed 330 by 90 panel
    // whatever the screen's font resolution.
    logoFont.setPixelSize(48);
    m_lblCorvalentLogo->setFont(logoFont);
    m_lblCorvalentLogo->setAlignment(Qt::AlignCenter);
    // Fills the panel exactly; the numbers must follow the panel's fixed size.
    m_lblCorvalentLogo->setGeometry(0, 0, 330, 90);
    // Disabled only for its look: the label is drawn in the palette's greyed text colour.
    m_lblCorvalentLogo->setEnabled(false);
    createStartHint();
}

// Uses m_actNew and m_actOpen for icons and clicks, so the actions must exist. Like the logo, the
// panel is a child of the window outside any layout.
void TfrmMainForm::createStartHint()
{
    // Under the logo: a first start shows what to do first.
    m_pnlStartHint = new QWidget(this);
    m_pnlStartHint->setObjectName(QStringLiteral("pnlStartHint"));
    auto *text = new QLabel(tr("To begin, create a job file and add backup jobs to it, or open a job file.\n"
                               "Job files (.zal) dropped on this window open too."));
    text->setObjectName(QStringLiteral("lblStartHint"));
    text->setAlignment(Qt::AlignCenter);
    // The icon is copied once and the caption is the button's own, so later changes to the
    // action's text or icon do not reach it.
    auto *newFile = new QPushButton(m_actNew->icon(), tr("&New job file"));
    newFile->setObjectName(QStringLiteral("btnStartNew"));
    auto *openFile = new QPushButton(m_actOpen->icon(), tr("&Open job file..."));
    openFile->setObjectName(QStringLiteral("btnStartOpen"));
    // Triggering the action, not calling its slot, takes the same path as the menu entry, and a
    // click does nothing while the action is disabled.
    connect(newFile, &QPushButton::clicked, m_actNew, &QAction::trigger);
    connect(openFile, &QPushButton::clicked, m_actOpen, &QAction::trigger);
    auto *buttons = new QHBoxLayout;
    // Equal stretches before and after the two buttons keep them centred under the text.
    buttons->addStretch();
    buttons->addWidget(newFile);
    buttons->addWidget(openFile);
    buttons->addStretch();
    // Widgets created without a parent above become children of the panel through this layout,
    // which then deletes them with it.
    auto *layout = new QVBoxLayout(m_pnlStartHint);
    layout->addWidget(text);
    layout->addLayout(buttons);
    // No layout sizes the panel, so it takes its size from its contents here. This has to come
    // last, when the translated text and both buttons are in place.
    m_pnlStartHint->adjustSize();
}
