#pragma once

#include <QStyledItemDelegate>

// Draws a cell whose display value is a percentage (an int 0 to 100) as a progress bar; a
// cell without a value stays empty.
class TProgressDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
