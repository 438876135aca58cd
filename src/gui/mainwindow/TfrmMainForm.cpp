// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmMainForm.h"

#include "core/common/AsciiCase.h"
#include "core/common/PathText.h"
#include "core/common/ProgramDir.h"
#include "core/common/ProgramSettings.h"
#include "core/common/RandomKey.h"
#include "core/engine/PackingProgram.h"
#include "core/queue/ArchiveCommandLine.h"
#include "core/queue/TQueueModel.h"
#include "core/schedule/ScheduleUnits.h"
#include "desktop/DesktopOpen.h"
#include "gui/archives/TfrmArchives.h"
#include "gui/common/DialogParts.h"
#include "gui/common/ProgramAddresses.h"
#include "gui/common/TPrompts.h"
#include "gui/common/TabPages.h"
#include "gui/documents/TJobDefinitionTree.h"
#include "gui/documents/TTreeTabSheet.h"
#include "gui/documents/TfrmAddItem.h"
#include "gui/history/TAttentionMonitor.h"
#include "gui/queue/TJobTree.h"
#include "gui/queue/TOutputDock.h"
#include "gui/queue/TSkippedJobsNotice.h"
#include "gui/windows/TFormStatusManager.h"
#include "gui/windows/TfrmAbout.h"
#include "gui/windows/TfrmContact.h"
#include "gui/windows/TfrmOptions.h"
#include "gui/windows/TfrmSchedule.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>

namespace {

// Job file choosers: "Zalohy (*.zal)|*.zal|Vsetky subory (*.*)|*.*", the first preselected.
TPrompts::FileChooser jobFileChooser(const QString &directory)
{
    // The free function has no tr() of its own, so it borrows the window's, and the filter texts
    // are translated in that class's context.
    return { directory, { TfrmMainForm::tr("Zalohy (*.zal)"), TfrmMainForm::tr("Vsetky subory (*.*)") },
        QStringLiteral("zal") };
}

} // namespace

// The program folder gets its trailing delimiter here because FormCreate() appends file names
// straight onto it: without one, "/opt/prog" would give "/opt/progCorvalentHelp.pdf". The drive
// source is set from the start, so the drive menus work unless setDriveSource() replaces it.
TfrmMainForm::TfrmMainForm(TPrompts &prompts, TQueueModel &queue, const QString &programDir, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_queue(queue)
    , m_programDir(withTrailingDelimiter(programDir))
    , m_driveSource([] { return Platform::ListUsbDrives(); })
{
    setObjectName(QStringLiteral("frmMainForm"));
    setWindowTitle(QStringLiteral("Corvalent"));
    // The window is still hidden, so Qt holds the resize event back until it is shown. That
    // matters because FormResize() uses the job tree and the logo panel, which exist only after
    // FormCreate(). LoadSettings() may replace this placement at the first show.
    setGeometry(320, 239, 916, 662);
    setAcceptDrops(true);
    FormCreate();
}

TfrmMainForm::~TfrmMainForm()
{
    // The tabs and the pages go after this object's own part, the queue after the window:
    // none may call it back.
    m_pageControl->disconnect(this);
    // The queue is held by reference and outlives this window, so a late signal from it would
    // otherwise reach a half-destroyed object.
    m_queue.disconnect(this);
    // The pages are child widgets, destroyed by the base class after this body has run. While they
    // go they could still emit captionChanged or commandStatesChanged, whose handlers use members
    // that no longer exist.
    for (TTreeTabSheet *page : pages())
        page->disconnect(this);
}

// Builds everything that does not depend on the settings file; LoadSettings() waits for the first
// show. The order matters: the connections below dereference the tab control, the job tree and the
// output dock, so they come after the create steps.
void TfrmMainForm::FormCreate()
{
    m_ownCopy = isOwnCopy(m_programDir);
    m_settingsFileName = TProgramSettings::fileNameFor(m_programDir);
    m_helpFileName = m_programDir + QStringLiteral("CorvalentHelp.pdf");
    createActions();
    createMenus();
    createToolBar();
    createClientArea();
    // Opening, closing and switching tabs all change the current index, so this one connection
    // covers most tab changes. The handler looks up toolbar entries without a null check, so the
    // toolbar must be filled before the first tab is added.
    connect(m_pageControl, &QTabWidget::currentChanged, this, &TfrmMainForm::UpdateCommandStates);
    connect(&m_queue, &TQueueModel::EngineEnded, this, &TfrmMainForm::UpdateCommandStates);
    connect(&m_queue, &TQueueModel::commandStatesChanged, this, &TfrmMainForm::UpdateCommandStates);
    connect(m_jobTree, &TJobTree::showOutputRequested, m_outputDock, &TOutputDock::showOutput);
    connect(m_jobTree, &TJobTree::folderNotOpened, this, [this](const QString &path) {
        m_prompts.error(this,
            tr("The folder could not be opened: no program to show folders was found, or it failed.\n"
               "It is \"%1\".")
                .arg(path));
    });
    // The callback collects the documents anew on each call, so no stored list can keep pointing
    // to the document of a closed tab.
    m_attentionMonitor = new TAttentionMonitor(
        [this] {
            QList<TJobDocument *> documents;
            for (TTreeTabSheet *page : pages())
                documents << page->document();
            return documents;
        },
        this);
    connect(m_attentionMonitor, &TAttentionMonitor::marksChanged, this, &TfrmMainForm::updateAttentionNote);
    seedRandomKeyFromClock();
}

// Keeps plain pointers and does not take over deletion. Until this is called they are null, and
// the commands that use them check for that and do nothing.
void TfrmMainForm::setWindows(TfrmOptions *options, TfrmAddItem *jobEditor, TfrmAbout *about, TfrmContact *contact)
{
    m_options = options;
    m_jobEditor = jobEditor;
    m_about = about;
    m_contact = contact;
}

// --- Window events ---------------------------------------------------------------------

void TfrmMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again when a hidden or minimised window returns. Running FormShow() again
    // would reload the settings over the current ones and reopen the files of the last session.
    if (m_shown)
        return;
    // Set before FormShow(), so a further show event raised while the window state is being
    // restored does not enter it a second time.
    m_shown = true;
    FormShow();
}

// The order matters: LoadSettings() opens the tabs and sizes the queue panel,
// UpdateCommandStates() then sees those tabs, and FormResize() reads the height the job tree has
// by then.
void TfrmMainForm::FormShow()
{
    // Looked up once, at the first show; a manual added later enables the command at the next
    // start.
    if (!QFileInfo::exists(m_helpFileName))
        m_actProgramUsing->setEnabled(false);
    LoadSettings();
    UpdateCommandStates();
    FormResize();
    // The files of the last session are open: their jobs' runs are looked up now and hourly.
    m_attentionMonitor->start();
    // After the window has appeared; a missing packing program ends the program through
    // the ordinary close path.
    QMetaObject::invokeMethod(this, &TfrmMainForm::checkPackingEngine, Qt::QueuedConnection);
}

void TfrmMainForm::checkPackingEngine()
{
    if (PackingProgram::isPresentIn(m_programDir))
        return;
    m_prompts.message(this,
        tr("Packing engine is not found. Reinstalling the program is required.\r\n"
           "Program halted"));
    // Goes through closeEvent(), so changed files are still offered for saving, and a cancelled
    // question leaves the window open. RunBackup() checks for the packing program again for that
    // case.
    close();
}

void TfrmMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Centres the logo in the part of the window above the queue, a little up and to the left, with
// the hint right below it. With a window of 916 x 662, a job tree 150 high and a logo of 300 x
// 100, top is 256 - 50 - 20 = 186 and left is 458 - 150 - 2 = 306; the hint starts at 286.
void TfrmMainForm::FormResize()
{
    // Integer divisions truncate toward zero, as the placement rule wants.
    const int top = (height() - m_jobTree->height()) / 2 - m_pnlLogo->height() / 2 - 20;
    const int left = width() / 2 - m_pnlLogo->width() / 2 - 2;
    m_pnlLogo->move(left, top);
    // The panels are placed by hand and not by a layout, so they are raised to keep sibling
    // widgets from covering them.
    m_pnlLogo->raise();
    m_pnlStartHint->move(width() / 2 - m_pnlStartHint->width() / 2, top + m_pnlLogo->height());
    m_pnlStartHint->raise();
}

void TfrmMainForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event is what keeps the window open. Nothing has been shut down by then, so the
    // queue goes on as before.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    emit closedForGood();
    // Runs already started finish while the event loop serves them; nothing new starts.
    m_queue.shutdown();
}

// Decides whether the window may close: each tab is asked in turn, then the settings are written.
// No tab is closed here, so after a refusal all of them are still open, though some may already
// have been saved.
bool TfrmMainForm::FormCloseQuery()
{
    for (TTreeTabSheet *page : pages()) {
        // The first refusal ends the questions and also skips SaveSettings(), since the session
        // goes on.
        if (!QueryClosePage(page))
            return false;
    }
    QString error;
    // The list of open files is taken while the tabs still exist. A failed write is reported but
    // does not hold the window open.
    if (!SaveSettings(&error))
        m_prompts.error(this,
            tr("The settings could not be saved to \"%1\": %2")
                .arg(QDir::toNativeSeparators(m_settingsFileName), error));
    return true;
}

void TfrmMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepting here is what lets Qt deliver the drop; drags without URLs, such as plain text, are
    // turned away.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMainForm::dropEvent(QDropEvent *event)
{
    event->acceptProposedAction();
    FormDropFiles(droppedPaths(event->mimeData()));
}

void TfrmMainForm::FormDropFiles(const QStringList &paths)
{
    // OpenJobFile() passes over folders and missing files without a message, so a mixed drop opens
    // what it can. Each opened file becomes the active tab, so the last one stays in front.
    for (const QString &path : paths)
        OpenJobFile(path);
}

void TfrmMainForm::openFilesOfAnotherStart(const QStringList &paths)
{
    FormDropFiles(paths);
    UpdateCommandStates();
    // Clears the minimised bit alone: a window that was maximised before it was minimised comes
    // back maximised, not at its normal size.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// --- Settings --------------------------------------------------------------------------

bool TfrmMainForm::ShowBackupConsole() const
{
    // The queue holds this value and the window keeps no copy, so the Options window and
    // SaveSettings() read what is really in force.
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

// Applies the settings file to the window, the queue and the tabs, in that order. It needs a
// window that is already shown, because the splitter height used below is only meaningful after
// layout.
void TfrmMainForm::LoadSettings()
{
    TProgramSettings settings;
    settings.read(m_settingsFileName);

    TFormStatusManager().RestoreFormState(settings, this);
    setShowBackupConsole(settings.ShowBackupConsole());
    setCountOfProcessesAtOnce(settings.CountOfProcessesAtOnce());
    // A whole copy is kept because the queue gets derived packing choices, from which the single
    // settings could not be read back for the Options window and SaveSettings().
    m_packingSettings = settings;
    m_queue.setPackingChoices(packingChoicesFrom(m_packingSettings));
    m_queue.setHooks(TBackupHooks::fromSettings(m_packingSettings));
    const int queueHeight = settings.JobPanelHeight();
    // The queue panel gets its saved height and the tabs the rest: in a splitter 600 high with a
    // handle of 5 and a saved height of 150, the sizes are 445 and 150. If the saved height
    // exceeds the space, qMax keeps the upper size at 0 instead of negative.
    m_splLog->setSizes({ qMax(0, m_splLog->height() - m_splLog->handleWidth() - queueHeight), queueHeight });

    // Opening in the saved order restores the tab order. Files deleted or moved since then are
    // passed over by OpenJobFile().
    for (const QString &fileName : settings.lastFilesOpened())
        OpenJobFile(fileName);

    // Comes after the loop because each opened file takes the focus. If the active tab had no file
    // name when the settings were saved, the name is empty and the last opened file stays in
    // front.
    const QString activePage = settings.activePage();
    if (!activePage.isEmpty())
        SelectTabByFileName(activePage);
}

bool TfrmMainForm::SaveSettings(QString *error)
{
    // Read first: keys this version does not know stay as they are.
    TProgramSettings settings;
    settings.read(m_settingsFileName);
    QStringList fileNames;
    // A tab that was never saved adds an empty name; OpenJobFile() ignores such an entry when the
    // list is loaded.
    for (const TTreeTabSheet *page : pages())
        fileNames << page->FileName();
    settings.setLastFilesOpened(fileNames);
    const TTreeTabSheet *active = activePage();
    settings.setActivePage(active ? active->FileName() : QString());
    settings.setShowBackupConsole(ShowBackupConsole());
    settings.setCountOfProcessesAtOnce(CountOfProcessesAtOnce());
    // The job tree's height stands for the lower splitter part, which LoadSettings() sets from
    // this value.
    settings.setJobPanelHeight(m_jobTree->height());
    settings.setTestArchives(m_queue.testArchives());
    // These values come from the copy made at load and updated by the Options window, not from the
    // file just read, so a change made to these keys in the file while the program runs is
    // overwritten. The archive test and the hooks are taken from the queue instead.
    settings.setStoreCompressed(m_packingSettings.StoreCompressed());
    settings.setCompressionLevel(m_packingSettings.compressionLevel());
    settings.setFullReadAfterDays(m_packingSettings.fullReadAfterDays());
    settings.setLanguage(m_packingSettings.language());
    settings.setRunBeforeBackup(m_queue.hooks().before);
    settings.setRunAfterBackup(m_queue.hooks().after);
    TFormStatusManager().SaveFormState(settings, this);
    return settings.write(m_settingsFileName, error);
}

// --- Tabs ------------------------------------------------------------------------------

TTreeTabSheet *TfrmMainForm::activePage() const
{
    // Null when no tab is open, since the cast passes a null widget through; callers must check.
    return qobject_cast<TTreeTabSheet *>(m_pageControl->currentWidget());
}

QList<TTreeTabSheet *> TfrmMainForm::pages() const
{
    return tabPages<TTreeTabSheet>(m_pageControl);
}

QAction *TfrmMainForm::toolBarEntry(const QAction *action) const
{
    // Gives null for an action without an entry. UpdateCommandStates() dereferences the results
    // for New and Close unchecked, so those two must stay in the list.
    for (const auto &[shown, entry] : m_toolBarEntries) {
        if (shown == action)
            return entry;
    }
    return nullptr;
}

// Makes a tab, wires it up and activates it. The page has no file name yet: the caller sets one
// after a successful load, and a new document gets one at its first save.
TTreeTabSheet *TfrmMainForm::addPage(const QString &caption)
{
    auto *page = new TTreeTabSheet(m_prompts);
    page->setCaption(caption);
    page->setEditAction(m_actEditTreeItem);
    page->setQueue(&m_queue);
    connect(page, &TTreeTabSheet::driveMenuRequested, this, &TfrmMainForm::BuildDriveMenu);
    page->PopupMenu()->addSeparator();
    page->PopupMenu()->addAction(m_actArchives);
    // The tab index is looked up at each signal, because it shifts when a tab to the left is
    // closed. The connection ends with the page, so the captured pointer cannot outlive it.
    connect(page, &TTreeTabSheet::captionChanged, this,
        [this, page](const QString &text) { m_pageControl->setTabText(m_pageControl->indexOf(page), text); });
    connect(page, &TTreeTabSheet::commandStatesChanged, this, &TfrmMainForm::UpdateCommandStates);
    // Done last: becoming the current tab runs UpdateCommandStates() through currentChanged, which
    // already reads the page's document and focused node. The tab control also takes ownership of
    // the page here.
    m_pageControl->setCurrentIndex(m_pageControl->addTab(page, caption));
    return page;
}

void TfrmMainForm::closePage(TTreeTabSheet *page)
{
    // removeTab() only takes the page out and does not delete it, hence the delete below. The
    // caller's pointer is invalid afterwards. If this was the current tab, currentChanged fires
    // while the page still exists.
    m_pageControl->removeTab(m_pageControl->indexOf(page));
    delete page;
}

QList<TTreeTabSheet *> TfrmMainForm::pagesShowing(const QString &fileName) const
{
    QList<TTreeTabSheet *> showing;
    for (TTreeTabSheet *page : pages()) {
        // The names are compared as text, with no path resolved: "/data/Jobs.zal" matches
        // "/data/jobs.ZAL", but a relative spelling of the same path does not match.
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
    // Returns without a message, because session restore and drops hand over whatever paths they
    // have.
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
        // Run before the message box, so that behind it the window already shows the remaining
        // tabs, or the logo if there are none.
        UpdateCommandStates();
        m_prompts.error(this, error);
        return;
    }
    // The name is set only after a successful load. It has to precede applyTo(), because the run
    // history is looked up by file name.
    page->setFileName(fileName);
    m_attentionMonitor->applyTo(page->document());
}

// --- Command states --------------------------------------------------------------------

bool TfrmMainForm::IsBackupInProgress() const
{
    const TEngineState state = m_queue.State();
    // A paused queue counts as in progress too, so actExitExecute() asks before leaving it.
    return state == esRunning || state == esPaused;
}

// Derives every state afresh from the active tab and the queue, so it can be called at any time
// and repeatedly. Signals of the tabs and the queue call it, and commands call it directly after
// their changes.
void TfrmMainForm::UpdateCommandStates()
{
    const TTreeTabSheet *page = activePage();
    const TEngineState state = m_queue.State();
    const bool tab = page != nullptr;
    const bool focused = tab && page->focusedNode().isValid();

    for (QAction *action : { m_actClose, m_actAddGroup, m_actAddItemToTree, m_actSaveAs })
        action->setEnabled(tab);
    m_actSave->setEnabled(tab && page->Changed());
    for (QAction *action : { m_actEditTreeItem, m_actDeleteItem, m_actCopyTreeItem })
        action->setEnabled(focused);
    // Empty without a focused node or when the node has no record. Archives needs a job, so a
    // focused group leaves that command disabled while Edit and Delete stay enabled.
    const std::optional<TJobNodeData> focusedRecord
        = focused ? page->document()->nodeData(page->focusedNode()) : std::nullopt;
    m_actArchives->setEnabled(focusedRecord && focusedRecord->isJob());
    // Run stays enabled while paused because RunBackup() then resumes the queue. With a tab open,
    // running gives Run off, Stop on, Pause on; paused gives Run on, Stop on, Pause off; any other
    // state leaves only Run on.
    for (QAction *action : { m_actRunBackup, m_actBackupTo, m_actTotalBackup })
        action->setEnabled(tab && state != esRunning);
    m_actStopBackup->setEnabled(tab && (state == esRunning || state == esPaused));
    m_actPauseBackup->setEnabled(tab && state == esRunning);
    m_actClearFinishedRows->setEnabled(m_queue.hasEndedRows());
    updateAttentionNote();

    toolBarEntry(m_actNew)->setVisible(false);
    toolBarEntry(m_actClose)->setVisible(false);
    // The tab control and the logo with its hint exclude each other: an empty window shows how to
    // begin instead of a bare tab frame.
    const bool anyTab = m_pageControl->count() > 0;
    m_pageControl->setVisible(anyTab);
    m_pnlLogo->setVisible(!anyTab);
    m_pnlStartHint->setVisible(!anyTab);
}

// --- File commands ---------------------------------------------------------------------

void TfrmMainForm::actNewExecute()
{
    addPage(QStringLiteral("new"));
    UpdateCommandStates();
}

void TfrmMainForm::actOpenExecute()
{
    const QString fileName = m_prompts.openFileName(this, jobFileChooser(fileDialogDirectory()));
    if (fileName.isEmpty())
        return;
    // Remembered before the file is opened, so the next dialog starts in this folder even if
    // loading fails.
    m_lastDialogFolder = QFileInfo(fileName).absolutePath();
    OpenJobFile(fileName);
    UpdateCommandStates();
}

QString TfrmMainForm::fileDialogDirectory() const
{
    // An installed program's folder is no place for the user's files; a copy of one's own
    // keeps its job files beside it.
    if (m_ownCopy)
        return m_programDir;
    // A tab that was never saved has no folder to offer, so the choice falls through to the last
    // folder used.
    if (const TTreeTabSheet *page = activePage(); page && !page->FileName().isEmpty())
        return QFileInfo(page->FileName()).absolutePath();
    if (!m_lastDialogFolder.isEmpty())
        return m_lastDialogFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void TfrmMainForm::actSaveExecute()
{
    SavePage(activePage());
}

void TfrmMainForm::actSaveAsExecute()
{
    SavePageAs(activePage());
}

// The changed mark is cleared only after a successful write. QueryClosePage() relies on this: it
// reads the mark after saving to learn whether the tab may close.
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
    // A cancelled dialog gives an empty name and leaves the tab's name, caption and changed mark
    // as they were.
    const QString fileName = m_prompts.saveFileName(this, jobFileChooser(fileDialogDirectory()));
    if (fileName.isEmpty())
        return;
    m_lastDialogFolder = QFileInfo(fileName).absolutePath();
    page->setFileName(fileName);
    page->setCaption(QFileInfo(fileName).fileName());
    writePage(page, fileName);
    // Runs of a file are kept under its name: the history of the new one may differ.
    m_attentionMonitor->applyTo(page->document());
}

// Asks about unsaved changes and returns whether the page may go; closing it is left to the
// caller. No page at all counts as agreement.
bool TfrmMainForm::QueryClosePage(TTreeTabSheet *page)
{
    if (!page)
        return true;
    bool answer = true;
    const QString name = page->FileName().isEmpty() ? page->Caption() : page->FileName();
    if (page->Changed()) {
        switch (m_prompts.question(this, tr("File \"%1\" changed, save?").arg(name), true)) {
        case TPrompts::Answer::Yes:
            SavePage(page);
            // A cancelled save dialog or a failed write keeps the tab and its changes.
            answer = !page->Changed();
            break;
        // The page may close but stays marked as changed. That also keeps it out of the layout
        // save below, which would write the very changes the user has just declined.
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
        // The whole document is written, which is harmless here since it differs from the file in
        // layout alone. A failure is reported but does not alter the answer: lost column widths
        // are no reason to keep a tab open.
        if (page->SaveToFile(page->FileName(), &error))
            page->document()->setLayoutChanged(false);
        else
            m_prompts.error(this, error);
    }
    return answer;
}

void TfrmMainForm::actCloseExecute()
{
    TTreeTabSheet *page = activePage();
    if (!page || !QueryClosePage(page))
        return;
    closePage(page);
    UpdateCommandStates();
}

void TfrmMainForm::actExitExecute()
{
    if (IsBackupInProgress()
        && m_prompts.question(this,
               tr("Some files are backuping, it is not save to close program now\r\n"
                  "Exit anyway?"),
               false)
            != TPrompts::Answer::Yes)
        return;
    // Still passes through closeEvent(), so each changed tab asks its own question after this one.
    close();
}

// --- Modify commands -------------------------------------------------------------------

void TfrmMainForm::actAddItemToTreeExecute()
{
    TTreeTabSheet *page = activePage();
    if (!m_jobEditor || !page)
        return;
    m_jobEditor->setRecord(TJobNodeData());
    // The dialog runs its own event loop, during which the tab may be closed. The guarded pointer
    // then turns null, and the caption maker returns the text unchanged.
    const QPointer<TJobDocument> target = page->document();
    m_jobEditor->setCaptionMaker(
        [target](const QString &text) { return target ? target->captionForJob({}, text) : text; });
    if (m_jobEditor->exec() != QDialog::Accepted)
        return;
    // Read again because tabs may have been opened or closed while the dialog was up; the earlier
    // pointer may belong to a deleted page.
    page = activePage();
    if (!page)
        return;
    TJobDocument *document = page->document();
    const QModelIndex parent = document->GetGroupNode(page->focusedNode());
    document->AddJob(parent, m_jobEditor->record());
    page->expandNode(parent);
}

void TfrmMainForm::actEditTreeItemExecute()
{
    TTreeTabSheet *page = activePage();
    if (!page || !m_jobEditor)
        return;
    // A persistent index follows its node when rows are inserted or removed while the dialog is
    // open, and turns invalid when the node itself is deleted. A plain index could end up pointing
    // to another job.
    const QPersistentModelIndex node = page->focusedNode();
    const std::optional<TJobNodeData> record = page->document()->nodeData(node);
    if (!record)
        return;
    m_jobEditor->setRecord(*record);
    // Groups have nothing but a caption to edit, so they are renamed through the page and the job
    // editor is not opened.
    if (record->isGroup()) {
        page->document()->setCaption(node, page->RenameGroup(record->Caption));
        return;
    }
    const QPointer<TJobDocument> target = page->document();
    m_jobEditor->setCaptionMaker([target, node](const QString &text) {
        return target && node.isValid() ? target->captionForJob(node, text) : text;
    });
    if (!record->isJob() || m_jobEditor->exec() != QDialog::Accepted)
        return;
    page = activePage();
    // The record is written only if the node still exists and belongs to the document now in
    // front. After a switch to another tab the edit is dropped, since the index means nothing to
    // that other model.
    if (!page || !node.isValid() || node.model() != page->document())
        return;
    page->document()->editJob(node, m_jobEditor->record());
    page->Tree()->viewport()->update();
}

void TfrmMainForm::actCopyTreeItemExecute()
{
    if (TTreeTabSheet *page = activePage())
        page->CopyItem();
}

void TfrmMainForm::actDeleteItemExecute()
{
    if (TTreeTabSheet *page = activePage())
        page->DeleteItem();
}

void TfrmMainForm::actAddGroupExecute()
{
    if (TTreeTabSheet *page = activePage())
        page->AddGroup();
}

// --- Backup commands -------------------------------------------------------------------

QList<Platform::UsbDrive> TfrmMainForm::ListUsbDrives() const
{
    // Calling an empty std::function would throw, so an unset source counts as no drives, and the
    // menus show their disabled entry.
    return m_driveSource ? m_driveSource() : QList<Platform::UsbDrive>();
}

// The checks run in order of precedence: a missing packing program stops everything, a paused
// queue is resumed, and only otherwise are jobs queued. A Total Backup to a drive given while
// paused therefore adds no jobs, and both arguments go unused.
void TfrmMainForm::RunBackup(const QString &Destination, bool AllJobs)
{
    TTreeTabSheet *page = activePage();
    if (!PackingProgram::isPresentIn(m_programDir)) {
        m_prompts.message(this, tr("Packing engine is not found. Reinstalling the program is required."));
    } else if (m_queue.State() == esPaused) {
        m_queue.RunQueue();
    } else if (page) {
        TJobDocument *document = page->document();
        const QModelIndexList jobs = document->jobsToBackUp(AllJobs);
        // A command that does nothing must say why.
        if (jobs.isEmpty())
            m_prompts.message(this,
                AllJobs ? tr("The job file holds no backup job.")
                        : tr("No job is checked. Tick the jobs to back up, or choose Total Backup for all of them."));
        for (const QModelIndex &job : jobs)
            m_queue.AddJob(document, job, Destination);
        // Asks the queue and does not go by the number of jobs handed over, because the queue may
        // have left some out for their destination; with nothing waiting, it is not started.
        if (m_queue.waitingCount() > 0)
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
    // Nothing new starts while the user makes up their mind: a queue that went on meanwhile
    // could finish before the answer. "No" lets it go on.
    m_queue.holdStarts();
    const bool stop = m_prompts.question(this, tr("Do you want to abort?"), false) == TPrompts::Answer::Yes;
    // Started runs are not interrupted; they finish and report.
    if (stop)
        m_queue.StopQueue();
    // Runs for either answer, so every hold has its release; an early return added above would
    // break that pair. It comes after StopQueue(), as a waiting job could otherwise start between
    // the two calls.
    m_queue.releaseStarts();
}

void TfrmMainForm::actPauseBackupExecute()
{
    m_queue.PauseQueue();
}

void TfrmMainForm::actClearFinishedRowsExecute()
{
    m_queue.clearFinishedRows();
}

void TfrmMainForm::actBackupToExecute()
{
    // The submenu is rebuilt on each call, so it lists the drives plugged in at that moment.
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
    // Taking items from the end leaves the first two untouched: of five, the fifth, fourth and
    // third go. The list is a copy, so removing actions from the menu does not disturb the loop.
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
        // The menu must be the parent: DriveItemClick() reads it to tell which menu was used, and
        // clear() deletes the items on that ground.
        auto *item = new QAction(drive.caption, menu);
        // The caption cannot be split back reliably: a label may hold " - [".
        item->setData(drive.destination);
        connect(item, &QAction::triggered, this, [this, item, AllJobs] { DriveItemClick(item, AllJobs); });
        menu->addAction(item);
    }
    if (drives.isEmpty()) {
        auto *none = new QAction(tr("<No USB Devices Present>"), menu);
        // Disabled and without a destination, so it cannot start a backup; it is there so that the
        // menu does not open empty.
        none->setEnabled(false);
        menu->addAction(none);
    }
}

void TfrmMainForm::DriveItemClick(QAction *item, bool AllJobs)
{
    if (!item)
        return;
    // An item without a destination is ignored. Passed on, an empty string would make RunBackup()
    // use the jobs' own destinations instead of a drive.
    const QString destination = item->data().toString();
    const auto *parent = qobject_cast<QMenu *>(item->parent());
    if (!parent || destination.isEmpty())
        return;
    // The main menu's two submenus back up the tab's jobs; a job tree's popup backs up its node.
    if (parent == m_mnuBackupTo || parent == m_mnuTotalBackup) {
        RunBackup(destination, AllJobs);
    } else if (TTreeTabSheet *page = activePage()) {
        // AllJobs plays no part here, since the popup concerns a single node.
        page->BackupImmediately(destination);
    }
}

// --- Tool and help commands ------------------------------------------------------------

void TfrmMainForm::actOptionsExecute()
{
    if (!m_options)
        return;
    // The window is filled from the values in force before each opening, so entries left from a
    // cancelled visit do not reappear.
    m_options->setShowBackupConsole(ShowBackupConsole());
    m_options->setCountOfProcessesAtOnce(CountOfProcessesAtOnce());
    m_options->setTestArchives(m_queue.testArchives());
    m_options->setStoreCompressed(m_packingSettings.StoreCompressed());
    m_options->setCompressionLevel(m_packingSettings.compressionLevel());
    m_options->setFullReadAfterDays(m_packingSettings.fullReadAfterDays());
    m_options->setHooks(m_queue.hooks());
    m_options->setLanguage(m_packingSettings.language());
    if (m_options->exec() != QDialog::Accepted)
        return;
    // Kept until the queue next starts the engine; written to the settings file at the end.
    setShowBackupConsole(m_options->showBackupConsole());
    setCountOfProcessesAtOnce(m_options->countOfProcessesAtOnce());
    m_packingSettings.setTestArchives(m_options->testArchives());
    m_packingSettings.setStoreCompressed(m_options->storeCompressed());
    m_packingSettings.setCompressionLevel(m_options->compressionLevel());
    m_packingSettings.setFullReadAfterDays(m_options->fullReadAfterDays());
    m_packingSettings.setLanguage(m_options->language());
    // Must follow the setters above, as the choices are computed from the whole set. This is also
    // how the archive test setting reaches the queue, from which SaveSettings() later takes it.
    m_queue.setPackingChoices(packingChoicesFrom(m_packingSettings));
    m_queue.setHooks(m_options->hooks());
}

void TfrmMainForm::updateAttentionNote()
{
    const TTreeTabSheet *page = activePage();
    const int count = page ? page->document()->attentionCount() : 0;
    // The count is passed as the plural argument, so a translation can choose the right form;
    // without one, three jobs read "3 job(s) need attention".
    m_lblAttention->setText(count > 0 ? tr("%n job(s) need attention", nullptr, count) : QString());
    m_lblAttention->setVisible(count > 0);
}

void TfrmMainForm::actScheduleExecute()
{
    const TTreeTabSheet *page = activePage();
    auto *window = new TfrmSchedule(scheduledRunner(m_programDir), ScheduleUnits::unitDirectory(), this);
    // open() returns at once, so the window outlives this method and has to delete itself when
    // closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setJobFile(page ? page->FileName() : QString());
    window->refresh();
    window->open();
}

void TfrmMainForm::actArchivesExecute()
{
    const TTreeTabSheet *page = activePage();
    // Checked here as well as in UpdateCommandStates(), so a call that does not come through the
    // enabled menu entry gets an explanation.
    const std::optional<TJobNodeData> job
        = page ? page->document()->nodeData(page->focusedNode()) : std::optional<TJobNodeData>();
    if (!job || !job->isJob()) {
        m_prompts.message(this, tr("Select a job first: its archives are shown."));
        return;
    }
    TfrmArchives *window = TfrmArchives::forJob(m_prompts, *job, this);
    window->show();
    window->refresh();
}

void TfrmMainForm::actQueueRowArchivesExecute()
{
    // Without a current row the index gives -1, and a null record ends the command.
    const TQueueNodeData *row = m_queue.nodeData(m_jobTree->currentIndex().row());
    if (row == nullptr)
        return;
    // The row's own destination (an override given when queuing included) and caption.
    TJobNodeData job;
    // A job record is put together from the row itself, so no open tab is needed: the job's file
    // may have been closed since it was queued.
    job.NodeType = ntJob;
    job.Caption = row->Caption;
    job.DestinationDirectory = row->Destination;
    TfrmArchives *window = TfrmArchives::forJob(m_prompts, job, this);
    window->show();
    window->refresh();
}

void TfrmMainForm::actDonateExecute()
{
    QDesktopServices::openUrl(ProgramAddresses::donationPage());
}

void TfrmMainForm::actProgramUsingExecute()
{
    // A manual removed after the start is handed over all the same; a desktop that cannot
    // show it gets the user told where it is.
    Platform::openLocalPath(m_helpFileName, this, [this] {
        // The link's target is where a file manager finds the manual.
        const QString shown = QFileInfo(m_helpFileName).canonicalFilePath();
        // canonicalFilePath() is empty when the file no longer exists; the path the program looked
        // for is shown then.
        m_prompts.error(this,
            tr("The manual could not be opened: no program to show PDF files was found.\n"
               "It is the file \"%1\".")
                .arg(shown.isEmpty() ? m_helpFileName : shown));
    });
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
