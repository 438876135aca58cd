#pragma once

#include <QTreeView>

class QAction;
class QMenu;
class TQueueModel;

// The processing queue below the job tabs: one row per job sent for backup on a light
// yellow ground, each run's progress drawn as a bar. Shows a queue model it does not own.
// Its row popup acts on the focused row and does nothing without one.
class TJobTree : public QTreeView
{
    Q_OBJECT

public:
    explicit TJobTree(TQueueModel &queue, QWidget *parent = nullptr);

    TQueueModel &queue() const { return m_queue; }
    QMenu *PopupMenu() const { return m_popupMenu; }
    QAction *mnuBackup() const { return m_mnuBackup; }
    QAction *mnuRemove() const { return m_mnuRemove; }
    QAction *mnuOpenDestinationFolder() const { return m_mnuOpenDestinationFolder; }

    // Row popup commands on the focused row.
    void mnuBackupClick();
    void mnuRemoveClick();
    // Hands the row's destination to the desktop, but only an existing directory: the text
    // comes from a job file and could name a program or a document.
    void mnuOpenDestinationFolderClick();

    static QColor background() { return { 255, 255, 170 }; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildPopupMenu();
    // -1 without a focused row.
    int focusedRow() const;

    TQueueModel &m_queue;
    QMenu *m_popupMenu = nullptr;
    QAction *m_mnuBackup = nullptr;
    QAction *m_mnuRemove = nullptr;
    QAction *m_mnuOpenDestinationFolder = nullptr;
};
