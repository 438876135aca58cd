// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws groups bold on their own background and jobs whose destination failed in red bold.
class TJobNodeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor groupBackground() { return { 255, 204, 204 }; }
    // The line under a group row.
    static QColor groupSeparator() { return { 224, 150, 150 }; }
    static QColor destinationErrorText() { return { 255, 0, 0 }; }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
