#include "TJobTree.h"

#include "core/queue/TQueueModel.h"

#include <QHeaderView>
#include <QMouseEvent>

TJobTree::TJobTree(TQueueModel &queue, QWidget *parent)
    : QTreeView(parent)
    , m_queue(queue)
{
    setObjectName(QStringLiteral("JobTree"));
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
    QPalette colours = palette();
    colours.setColor(QPalette::Base, background());
    setPalette(colours);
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
