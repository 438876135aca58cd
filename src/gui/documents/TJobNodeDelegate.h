// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws groups bold on their own background and jobs whose destination failed in red bold.
// Once the document holds run marks, every caption has a place for an icon: a job's last
// run (a tick, or the queue's failure icon and text colour), a warning where a job needs
// attention or a group holds one that does (bold, and a group's tooltip says how many).
class TJobNodeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor groupBackground() { return { 255, 204, 204 }; }
    // The line under a group row.
    static QColor groupSeparator() { return { 224, 150, 150 }; }
    static QColor destinationErrorText() { return { 255, 0, 0 }; }
    static QIcon attentionIcon();
    // The tooltip of a group with `count` jobs below it that need attention.
    static QString groupAttentionText(int count);

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The run mark's icon, colour and weight on the caption.
    static void markCaption(QStyleOptionViewItem *option, const QModelIndex &index);
};
