// SPDX-License-Identifier: GPL-3.0-or-later
#include "TQueueRowDelegate.h"

#include "core/queue/TQueueModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

namespace {

TItemProcessingStatus statusOf(const QModelIndex &index)
{
    return TItemProcessingStatus(index.data(TQueueModel::StatusCodeRole).toInt());
}

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

} // namespace

QIcon TQueueRowDelegate::outcomeIcon(TItemProcessingStatus code)
{
    QStyle *style = QApplication::style();
    switch (code) {
    case pisFinished:
        return QIcon::fromTheme(QStringLiteral("emblem-default"), style->standardIcon(QStyle::SP_DialogApplyButton));
    case pisError:
        return QIcon::fromTheme(QStringLiteral("dialog-error"), style->standardIcon(QStyle::SP_MessageBoxCritical));
    case pisAborted:
        return QIcon::fromTheme(QStringLiteral("process-stop"), style->standardIcon(QStyle::SP_BrowserStop));
    default:
        return {};
    }
}

void TQueueRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const TItemProcessingStatus code = statusOf(index);
    if (code == pisError || code == pisAborted)
        option->palette.setColor(QPalette::Text, code == pisError ? failedText() : abortedText());
    const bool path = index.column() == TQueueModel::ColItemsToPack || index.column() == TQueueModel::ColDestination;
    option->textElideMode = path ? Qt::ElideMiddle : Qt::ElideRight;
    if (index.column() == TQueueModel::ColCaption) {
        // The place of the icon is kept in every row, so that the captions stand in line.
        option->icon = outcomeIcon(code);
        option->features |= QStyleOptionViewItem::HasDecoration;
        const int side = styleOf(*option)->pixelMetric(QStyle::PM_SmallIconSize, nullptr, option->widget);
        option->decorationSize = QSize(side, side);
    }
}

void TQueueRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != TQueueModel::ColProgress) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QVariant value = index.data(Qt::DisplayRole);
    // The row's ground and selection, without the number as text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle *style = styleOf(option);
    const QWidget *widget = option.widget;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!value.isValid())
        return;

    if (statusOf(index) == pisError) {
        // The share reached says nothing once the run has failed: a full or nearly full
        // bar would look like success.
        painter->save();
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(
            option.state & QStyle::State_Selected ? option.palette.color(QPalette::HighlightedText) : failedText());
        painter->drawText(option.rect, Qt::AlignCenter, failedProgressText());
        painter->restore();
        return;
    }
    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.state = option.state | QStyle::State_Horizontal;
    bar.direction = option.direction;
    bar.fontMetrics = option.fontMetrics;
    bar.palette = option.palette;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = qBound(0, value.toInt(), 100);
    bar.text = QString::number(bar.progress) + QLatin1Char('%');
    bar.textVisible = true;
    bar.textAlignment = Qt::AlignCenter;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);
}
