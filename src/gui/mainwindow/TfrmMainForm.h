// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/common/ProgramSettings.h"
#include "core/platform/DriveList.h"

#include <QList>
#include <QMainWindow>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class TAttentionMonitor;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class TfrmAbout;
class TfrmAddItem;
class TfrmContact;
class TfrmOptions;
class TJobTree;
class TOutputDock;
class TQueueModel;
class TSkippedJobsNotice;
class TPrompts;
class TTreeTabSheet;

// The main window: commands, the job file tabs, the processing queue and the program's
// settings file.
class TfrmMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // `programDir` is where "Corvalent.ini", the manual and "zip.exe" are looked for. The
    // window shows `queue` and shuts it down when it closes for good.
    TfrmMainForm(TPrompts &prompts, TQueueModel &queue, const QString &programDir, QWidget *parent = nullptr);
    ~TfrmMainForm() override;

    // The windows made once at program start, after this one.
    void setWindows(TfrmOptions *options, TfrmAddItem *jobEditor, TfrmAbout *about, TfrmContact *contact);

    QString ProgramDir() const { return m_programDir; }
    QString SettingsFileName() const { return m_settingsFileName; }
    QString HelpFileName() const { return m_helpFileName; }
    // Where Open and Save As start: the program folder in a copy of the user's own (see
    // isOwnCopy); otherwise the active tab's folder, else the folder of the last file chosen,
    // else the user's documents folder.
    QString fileDialogDirectory() const;
    bool ShowBackupConsole() const;
    void setShowBackupConsole(bool show);
    int CountOfProcessesAtOnce() const;
    void setCountOfProcessesAtOnce(int count);

    TJobTree *JobTree() const { return m_jobTree; }
    QTabWidget *PageControl1() const { return m_pageControl; }
    QWidget *pnlLogo() const { return m_pnlLogo; }
    QToolBar *ToolBar1() const { return m_toolBar; }
    QSplitter *splLog() const { return m_splLog; }
    TfrmAddItem *jobEditor() const { return m_jobEditor; }

    TTreeTabSheet *activePage() const;
    QList<TTreeTabSheet *> pages() const;
    // The pages showing `fileName` (compared ignoring the case of A to Z), in tab order.
    QList<TTreeTabSheet *> pagesShowing(const QString &fileName) const;
    // The toolbar entry that shows `action` (a button pointing to it).
    QAction *toolBarEntry(const QAction *action) const;

    void UpdateCommandStates();
    void OpenJobFile(const QString &fileName);
    // Activates the first tab, in tab order, showing that file; false when none does.
    bool SelectTabByFileName(const QString &fileName);
    void LoadSettings();
    // False with a message in `error` when the settings file could not be written.
    bool SaveSettings(QString *error);

    void SavePage(TTreeTabSheet *page);
    void SavePageAs(TTreeTabSheet *page);
    bool QueryClosePage(TTreeTabSheet *page);
    void FormDropFiles(const QStringList &paths);
    // Another start of the program handed over its job files: they open as tabs, and the
    // window comes to the front, restored if it was minimised.
    void openFilesOfAnotherStart(const QStringList &paths);
    bool IsBackupInProgress() const;

    QAction *actNew() const { return m_actNew; }
    QAction *actOpen() const { return m_actOpen; }
    QAction *actSave() const { return m_actSave; }
    QAction *actSaveAs() const { return m_actSaveAs; }
    QAction *actClose() const { return m_actClose; }
    QAction *actExit() const { return m_actExit; }
    QAction *actAddItemToTree() const { return m_actAddItemToTree; }
    QAction *actCopyTreeItem() const { return m_actCopyTreeItem; }
    QAction *actEditTreeItem() const { return m_actEditTreeItem; }
    QAction *actDeleteItem() const { return m_actDeleteItem; }
    QAction *actAddGroup() const { return m_actAddGroup; }
    QAction *actRunBackup() const { return m_actRunBackup; }
    QAction *actBackupTo() const { return m_actBackupTo; }
    QAction *actTotalBackup() const { return m_actTotalBackup; }
    QAction *actTotalBackupStandard() const { return m_actTotalBackupStandard; }
    QAction *actStopBackup() const { return m_actStopBackup; }
    QAction *actPauseBackup() const { return m_actPauseBackup; }
    // Beyond the original commands: takes the rows of ended runs out of the queue.
    QAction *actClearFinishedRows() const { return m_actClearFinishedRows; }
    QAction *actOptions() const { return m_actOptions; }
    // Beyond the original commands: schedules the active job file's backups.
    QAction *actSchedule() const { return m_actSchedule; }
    // "Archives of a job" for the active tab's focused job (menu and the job tree's popup).
    QAction *actArchives() const { return m_actArchives; }
    // The same for the job of the queue's focused row (the queue's popup).
    QAction *actQueueRowArchives() const { return m_actQueueRowArchives; }
    QAction *actDonate() const { return m_actDonate; }
    QAction *actProgramUsing() const { return m_actProgramUsing; }
    QAction *actContact() const { return m_actContact; }
    QAction *actAbout() const { return m_actAbout; }

    // Where the USB drives come from (tests give fixture drives); Platform::ListUsbDrives
    // unless set.
    using DriveSource = std::function<QList<Platform::UsbDrive>()>;
    void setDriveSource(DriveSource source) { m_driveSource = std::move(source); }
    QList<Platform::UsbDrive> ListUsbDrives() const;
    // The output of runs while "Show console while backuping" is on, and on request.
    TOutputDock *outputDock() const { return m_outputDock; }
    // Names the jobs a backup command left out for their destination.
    TSkippedJobsNotice *skippedJobsNotice() const { return m_skippedJobsNotice; }
    // The status bar's line of text (the jobs left out).
    QLabel *lblStatus() const { return m_lblStatus; }
    // What the empty window shows under the logo: how to begin.
    QWidget *pnlStartHint() const { return m_pnlStartHint; }
    // The run marks of the open files' jobs, from the run history and their schedules.
    TAttentionMonitor *attentionMonitor() const { return m_attentionMonitor; }
    // The status bar's note of how many jobs of the active file need attention.
    QLabel *lblAttention() const { return m_lblAttention; }
    QMenu *mnuBackupTo() const { return m_mnuBackupTo; }
    QMenu *mnuTotalBackup() const { return m_mnuTotalBackup; }

    // Queues the jobs of the active tab, checked ones or all, to their own destinations
    // (`Destination` empty) or to `Destination`; a paused engine is only resumed.
    void RunBackup(const QString &Destination, bool AllJobs);
    // Replaces every item of `menu` with one item per USB drive present, or one disabled
    // "<No USB Devices Present>"; the items run DriveItemClick(item, false).
    void BuildDriveMenu(QMenu *menu);
    // Keeps the first two items of `menu` and adds the drive items after them, which run
    // DriveItemClick(item, true).
    void BuildTotalBackupMenu(QMenu *menu);
    // A drive item of one of this window's submenus runs RunBackup to the drive; one of a
    // job tree's popup backs the active tab's focused job up to it.
    void DriveItemClick(QAction *item, bool AllJobs);

    void actNewExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actSaveAsExecute();
    void actCloseExecute();
    void actExitExecute();
    void actAddItemToTreeExecute();
    void actEditTreeItemExecute();
    void actCopyTreeItemExecute();
    void actDeleteItemExecute();
    void actAddGroupExecute();
    void actRunBackupExecute();
    void actBackupToExecute();
    void actTotalBackupExecute();
    void actTotalBackupStandardExecute();
    void actStopBackupExecute();
    void actPauseBackupExecute();
    void actClearFinishedRowsExecute();
    void actOptionsExecute();
    void actScheduleExecute();
    void actArchivesExecute();
    void actQueueRowArchivesExecute();
    void actDonateExecute();
    void actProgramUsingExecute();
    void actContactExecute();
    void actAboutExecute();

signals:
    // The window has closed for good; the program ends once the started runs have.
    void closedForGood();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    bool FormCloseQuery();
    void checkPackingEngine();
    void createActions();
    void createMenus();
    void createToolBar();
    void createClientArea();
    void createStartHint();
    TTreeTabSheet *addPage(const QString &caption);
    void closePage(TTreeTabSheet *page);
    void writePage(TTreeTabSheet *page, const QString &fileName);
    void addDriveItems(QMenu *menu, bool AllJobs);
    void updateAttentionNote();

    TPrompts &m_prompts;
    TQueueModel &m_queue;
    QString m_programDir;
    QString m_settingsFileName;
    // The packing choices as the settings file holds them (store compressed files, their
    // suffixes, the level); the queue gets what they make.
    TProgramSettings m_packingSettings;
    QString m_helpFileName;
    bool m_ownCopy = false;
    QString m_lastDialogFolder;
    bool m_shown = false;

    TfrmOptions *m_options = nullptr;
    TfrmAddItem *m_jobEditor = nullptr;
    TfrmAbout *m_about = nullptr;
    TfrmContact *m_contact = nullptr;

    QAction *m_actNew = nullptr;
    QAction *m_actOpen = nullptr;
    QAction *m_actSave = nullptr;
    QAction *m_actSaveAs = nullptr;
    QAction *m_actClose = nullptr;
    QAction *m_actExit = nullptr;
    QAction *m_actAddItemToTree = nullptr;
    QAction *m_actCopyTreeItem = nullptr;
    QAction *m_actEditTreeItem = nullptr;
    QAction *m_actDeleteItem = nullptr;
    QAction *m_actAddGroup = nullptr;
    QAction *m_actRunBackup = nullptr;
    QAction *m_actBackupTo = nullptr;
    QAction *m_actTotalBackup = nullptr;
    QAction *m_actTotalBackupStandard = nullptr;
    QAction *m_actStopBackup = nullptr;
    QAction *m_actPauseBackup = nullptr;
    QAction *m_actClearFinishedRows = nullptr;
    QAction *m_actOptions = nullptr;
    QAction *m_actSchedule = nullptr;
    QAction *m_actArchives = nullptr;
    QAction *m_actQueueRowArchives = nullptr;
    QAction *m_actDonate = nullptr;
    QAction *m_actProgramUsing = nullptr;
    QAction *m_actContact = nullptr;
    QAction *m_actAbout = nullptr;

    QMenu *m_mnuBackupTo = nullptr;
    QMenu *m_mnuTotalBackup = nullptr;
    QToolBar *m_toolBar = nullptr;
    QList<QPair<const QAction *, QAction *>> m_toolBarEntries;
    QSplitter *m_splLog = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QWidget *m_pnlLogo = nullptr;
    QLabel *m_lblCorvalentLogo = nullptr;
    QWidget *m_pnlStartHint = nullptr;
    QLabel *m_lblStatus = nullptr;
    TJobTree *m_jobTree = nullptr;
    TOutputDock *m_outputDock = nullptr;
    TSkippedJobsNotice *m_skippedJobsNotice = nullptr;
    TAttentionMonitor *m_attentionMonitor = nullptr;
    QLabel *m_lblAttention = nullptr;
    DriveSource m_driveSource;
};
