// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJobDefinitionTree.h"

#include "TJobNodeDelegate.h"

#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

TJobDefinitionTree::TJobDefinitionTree(QWidget *parent)
    : TPopupTreeView(parent)
{
    setItemDelegate(new TJobNodeDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Not InternalMove: that mode trusts only the drag's source widget, while the document
    // itself recognises its own nodes in the payload (and refuses any other).
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void TJobDefinitionTree::setDocument(TJobDocument *document)
{
    m_document = document;
    setModel(document);
}

std::pair<QModelIndex, TJobDocument::DropPosition> TJobDefinitionTree::dropTargetAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return { {}, TJobDocument::DropPosition::Nowhere };
    const QModelIndex node = index.siblingAtColumn(0);
    const QRect row = visualRect(index);
    // The same bands as the view's drop indicator, so the drop lands where the line showed.
    const int margin = qBound(2, qRound(qreal(row.height()) / 5.5), 12);
    if (position.y() - row.top() < margin)
        return { node, TJobDocument::DropPosition::Above };
    if (row.bottom() - position.y() < margin)
        return { node, TJobDocument::DropPosition::Below };
    return { node, TJobDocument::DropPosition::OnNode };
}

void TJobDefinitionTree::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    // The popup acts on the node under the pointer; over empty space nothing changes.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) {
        clearSelection();
        setFocus(Qt::MouseFocusReason);
        setCurrentIndex(index.siblingAtColumn(0));
    }
    event->accept();
}

void TJobDefinitionTree::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F2) {
        emit editKeyPressed();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TJobDefinitionTree::dropEvent(QDropEvent *event)
{
    // Only a node of this same document can be dropped here.
    if (!m_document || !m_document->canDropMimeData(event->mimeData(), Qt::MoveAction, -1, -1, {})) {
        event->ignore();
        return;
    }
    // The dragged node is the focused one; the payload only proves where it came from.
    const auto [target, position] = dropTargetAt(event->position().toPoint());
    m_document->moveNode(currentIndex().siblingAtColumn(0), target, position);
    event->setDropAction(Qt::MoveAction);
    event->accept();
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

void TJobDefinitionTree::startDrag(Qt::DropActions)
{
    // The drop has already moved the node inside the document; unlike the view's own
    // drag, nothing is removed here once the drag ends.
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !m_document)
        return;
    QMimeData *mime = m_document->mimeData({ current.siblingAtColumn(0) });
    if (!mime)
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

void TJobDefinitionTree::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.data(TJobDocument::NodeTypeRole).toInt() != ntGroup) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    // The delegate paints the cells; this also covers the indentation in front of a group.
    // The band ends where the columns end, as the selection highlight does.
    QRect band = option.rect;
    band.setRight(std::min(band.right(), header()->length() - header()->offset() - 1));
    painter->fillRect(band, TJobNodeDelegate::groupBackground());
    QTreeView::drawRow(painter, option, index);
    // A line under every group keeps the bands of adjacent groups apart; a selected row
    // stands apart by its highlight.
    if (!selectionModel()->isRowSelected(index.row(), index.parent())) {
        painter->save();
        painter->setPen(TJobNodeDelegate::groupSeparator());
        painter->drawLine(band.left(), band.bottom(), band.right(), band.bottom());
        painter->restore();
    }
}
