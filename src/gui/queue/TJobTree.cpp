#include "TJobTree.h"

#include "TProgressDelegate.h"
#include "core/queue/TQueueModel.h"
#include "gui/common/TCommandIcons.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

TJobTree::TJobTree(TQueueModel &queue, QWidget *parent)
    : QTreeView(parent)
    , m_queue(queue)
{
    setObjectName(QStringLiteral("JobTree"));
    buildPopupMenu();
    setModel(&m_queue);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    for (int column = 0; column < TQueueModel::ColumnCount; ++column)
        header()->resizeSection(column, TQueueModel::ColumnWidths[size_t(column)]);
    setItemDelegateForColumn(TQueueModel::ColProgress, new TProgressDelegate(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background());
    setPalette(colours);
}

void TJobTree::buildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu"));
    m_mnuBackup = m_popupMenu->addAction(PopupMenuImage(1), QStringLiteral("Backup"));
    m_mnuRemove = m_popupMenu->addAction(PopupMenuImage(2), QStringLiteral("Remove"));
    m_popupMenu->addSeparator();
    m_mnuOpenDestinationFolder = m_popupMenu->addAction(PopupMenuImage(3), QStringLiteral("Open destination folder"));
    connect(m_mnuBackup, &QAction::triggered, this, &TJobTree::mnuBackupClick);
    connect(m_mnuRemove, &QAction::triggered, this, &TJobTree::mnuRemoveClick);
    connect(m_mnuOpenDestinationFolder, &QAction::triggered, this, &TJobTree::mnuOpenDestinationFolderClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &position) { m_popupMenu->popup(viewport()->mapToGlobal(position)); });
}

int TJobTree::focusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TJobTree::mnuBackupClick()
{
    m_queue.BackupRow(focusedRow());
}

void TJobTree::mnuRemoveClick()
{
    m_queue.RemoveRow(focusedRow());
}

void TJobTree::mnuOpenDestinationFolderClick()
{
    const TQueueNodeData *row = m_queue.nodeData(focusedRow());
    if (row == nullptr || row->Destination.isEmpty())
        return;
    const QFileInfo destination(row->Destination);
    if (destination.isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(destination.absoluteFilePath()));
}

void TJobTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // The row popup acts on the row under the pointer.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QTreeView::mousePressEvent(event);
        return;
    }
    clearSelection();
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(index.siblingAtColumn(0));
    event->accept();
}
