// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPopupTreeView.h"

#include <QAction>
#include <QMenu>

TPopupTreeView::TPopupTreeView(QWidget *parent)
    : QTreeView(parent)
{
    auto *keys = new QAction(this);
    keys->setObjectName(QStringLiteral("actPopupKeys"));
    keys->setShortcuts({ QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu) });
    keys->setShortcutContext(Qt::WidgetShortcut);
    addAction(keys);
    connect(keys, &QAction::triggered, this, &TPopupTreeView::popupAtCurrent);
}

bool TPopupTreeView::popupAtCurrent()
{
    const QModelIndex current = currentIndex();
    if (m_keyboardPopup == nullptr || !current.isValid())
        return false;
    scrollTo(current);
    const QRect row = visualRect(current.siblingAtColumn(0));
    m_keyboardPopup->popup(viewport()->mapToGlobal(QPoint(row.left(), row.bottom())));
    return true;
}

void TPopupTreeView::focusInEvent(QFocusEvent *event)
{
    // The item view's own handling makes the first node current whenever the focus comes
    // back (after every dialog), which enables the commands on a node nobody chose.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}
