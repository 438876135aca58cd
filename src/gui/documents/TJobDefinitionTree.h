// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/TJobDocument.h"

#include "gui/common/TPopupTreeView.h"

#include <utility>

// The tree of one job document: check boxes, whole-row focus, group painting and the
// internal move of a node by drag and drop.
class TJobDefinitionTree : public TPopupTreeView
{
    Q_OBJECT

public:
    explicit TJobDefinitionTree(QWidget *parent = nullptr);

    void setDocument(TJobDocument *document);
    TJobDocument *document() const { return m_document; }
    // The width the shown captions take, with their indentation and check boxes.
    int captionsWidth() const { return sizeHintForColumn(TJobDocument::ColCaption); }

    // The node a drop at `position` (viewport coordinates) is aimed at, and where the moved
    // node goes relative to it.
    std::pair<QModelIndex, TJobDocument::DropPosition> dropTargetAt(const QPoint &position) const;

signals:
    void editKeyPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TJobDocument *m_document = nullptr;
};
