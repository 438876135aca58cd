// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/TJobDocument.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class TJobDefinitionTree;
class TPrompts;
class TQueueModel;

// One open job document as a tab page: its tree, the details panel listing the items to
// pack of the focused node, and the tree's popup menu.
class TTreeTabSheet : public QWidget
{
    Q_OBJECT

public:
    explicit TTreeTabSheet(TPrompts &prompts, QWidget *parent = nullptr);

    TJobDocument *document() const { return m_document; }
    TJobDefinitionTree *Tree() const { return m_tree; }
    QWidget *DetailPanel() const { return m_detailPanel; }
    QListWidget *DetailList() const { return m_detailList; }
    QSplitter *splitter() const { return m_splitter; }
    QMenu *PopupMenu() const { return m_popupMenu; }

    QString FileName() const { return m_document->FileName(); }
    void setFileName(const QString &fileName) { m_document->setFileName(fileName); }
    bool Changed() const { return m_document->Changed(); }
    bool LayoutChanged() const { return m_document->LayoutChanged(); }
    void SetChanged(bool value) { m_document->SetChanged(value); }

    // The tab caption; a named document carries a leading "*" while it is changed.
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    QModelIndex focusedNode() const;
    void setFocusedNode(const QModelIndex &node);
    // Opens a group in the tree (the document remembers it).
    void expandNode(const QModelIndex &node);

    void AddGroup();
    // The name the group shall carry after asking for it.
    QString RenameGroup(const QString &oldName);
    void CopyItem();
    void DeleteItem();
    // The question DeleteItem asks about a node, and the message shown for a refused drop.
    static QString deleteQuestion(const TJobNodeData &node);
    static QString moveRefusedMessage();
    // Panel height as a whole percentage of the page, halves to even; `fallback` when the
    // page has no height.
    static int percentOfHeight(int panelHeight, int pageHeight, int fallback);
    static int heightOfPercent(int pageHeight, int percent);

    // Reads the document and applies its column widths and details panel height.
    bool LoadFromFile(const QString &fileName, QString *error);
    // Takes the current layout into the document, then writes it. Flags are left alone.
    bool SaveToFile(const QString &fileName, QString *error);

    // The command that F2 runs while it is enabled.
    void setEditAction(QAction *action) { m_editAction = action; }

    // The processing queue the popup's commands send jobs to; without one they do nothing.
    void setQueue(TQueueModel *queue) { m_queue = queue; }
    TQueueModel *queue() const { return m_queue; }

    // Queues the focused job to `Destination` (empty: its own) and starts it at once,
    // beyond the bound.
    void BackupImmediately(const QString &Destination);
    // Queues the checked jobs directly under the focused node, first to last; they start as
    // the bound allows.
    void BackupWholeGroup();
    // Sets the popup's items for the focused node's type and has the drive submenu filled;
    // runs each time the popup is about to open. With no focused node nothing changes.
    void popupMenuOpening();

    // Node commands of the popup menu.
    QAction *actAddToQueue() const { return m_actAddToQueue; }
    QAction *actBackupImmediately() const { return m_actBackupImmediately; }
    QMenu *mnuBackupTo() const { return m_mnuBackupTo; }
    QAction *actBackupWholeGroup() const { return m_actBackupWholeGroup; }

signals:
    void captionChanged(const QString &caption);
    // The popup's "Backup To:" submenu is about to open and wants the drives present.
    void driveMenuRequested(QMenu *menu);
    // The document's Changed flag or the focused node changed.
    void commandStatesChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildPopupMenu();
    void documentChangedStateChanged();
    void fillDetailList(const QModelIndex &node);
    // Opens every group above `node` and scrolls it into view.
    void showNode(const QModelIndex &node);
    void focusedNodeChanged(const QModelIndex &current);
    void editKeyPressed();
    void addToQueue();
    void applyColumnWidths();
    void applyDetailPercent();
    void collectLayout();
    void expandMarkedGroups();

    TPrompts &m_prompts;
    TJobDocument *m_document;
    TJobDefinitionTree *m_tree;
    QSplitter *m_splitter;
    QWidget *m_detailPanel;
    QLabel *m_detailLabel;
    QListWidget *m_detailList;
    QMenu *m_popupMenu = nullptr;
    QAction *m_actAddToQueue = nullptr;
    QAction *m_actBackupImmediately = nullptr;
    QMenu *m_mnuBackupTo = nullptr;
    QAction *m_actBackupWholeGroup = nullptr;
    QPointer<QAction> m_editAction;
    TQueueModel *m_queue = nullptr;
    QString m_caption;
    // Until the user moves the splitter the details panel keeps the document's share of the
    // page, whatever height the page gets.
    bool m_panelFollowsPercent = true;
    // Widths set by the program are not the user's resizing.
    bool m_applyingLayout = false;
};
