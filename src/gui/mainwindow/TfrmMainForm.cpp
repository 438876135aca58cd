#include "TfrmMainForm.h"

#include "core/common/AsciiCase.h"
#include "core/common/ProgramSettings.h"
#include "core/common/RandomKey.h"
#include "core/engine/TBackupEngine.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/DialogParts.h"
#include "gui/common/ProgramAddresses.h"
#include "gui/common/TCommandIcons.h"
#include "gui/common/TPrompts.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/queue/TBackupConsoles.h"
#include "gui/queue/TJobTree.h"
#include "gui/windows/TFormStatusManager.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Job file choosers: "Zalohy (*.zal)|*.zal|Vsetky subory (*.*)|*.*", the first preselected.
TPrompts::FileChooser jobFileChooser(const QString &directory)
{
    return { directory, { QStringLiteral("Zalohy (*.zal)"), QStringLiteral("Vsetky subory (*.*)") },
        QStringLiteral("zal") };
}

QString withDelimiter(const QString &directory)
{
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

} // namespace

TfrmMainForm::TfrmMainForm(TPrompts &prompts, TQueueModel &queue, const QString &programDir, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_queue(queue)
    , m_programDir(withDelimiter(programDir))
    , m_driveSource([] { return Platform::ListUsbDrives(); })
{
    setObjectName(QStringLiteral("frmMainForm"));
    setWindowTitle(QStringLiteral("Corvalent"));
    setGeometry(320, 239, 916, 662);
    setAcceptDrops(true);
    FormCreate();
}

TfrmMainForm::~TfrmMainForm()
{
    // The tabs and the pages go after this object's own part, the queue after the window:
    // none may call it back.
    m_pageControl->disconnect(this);
    m_queue.disconnect(this);
    for (TTreeTabSheet *page : pages())
        page->disconnect(this);
}

void TfrmMainForm::FormCreate()
{
    m_settingsFileName = TProgramSettings::FileNameFor(m_programDir);
    m_helpFileName = m_programDir + QStringLiteral("CorvalentHelp.pdf");
    createActions();
    createMenus();
    createToolBar();
    createClientArea();
    connect(m_pageControl, &QTabWidget::currentChanged, this, &TfrmMainForm::UpdateCommandStates);
    connect(&m_queue, &TQueueModel::EngineEnded, this, &TfrmMainForm::UpdateCommandStates);
    connect(&m_queue, &TQueueModel::commandStatesChanged, this, &TfrmMainForm::UpdateCommandStates);
    m_backupConsoles = new TBackupConsoles(m_queue, this);
    SeedRandomKeyFromClock();
}

void TfrmMainForm::setWindows(TfrmOptions *options, TfrmAddItem *jobEditor, TfrmAbout *about, TfrmContact *contact)
{
    m_options = options;
    m_jobEditor = jobEditor;
    m_about = about;
    m_contact = contact;
}

// --- Building the window ---------------------------------------------------------------

void TfrmMainForm::createActions()
{
    struct Command
    {
        QAction *TfrmMainForm::*member;
        const char *name;
        const char *caption;
        const char *hint;
        const char *category;
        const char *themeIcon;
        TCommandPicture picture;
    };
    // Backup To and Total Backup are the actions of their submenus.
    m_mnuBackupTo = new QMenu(this);
    m_mnuTotalBackup = new QMenu(this);
    m_actBackupTo = m_mnuBackupTo->menuAction();
    m_actTotalBackup = m_mnuTotalBackup->menuAction();

    static const Command commands[] = {
        { &TfrmMainForm::m_actNew, "actNew", "New", "Create new job file", "File", "document-new",
            TCommandPicture::NewFile },
        { &TfrmMainForm::m_actOpen, "actOpen", "Open", "Open job file", "File", "document-open",
            TCommandPicture::OpenFile },
        { &TfrmMainForm::m_actSave, "actSave", "Save", "Save job file", "File", "document-save",
            TCommandPicture::SaveFile },
        { &TfrmMainForm::m_actSaveAs, "actSaveAs", "Save As...", "", "File", "document-save-as",
            TCommandPicture::SaveFileAs },
        { &TfrmMainForm::m_actClose, "actClose", "Close", "Close job file", "File", "window-close",
            TCommandPicture::CloseFile },
        { &TfrmMainForm::m_actExit, "actExit", "Exit", "Close Application", "File", "application-exit",
            TCommandPicture::Exit },
        { &TfrmMainForm::m_actAddItemToTree, "actAddItemToTree", "Add Item", "Add backup job", "Modify", "list-add",
            TCommandPicture::AddItem },
        { &TfrmMainForm::m_actCopyTreeItem, "actCopyTreeItem", "Copy Item", "Copy selected backup job", "Modify",
            "edit-copy", TCommandPicture::CopyItem },
        { &TfrmMainForm::m_actEditTreeItem, "actEditTreeItem", "Edit Item", "Edit selected backup job", "Modify",
            "document-properties", TCommandPicture::EditItem },
        { &TfrmMainForm::m_actDeleteItem, "actDeleteItem", "Delete Item", "Delete selected backup job", "Modify",
            "edit-delete", TCommandPicture::DeleteItem },
        { &TfrmMainForm::m_actAddGroup, "actAddGroup", "Add Group", "Add group", "Modify", "folder-new",
            TCommandPicture::AddGroup },
        { &TfrmMainForm::m_actRunBackup, "actRunBackup", "Run Backup", "Buckup checked jobs", "Processing",
            "media-playback-start", TCommandPicture::Run },
        { &TfrmMainForm::m_actBackupTo, "actBackupTo", "Backup To", "", "Processing", "media-eject",
            TCommandPicture::Drive },
        { &TfrmMainForm::m_actTotalBackup, "actTotalBackup", "Total Backup", "", "Processing", "media-tape",
            TCommandPicture::TotalBackup },
        { &TfrmMainForm::m_actTotalBackupStandard, "actTotalBackupStandard", "Standard Destination", "", "Processing",
            "document-send", TCommandPicture::Run },
        { &TfrmMainForm::m_actStopBackup, "actStopBackup", "Stop Backup", "Stop backuping", "Processing",
            "media-playback-stop", TCommandPicture::Stop },
        { &TfrmMainForm::m_actPauseBackup, "actPauseBackup", "Pause Backup", "Pause backuping", "Processing",
            "media-playback-pause", TCommandPicture::Pause },
        { &TfrmMainForm::m_actOptions, "actOptions", "Options...", "Application settings", "Tools",
            "preferences-system", TCommandPicture::Options },
        { &TfrmMainForm::m_actDonate, "actDonate", "Donate", "Donate", "Tools", "emblem-favorite",
            TCommandPicture::Donate },
        { &TfrmMainForm::m_actProgramUsing, "actProgramUsing", "Program Using", "", "Help", "help-contents",
            TCommandPicture::Help },
        { &TfrmMainForm::m_actContact, "actContact", "Contact", "", "Help", "mail-message-new",
            TCommandPicture::Contact },
        { &TfrmMainForm::m_actAbout, "actAbout", "About...", "", "Help", "help-about", TCommandPicture::About },
    };
    for (const Command &command : commands) {
        QAction *&action = this->*command.member;
        if (!action)
            action = new QAction(this);
        action->setObjectName(QLatin1String(command.name));
        action->setText(QLatin1String(command.caption));
        // The hint is the tooltip only: the status bar never carries text.
        action->setToolTip(QLatin1String(command.hint));
        action->setProperty("category", QLatin1String(command.category));
        action->setIcon(CommandIcon(QLatin1String(command.themeIcon), command.picture));
        action->setIconVisibleInMenu(true);
    }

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
    connect(m_mnuTotalBackup, &QMenu::aboutToShow, this, &TfrmMainForm::actTotalBackupExecute);
    connect(m_actOptions, &QAction::triggered, this, &TfrmMainForm::actOptionsExecute);
    connect(m_actDonate, &QAction::triggered, this, &TfrmMainForm::actDonateExecute);
    connect(m_actProgramUsing, &QAction::triggered, this, &TfrmMainForm::actProgramUsingExecute);
    connect(m_actContact, &QAction::triggered, this, &TfrmMainForm::actContactExecute);
    connect(m_actAbout, &QAction::triggered, this, &TfrmMainForm::actAboutExecute);
}

void TfrmMainForm::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->addAction(m_actNew);
    file->addAction(m_actOpen);
    file->addSeparator();
    file->addAction(m_actSave);
    file->addAction(m_actSaveAs);
    file->addSeparator();
    file->addAction(m_actClose);
    file->addSeparator();
    file->addAction(m_actExit);

    // The mark tells the drive items of these two submenus from those of a job tree's popup.
    m_mnuBackupTo->setObjectName(QStringLiteral("mnuBackupTo"));
    m_mnuBackupTo->setProperty("tag", 1);
    // Shown as a submenu before it is first opened and filled.
    m_mnuBackupTo->addAction(QStringLiteral("(Empty)"))->setVisible(false);
    m_mnuTotalBackup->setObjectName(QStringLiteral("mnuTotalBackup"));
    m_mnuTotalBackup->setProperty("tag", 1);
    m_mnuTotalBackup->addAction(m_actTotalBackupStandard);
    m_mnuTotalBackup->addSeparator();

    QMenu *processing = bar->addMenu(QStringLiteral("Processing"));
    processing->addAction(m_actRunBackup);
    processing->addAction(m_actBackupTo);
    processing->addAction(m_actTotalBackup);
    processing->addSeparator();
    processing->addAction(m_actStopBackup);
    processing->addAction(m_actPauseBackup);

    QMenu *modify = bar->addMenu(QStringLiteral("Modify"));
    modify->addAction(m_actAddItemToTree);
    modify->addAction(m_actCopyTreeItem);
    modify->addAction(m_actEditTreeItem);
    modify->addAction(m_actDeleteItem);
    modify->addSeparator();
    modify->addAction(m_actAddGroup);

    QMenu *tools = bar->addMenu(QStringLiteral("Tools"));
    tools->addAction(m_actOptions);
    tools->addSeparator();
    tools->addAction(m_actDonate);

    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->addAction(m_actProgramUsing);
    help->addSeparator();
    help->addAction(m_actContact);
    help->addAction(m_actAbout);
}

void TfrmMainForm::createToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("ToolBar1"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setFixedHeight(64);
    m_toolBar->setIconSize(QSize(32, 32));
    const QList<QList<QAction *>> groups = {
        { m_actRunBackup, m_actPauseBackup, m_actStopBackup },
        { m_actNew, m_actOpen, m_actSave, m_actClose },
        { m_actAddItemToTree, m_actEditTreeItem, m_actDeleteItem, m_actAddGroup },
        { m_actOptions },
        { m_actDonate },
        { m_actExit },
    };
    for (qsizetype group = 0; group < groups.size(); ++group) {
        if (group > 0) {
            auto *gap = new QWidget;
            gap->setFixedWidth(10);
            m_toolBar->addWidget(gap);
        }
        // Own buttons pointing to the actions, so that one can be hidden on the toolbar
        // while its action stays in the menus.
        for (QAction *action : groups[group]) {
            auto *button = new QToolButton;
            button->setDefaultAction(action);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setIconSize(QSize(32, 32));
            button->setAutoRaise(true);
            button->setMinimumSize(60, 55);
            button->setMaximumHeight(55);
            // Captions of small print, as toolbars have, so that the row fits a window
            // of the default width without shortening them.
            QFont caption = button->font();
            caption.setPixelSize(qMax(8, QFontInfo(caption).pixelSize() * 80 / 100));
            button->setFont(caption);
            m_toolBarEntries.append(qMakePair(action, m_toolBar->addWidget(button)));
        }
    }
}

void TfrmMainForm::createClientArea()
{
    // Holds the tabs, and keeps their place above the queue while the logo shows instead.
    auto *tabArea = new QWidget;
    auto *tabLayout = new QVBoxLayout(tabArea);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    m_pageControl = new QTabWidget;
    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    m_pageControl->setDocumentMode(true);
    tabLayout->addWidget(m_pageControl);

    m_jobTree = new TJobTree(m_queue);
    m_splLog = new QSplitter(Qt::Vertical);
    m_splLog->setObjectName(QStringLiteral("splLog"));
    m_splLog->setHandleWidth(5);
    m_splLog->setChildrenCollapsible(false);
    m_splLog->addWidget(tabArea);
    m_splLog->addWidget(m_jobTree);
    // The queue keeps its height when the window is resized; the tabs take the rest.
    m_splLog->setStretchFactor(0, 1);
    m_splLog->setStretchFactor(1, 0);
    setCentralWidget(m_splLog);
    connect(m_splLog, &QSplitter::splitterMoved, this, &TfrmMainForm::FormResize);

    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("stbMain"));
    status->setFixedHeight(23);
    status->setSizeGripEnabled(true);
    auto *panel = new QWidget;
    panel->setFixedWidth(150);
    status->addWidget(panel);

    m_pnlLogo = new QWidget(this);
    m_pnlLogo->setObjectName(QStringLiteral("pnlLogo"));
    m_pnlLogo->setFixedSize(330, 90);
    m_lblCorvalentLogo = new QLabel(QStringLiteral("Corvalent"), m_pnlLogo);
    m_lblCorvalentLogo->setObjectName(QStringLiteral("lblCorvalentLogo"));
    QFont logoFont(QStringLiteral("Tahoma"));
    logoFont.setBold(true);
    logoFont.setPixelSize(48);
    m_lblCorvalentLogo->setFont(logoFont);
    m_lblCorvalentLogo->setAlignment(Qt::AlignCenter);
    m_lblCorvalentLogo->setGeometry(0, 0, 330, 90);
    m_lblCorvalentLogo->setEnabled(false);
}

// --- Window events ---------------------------------------------------------------------

void TfrmMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmMainForm::FormShow()
{
    if (!QFileInfo::exists(m_helpFileName))
        m_actProgramUsing->setEnabled(false);
    LoadSettings();
    UpdateCommandStates();
    FormResize();
    // After the window has appeared; a missing packing program ends the program through
    // the ordinary close path.
    QMetaObject::invokeMethod(this, &TfrmMainForm::checkPackingEngine, Qt::QueuedConnection);
}

void TfrmMainForm::checkPackingEngine()
{
    if (QFileInfo::exists(m_programDir + QStringLiteral("zip.exe")))
        return;
    m_prompts.message(this,
        QStringLiteral("Packing engine is not found. Reinstalling the program is required.\r\n"
                       "Program halted"));
    close();
}

void TfrmMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMainForm::FormResize()
{
    // Integer divisions truncate toward zero, as the placement rule wants.
    const int top = (height() - m_jobTree->height()) / 2 - m_pnlLogo->height() / 2 - 20;
    const int left = width() / 2 - m_pnlLogo->width() / 2 - 2;
    m_pnlLogo->move(left, top);
    m_pnlLogo->raise();
}

void TfrmMainForm::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Runs already started finish while the event loop serves them; nothing new starts.
    m_queue.Shutdown();
}

bool TfrmMainForm::FormCloseQuery()
{
    for (TTreeTabSheet *page : pages()) {
        if (!QueryClosePage(page))
            return false;
    }
    QString error;
    if (!SaveSettings(&error))
        m_prompts.error(this,
            QStringLiteral("The settings could not be saved to \"%1\": %2")
                .arg(QDir::toNativeSeparators(m_settingsFileName), error));
    return true;
}

void TfrmMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMainForm::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    FormDropFiles(DroppedPaths(event->mimeData()));
}

void TfrmMainForm::FormDropFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        OpenJobFile(path);
}

// --- Settings --------------------------------------------------------------------------

bool TfrmMainForm::ShowBackupConsole() const
{
    return m_queue.showBackupConsole();
}

void TfrmMainForm::setShowBackupConsole(bool show)
{
    m_queue.setShowBackupConsole(show);
}

int TfrmMainForm::CountOfProcessesAtOnce() const
{
    return m_queue.countOfProcessesAtOnce();
}

void TfrmMainForm::setCountOfProcessesAtOnce(int count)
{
    m_queue.setCountOfProcessesAtOnce(count);
}

void TfrmMainForm::LoadSettings()
{
    TProgramSettings settings;
    settings.read(m_settingsFileName);

    TFormStatusManager().RestoreFormState(settings, this);
    setShowBackupConsole(settings.ShowBackupConsole());
    setCountOfProcessesAtOnce(settings.CountOfProcessesAtOnce());
    m_queue.setTestArchives(settings.TestArchives());
    const int queueHeight = settings.JobPanelHeight();
    m_splLog->setSizes({ qMax(0, m_splLog->height() - m_splLog->handleWidth() - queueHeight), queueHeight });

    for (const QString &fileName : settings.LastFilesOpened())
        OpenJobFile(fileName);

    const QString activePage = settings.ActivePage();
    if (!activePage.isEmpty())
        SelectTabByFileName(activePage);
}

bool TfrmMainForm::SaveSettings(QString *error)
{
    // Read first: keys this version does not know stay as they are.
    TProgramSettings settings;
    settings.read(m_settingsFileName);
    QStringList fileNames;
    for (const TTreeTabSheet *page : pages())
        fileNames << page->FileName();
    settings.setLastFilesOpened(fileNames);
    const TTreeTabSheet *active = ActivePage();
    settings.setActivePage(active ? active->FileName() : QString());
    settings.setShowBackupConsole(ShowBackupConsole());
    settings.setCountOfProcessesAtOnce(CountOfProcessesAtOnce());
    settings.setJobPanelHeight(m_jobTree->height());
    settings.setTestArchives(m_queue.testArchives());
    TFormStatusManager().SaveFormState(settings, this);
    return settings.write(m_settingsFileName, error);
}

// --- Tabs ------------------------------------------------------------------------------

TTreeTabSheet *TfrmMainForm::ActivePage() const
{
    return qobject_cast<TTreeTabSheet *>(m_pageControl->currentWidget());
}

QList<TTreeTabSheet *> TfrmMainForm::pages() const
{
    QList<TTreeTabSheet *> result;
    for (int i = 0; i < m_pageControl->count(); ++i) {
        if (auto *page = qobject_cast<TTreeTabSheet *>(m_pageControl->widget(i)))
            result.append(page);
    }
    return result;
}

QAction *TfrmMainForm::toolBarEntry(const QAction *action) const
{
    for (const auto &[shown, entry] : m_toolBarEntries) {
        if (shown == action)
            return entry;
    }
    return nullptr;
}

TTreeTabSheet *TfrmMainForm::addPage(const QString &caption)
{
    auto *page = new TTreeTabSheet(m_prompts);
    page->setCaption(caption);
    page->setEditAction(m_actEditTreeItem);
    page->setQueue(&m_queue);
    connect(page, &TTreeTabSheet::driveMenuRequested, this, &TfrmMainForm::BuildDriveMenu);
    connect(page, &TTreeTabSheet::captionChanged, this,
        [this, page](const QString &text) { m_pageControl->setTabText(m_pageControl->indexOf(page), text); });
    connect(page, &TTreeTabSheet::commandStatesChanged, this, &TfrmMainForm::UpdateCommandStates);
    m_pageControl->setCurrentIndex(m_pageControl->addTab(page, caption));
    return page;
}

void TfrmMainForm::closePage(TTreeTabSheet *page)
{
    m_pageControl->removeTab(m_pageControl->indexOf(page));
    delete page;
}

QList<TTreeTabSheet *> TfrmMainForm::pagesShowing(const QString &fileName) const
{
    QList<TTreeTabSheet *> showing;
    for (TTreeTabSheet *page : pages()) {
        if (AsciiCase::equal(page->FileName(), fileName))
            showing.append(page);
    }
    return showing;
}

bool TfrmMainForm::SelectTabByFileName(const QString &fileName)
{
    const QList<TTreeTabSheet *> showing = pagesShowing(fileName);
    if (showing.isEmpty())
        return false;
    m_pageControl->setCurrentWidget(showing.first());
    return true;
}

void TfrmMainForm::OpenJobFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir())
        return;
    // Every tab already showing the file is activated in turn; none is opened twice.
    const QList<TTreeTabSheet *> showing = pagesShowing(fileName);
    for (TTreeTabSheet *page : showing)
        m_pageControl->setCurrentWidget(page);
    if (!showing.isEmpty())
        return;
    TTreeTabSheet *page = addPage(info.fileName());
    QString error;
    if (!page->LoadFromFile(fileName, &error)) {
        // An empty tab named after an unreadable file could later be saved over it.
        closePage(page);
        UpdateCommandStates();
        m_prompts.error(this, error);
        return;
    }
    page->setFileName(fileName);
}

// --- Command states --------------------------------------------------------------------

bool TfrmMainForm::IsBackupInProgress() const
{
    const TEngineState state = m_queue.State();
    return state == esRunning || state == esPaused;
}

void TfrmMainForm::UpdateCommandStates()
{
    const TTreeTabSheet *page = ActivePage();
    const TEngineState state = m_queue.State();
    const bool tab = page != nullptr;
    const bool focused = tab && page->focusedNode().isValid();

    for (QAction *action : { m_actClose, m_actAddGroup, m_actAddItemToTree, m_actSaveAs })
        action->setEnabled(tab);
    m_actSave->setEnabled(tab && page->Changed());
    for (QAction *action : { m_actEditTreeItem, m_actDeleteItem, m_actCopyTreeItem })
        action->setEnabled(focused);
    for (QAction *action : { m_actRunBackup, m_actBackupTo, m_actTotalBackup })
        action->setEnabled(tab && state != esRunning);
    m_actStopBackup->setEnabled(tab && (state == esRunning || state == esPaused));
    m_actPauseBackup->setEnabled(tab && state == esRunning);

    toolBarEntry(m_actNew)->setVisible(false);
    toolBarEntry(m_actClose)->setVisible(false);
    const bool anyTab = m_pageControl->count() > 0;
    m_pageControl->setVisible(anyTab);
    m_pnlLogo->setVisible(!anyTab);
}

// --- File commands ---------------------------------------------------------------------

void TfrmMainForm::actNewExecute()
{
    addPage(QStringLiteral("new"));
    UpdateCommandStates();
}

void TfrmMainForm::actOpenExecute()
{
    const QString fileName = m_prompts.openFileName(this, jobFileChooser(m_programDir));
    if (fileName.isEmpty())
        return;
    OpenJobFile(fileName);
    UpdateCommandStates();
}

void TfrmMainForm::actSaveExecute()
{
    SavePage(ActivePage());
}

void TfrmMainForm::actSaveAsExecute()
{
    SavePageAs(ActivePage());
}

void TfrmMainForm::writePage(TTreeTabSheet *page, const QString &fileName)
{
    QString error;
    if (page->SaveToFile(fileName, &error))
        page->SetChanged(false);
    else
        m_prompts.error(this, error);
}

void TfrmMainForm::SavePage(TTreeTabSheet *page)
{
    if (!page)
        return;
    if (page->FileName().isEmpty())
        SavePageAs(page);
    else
        writePage(page, page->FileName());
}

void TfrmMainForm::SavePageAs(TTreeTabSheet *page)
{
    if (!page)
        return;
    const QString fileName = m_prompts.saveFileName(this, jobFileChooser(m_programDir));
    if (fileName.isEmpty())
        return;
    page->setFileName(fileName);
    page->setCaption(QFileInfo(fileName).fileName());
    writePage(page, fileName);
}

bool TfrmMainForm::QueryClosePage(TTreeTabSheet *page)
{
    if (!page)
        return true;
    bool answer = true;
    const QString name = page->FileName().isEmpty() ? page->Caption() : page->FileName();
    if (page->Changed()) {
        switch (m_prompts.question(this, QStringLiteral("File \"%1\" changed, save?").arg(name), true)) {
        case TPrompts::Answer::Yes:
            SavePage(page);
            // A cancelled save dialog or a failed write keeps the tab and its changes.
            answer = !page->Changed();
            break;
        case TPrompts::Answer::No:
            break;
        case TPrompts::Answer::Cancel:
            answer = false;
            break;
        }
    }
    // Keep new column widths and splitter position of a document that holds no changes.
    if (page->LayoutChanged() && !page->FileName().isEmpty() && !page->Changed()) {
        QString error;
        if (page->SaveToFile(page->FileName(), &error))
            page->Document()->setLayoutChanged(false);
        else
            m_prompts.error(this, error);
    }
    return answer;
}

void TfrmMainForm::actCloseExecute()
{
    TTreeTabSheet *page = ActivePage();
    if (!page || !QueryClosePage(page))
        return;
    closePage(page);
    UpdateCommandStates();
}

void TfrmMainForm::actExitExecute()
{
    if (IsBackupInProgress()
        && m_prompts.question(this,
               QStringLiteral("Some files are backuping, it is not save to close program now\r\n"
                              "Exit anyway?"),
               false)
            != TPrompts::Answer::Yes)
        return;
    close();
}

// --- Modify commands -------------------------------------------------------------------

void TfrmMainForm::actAddItemToTreeExecute()
{
    if (!m_jobEditor)
        return;
    m_jobEditor->setRecord(TJobNodeData());
    if (m_jobEditor->exec() != QDialog::Accepted)
        return;
    TTreeTabSheet *page = ActivePage();
    if (!page)
        return;
    TJobDocument *document = page->Document();
    const QModelIndex parent = document->GetGroupNode(page->focusedNode());
    document->AddJob(parent, m_jobEditor->record());
    page->expandNode(parent);
}

void TfrmMainForm::actEditTreeItemExecute()
{
    TTreeTabSheet *page = ActivePage();
    if (!page || !m_jobEditor)
        return;
    const QPersistentModelIndex node = page->focusedNode();
    const TJobNodeData *record = page->Document()->nodeData(node);
    if (!record)
        return;
    m_jobEditor->setRecord(*record);
    if (record->isGroup()) {
        page->Document()->setCaption(node, page->RenameGroup(record->Caption));
        return;
    }
    if (!record->isJob() || m_jobEditor->exec() != QDialog::Accepted)
        return;
    page = ActivePage();
    if (!page || !node.isValid() || node.model() != page->Document())
        return;
    page->Document()->EditJob(node, m_jobEditor->record());
    page->Tree()->viewport()->update();
}

void TfrmMainForm::actCopyTreeItemExecute()
{
    if (TTreeTabSheet *page = ActivePage())
        page->CopyItem();
}

void TfrmMainForm::actDeleteItemExecute()
{
    if (TTreeTabSheet *page = ActivePage())
        page->DeleteItem();
}

void TfrmMainForm::actAddGroupExecute()
{
    if (TTreeTabSheet *page = ActivePage())
        page->AddGroup();
}

// --- Backup commands -------------------------------------------------------------------

QList<Platform::UsbDrive> TfrmMainForm::ListUsbDrives() const
{
    return m_driveSource ? m_driveSource() : QList<Platform::UsbDrive>();
}

void TfrmMainForm::RunBackup(const QString &Destination, bool AllJobs)
{
    TTreeTabSheet *page = ActivePage();
    if (!QFileInfo::exists(m_programDir + QStringLiteral("zip.exe"))) {
        m_prompts.message(this, QStringLiteral("Packing engine is not found. Reinstalling the program is required."));
    } else if (m_queue.State() == esPaused) {
        m_queue.RunQueue();
    } else if (page) {
        TJobDocument *document = page->Document();
        for (const QModelIndex &node : document->preOrder()) {
            const TJobNodeData *record = document->nodeData(node);
            // Groups are passed through: a job is taken by its own check box alone.
            if (record && record->isJob() && (AllJobs || document->isChecked(node)))
                m_queue.AddJob(document, node, Destination);
        }
        if (m_queue.WaitingCount() > 0)
            m_queue.RunQueue();
    }
    UpdateCommandStates();
}

void TfrmMainForm::actRunBackupExecute()
{
    RunBackup(QString(), false);
}

void TfrmMainForm::actTotalBackupStandardExecute()
{
    RunBackup(QString(), true);
}

void TfrmMainForm::actStopBackupExecute()
{
    if (m_prompts.question(this, QStringLiteral("Do you want to abort?"), false) != TPrompts::Answer::Yes)
        return;
    // Started runs are not interrupted; they finish and report.
    m_queue.StopQueue();
}

void TfrmMainForm::actPauseBackupExecute()
{
    m_queue.PauseQueue();
}

void TfrmMainForm::actBackupToExecute()
{
    BuildDriveMenu(m_mnuBackupTo);
}

void TfrmMainForm::actTotalBackupExecute()
{
    BuildTotalBackupMenu(m_mnuTotalBackup);
}

void TfrmMainForm::BuildDriveMenu(QMenu *menu)
{
    if (!menu)
        return;
    // Deletes the items, which the menu owns, the placeholder "(Empty)" among them.
    menu->clear();
    addDriveItems(menu, false);
}

void TfrmMainForm::BuildTotalBackupMenu(QMenu *menu)
{
    if (!menu)
        return;
    // From the last towards the third: "Standard Destination" and the separator stay.
    QList<QAction *> items = menu->actions();
    while (items.size() > 2) {
        QAction *item = items.takeLast();
        menu->removeAction(item);
        delete item;
    }
    addDriveItems(menu, true);
}

void TfrmMainForm::addDriveItems(QMenu *menu, bool AllJobs)
{
    const QList<Platform::UsbDrive> drives = ListUsbDrives();
    for (const Platform::UsbDrive &drive : drives) {
        auto *item = new QAction(drive.caption, menu);
        // The caption cannot be split back reliably: a label may hold " - [".
        item->setData(drive.destination);
        connect(item, &QAction::triggered, this, [this, item, AllJobs] { DriveItemClick(item, AllJobs); });
        menu->addAction(item);
    }
    if (drives.isEmpty()) {
        auto *none = new QAction(QStringLiteral("<No USB Devices Present>"), menu);
        none->setEnabled(false);
        menu->addAction(none);
    }
}

void TfrmMainForm::DriveItemClick(QAction *item, bool AllJobs)
{
    if (!item)
        return;
    const QString destination = item->data().toString();
    const auto *parent = qobject_cast<QMenu *>(item->parent());
    if (!parent || destination.isEmpty())
        return;
    if (parent->property("tag").toInt() == 1) {
        RunBackup(destination, AllJobs);
    } else if (TTreeTabSheet *page = ActivePage()) {
        page->BackupImmediately(destination);
    }
}

// --- Tool and help commands ------------------------------------------------------------

void TfrmMainForm::actOptionsExecute()
{
    if (!m_options)
        return;
    m_options->setShowBackupConsole(ShowBackupConsole());
    m_options->setCountOfProcessesAtOnce(CountOfProcessesAtOnce());
    m_options->setTestArchives(m_queue.testArchives());
    if (m_options->exec() != QDialog::Accepted)
        return;
    // Kept until the queue next starts the engine; written to the settings file at the end.
    setShowBackupConsole(m_options->showBackupConsole());
    setCountOfProcessesAtOnce(m_options->countOfProcessesAtOnce());
    m_queue.setTestArchives(m_options->testArchives());
}

void TfrmMainForm::actDonateExecute()
{
    QDesktopServices::openUrl(ProgramAddresses::donationPage());
}

void TfrmMainForm::actProgramUsingExecute()
{
    // A manual removed after the start is handed over all the same.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_helpFileName));
}

void TfrmMainForm::actContactExecute()
{
    if (m_contact)
        m_contact->exec();
}

void TfrmMainForm::actAboutExecute()
{
    if (m_about)
        m_about->exec();
}
