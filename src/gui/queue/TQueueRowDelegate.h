// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/EngineTypes.h"

#include <QStyledItemDelegate>

// Paints the rows of the processing queue so that how a run went shows at a glance: a run
// that failed or was aborted has its own text colour in every column and its icon before the
// caption (a finished one a tick). Paths are cut in the middle, where a cut hurts least.
// The Progress cell (the percentage as an int) is a bar while a run goes and after success,
// the word "Failed" after a failure, and empty without a value.
class TQueueRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor failedText() { return { 190, 0, 0 }; }
    static QColor abortedText() { return { 170, 85, 0 }; }
    // The theme's icon of an ended run; none for one that has not ended.
    static QIcon outcomeIcon(TItemProcessingStatus code);
    static QString failedProgressText() { return tr("Failed"); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
