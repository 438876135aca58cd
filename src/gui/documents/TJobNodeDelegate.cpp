// SPDX-License-Identifier: GPL-3.0-or-later
#include "TJobNodeDelegate.h"

#include "core/documents/TJobDocument.h"
#include "gui/queue/TQueueRowDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

// Styles a row of the job tree from what the model answers for its roles. initStyleOption lets Qt
// fill the option first and then lays the group look, the run mark and the destination error over
// it, so that a later step wins where two set the same property. The run mark goes on the caption
// column alone, and helpEvent gives the number behind a group's warning icon.
QIcon TJobNodeDelegate::attentionIcon()
{
    return QIcon::fromTheme(
        QStringLiteral("dialog-warning"), QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
}

QString TJobNodeDelegate::groupAttentionText(int count)
{
    return tr("%n job(s) inside need attention", nullptr, count);
}

void TJobNodeDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base class fills font, icon and palette from the model, so it has to run before the
    // changes below.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(TJobDocument::NodeTypeRole).toInt() == ntGroup) {
        option->backgroundBrush = groupBackground();
        option->font.setBold(true);
    }
    if (index.column() == TJobDocument::ColCaption)
        markCaption(option, index);
    // Checked after markCaption, so that this red replaces the text colour of a failed run.
    if (index.data(TJobDocument::DestinationErrorRole).toBool()) {
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, destinationErrorText());
    }
}

void TJobNodeDelegate::markCaption(QStyleOptionViewItem *option, const QModelIndex &index)
{
    // Behind a proxy model the cast gives null and captions stay unmarked.
    const auto *document = qobject_cast<const TJobDocument *>(index.model());
    if (!document || !document->hasRunMarks())
        return;
    const int attention = index.data(TJobDocument::AttentionRole).toInt();
    const QVariant outcome = index.data(TJobDocument::RunOutcomeRole);
    const bool failed = outcome.isValid()
        && (RunOutcome(outcome.toInt()) == RunOutcome::Failed || RunOutcome(outcome.toInt()) == RunOutcome::NotStarted);
    // Failure outranks attention: a failed job with an attention count of 2 gets the error icon,
    // and the check further down still makes it bold.
    if (failed) {
        option->icon = TQueueRowDelegate::outcomeIcon(pisError);
        option->palette.setColor(QPalette::Text, TQueueRowDelegate::failedText());
    } else if (attention > 0) {
        option->icon = attentionIcon();
    } else if (outcome.isValid()) {
        option->icon = TQueueRowDelegate::outcomeIcon(pisFinished);
    } else {
        option->icon = QIcon();
    }
    if (attention > 0)
        option->font.setBold(true);
    // The place of the icon is kept in every row, so that the captions stand in line.
    option->features |= QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option->widget;
    const int side
        = (widget ? widget->style() : QApplication::style())->pixelMetric(QStyle::PM_SmallIconSize, nullptr, widget);
    option->decorationSize = QSize(side, side);
}

bool TJobNodeDelegate::helpEvent(
    QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && index.column() == TJobDocument::ColCaption
        && index.data(TJobDocument::NodeTypeRole).toInt() == ntGroup) {
        // A count of 0 falls through to the base class and the row's ordinary tooltip.
        if (const int count = index.data(TJobDocument::AttentionRole).toInt(); count > 0) {
            QToolTip::showText(event->globalPos(), groupAttentionText(count), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
