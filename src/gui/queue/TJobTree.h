// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/common/TPopupTreeView.h"

class QAction;
class QMenu;
class TQueueModel;

// The processing queue below the job tabs: one row per job sent for backup on a light
// yellow ground, each run's progress drawn as a bar and its outcome in colour and icon
// (TQueueRowDelegate). Shows a queue model it does not own. Every header text fits its
// column, and the view follows new rows while the last one is in sight.
//
// The row popup opens over a row (which becomes the focused row) or from the keyboard on
// the focused row; over empty space nothing opens. Its commands act on the focused row and
// do nothing without one.
class TJobTree : public TPopupTreeView
{
    Q_OBJECT

public:
    explicit TJobTree(TQueueModel &queue, QWidget *parent = nullptr);

    TQueueModel &queue() const { return m_queue; }
    QMenu *PopupMenu() const { return m_popupMenu; }
    QAction *mnuBackup() const { return m_mnuBackup; }
    QAction *mnuRemove() const { return m_mnuRemove; }
    QAction *mnuOpenDestinationFolder() const { return m_mnuOpenDestinationFolder; }
    QAction *mnuShowOutput() const { return m_mnuShowOutput; }

    // Row popup commands on the focused row.
    void mnuBackupClick();
    void mnuRemoveClick();
    // Hands the row's destination to the desktop, but only an existing directory: the text
    // comes from a job file and could name a program or a document. folderNotOpened follows
    // when the desktop could not show it.
    void mnuOpenDestinationFolderClick();
    // Asks for the window of the row's kept output (showOutputRequested).
    void mnuShowOutputClick();

    static QColor background() { return { 255, 255, 170 }; }

signals:
    void showOutputRequested(int row);
    // The desktop found no program to show the folder `path`, or that program failed.
    void folderNotOpened(const QString &path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void buildPopupMenu();
    // "Backup" only for a row that would start: waiting, and the queue not paused.
    void popupMenuOpening();
    // -1 without a focused row.
    int focusedRow() const;
    bool lastRowInSight() const;

    TQueueModel &m_queue;
    QMenu *m_popupMenu = nullptr;
    QAction *m_mnuBackup = nullptr;
    QAction *m_mnuRemove = nullptr;
    QAction *m_mnuOpenDestinationFolder = nullptr;
    QAction *m_mnuShowOutput = nullptr;
    // Whether the rows being added are to be scrolled to.
    bool m_followNewRows = true;
};
