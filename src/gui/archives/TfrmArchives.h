// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/archives/ArchiveEntry.h"
#include "core/archives/JobArchives.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeView;
class QTreeWidget;
class TArchiveEntryModel;
class TArchiveListModel;
class TBackgroundWork;
class TPrompts;
struct TJobNodeData;

// "Archives of a job": the job's archives, one archive's entries, a file's versions across
// them, and restoring and checking. Everything that reads an archive runs off the main
// thread, one piece at a time, with a progress bar and Cancel.
class TfrmArchives : public QWidget
{
    Q_OBJECT

public:
    // The archives named `archiveCaption`_stamp.zip in `folders`, of the job `jobCaption`, and
    // those at the rclone remote path `remote` when it is given.
    TfrmArchives(TPrompts &prompts, const QString &jobCaption, const QString &archiveCaption,
        const QStringList &folders, QWidget *parent = nullptr, const QString &remote = {});
    ~TfrmArchives() override;
    // The window for `job`, looking in its destination, on the USB drives present and at its
    // remote.
    static TfrmArchives *forJob(TPrompts &prompts, const TJobNodeData &job, QWidget *parent = nullptr);

    // Finds the archives again and counts their entries.
    void refresh();
    // Lists every version of the files matching the search field.
    void search();
    // Restores the selected entries (asked: the whole archive when none is) into a new folder.
    void restoreToNewFolder();
    // Restores the selected entries to where they were, only where nothing stands now.
    void restoreMissingFiles();
    void checkSelected();
    void checkAll();
    void cancelWork();

    // Where new folders are proposed; the home folder unless a test says otherwise.
    void setHomeFolder(const QString &folder) { m_homeFolder = folder; }
    bool isBusy() const;

    QTreeView *archiveView() const { return m_archiveView; }
    QTreeView *entryView() const { return m_entryView; }
    QLineEdit *searchField() const { return m_searchField; }
    QTreeWidget *versionList() const { return m_versionList; }
    QProgressBar *progressBar() const { return m_progress; }
    QLabel *summaryLabel() const { return m_summary; }
    QPushButton *restoreButton() const { return m_restore; }
    QPushButton *restoreMissingButton() const { return m_restoreMissing; }
    QPushButton *checkButton() const { return m_check; }
    QPushButton *checkAllButton() const { return m_checkAll; }
    QPushButton *cancelButton() const { return m_cancel; }
    TArchiveListModel *archiveModel() const { return m_archiveModel; }
    TArchiveEntryModel *entryModel() const { return m_entryModel; }

signals:
    // A piece of work ended and its results are shown.
    void workEnded();

private:
    // The archives found at the remote, after the local ones; or why none could be listed.
    void showRemoteArchives(bool listed, const QList<TJobArchive> &archives, const QString &error);
    int selectedArchive() const;
    void loadSelectedArchive();
    QList<QByteArray> selectedEntries() const;
    // Restores `entries` (all when empty) of the selected archive into `target`.
    void restoreInto(const QString &target, const QList<QByteArray> &entries);
    void check(const QList<int> &rows);
    void versionChosen();
    // Starts `work` unless something runs; the buttons wait meanwhile.
    bool startWork(
        const std::function<void(const std::atomic_bool &, const std::function<void(qint64, qint64)> &)> &work,
        const std::function<void()> &done);
    void updateButtons();
    void showSummary(const QString &text, bool bad);

    TPrompts &m_prompts;
    QString m_jobCaption;
    QString m_archiveCaption;
    QStringList m_folders;
    QString m_remote;
    QString m_homeFolder;

    TArchiveListModel *m_archiveModel = nullptr;
    TArchiveEntryModel *m_entryModel = nullptr;
    TBackgroundWork *m_work = nullptr;
    QTreeView *m_archiveView = nullptr;
    QTreeView *m_entryView = nullptr;
    QLineEdit *m_searchField = nullptr;
    QPushButton *m_searchButton = nullptr;
    QTreeWidget *m_versionList = nullptr;
    QLabel *m_entriesTitle = nullptr;
    QPushButton *m_restore = nullptr;
    QPushButton *m_restoreMissing = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_checkAll = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
    QLabel *m_summary = nullptr;
    // The archive shown in the entry view, and one asked for while work was running.
    int m_shownArchive = -1;
    bool m_loadPending = false;
    // An entry to select once its archive is shown (a version picked in the search).
    QByteArray m_entryToSelect;
};
