// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJobNodeDelegate.h"

#include "core/documents/TJobDocument.h"

void TJobNodeDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(TJobDocument::NodeTypeRole).toInt() == ntGroup) {
        option->backgroundBrush = groupBackground();
        option->font.setBold(true);
    }
    if (index.data(TJobDocument::DestinationErrorRole).toBool()) {
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, destinationErrorText());
    }
}
