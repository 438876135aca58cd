// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QWidget>

// Drops `mime` at `position` (receiver coordinates) the way a drag would end: the drop
// only reaches a widget that accepted the drag's entry. True when the drop was accepted.
inline bool SendDrop(QWidget *receiver, const QPoint &position, const QMimeData *mime, Qt::DropAction action)
{
    QDragEnterEvent enter(position, action, mime, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(receiver, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(position), action, mime, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(receiver, &drop);
    return drop.isAccepted();
}
