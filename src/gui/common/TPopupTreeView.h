// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTreeView>

class QMenu;

// A tree view whose keyboard focus never picks a node on its own (a node becomes current
// only when the user or the program makes it so, so commands that need one stay off), and
// whose popup menu opens from the keyboard: Shift+F10 and the Menu key open it below the
// current node, and do nothing without one.
class TPopupTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TPopupTreeView(QWidget *parent = nullptr);

    // The menu the keys open; not owned.
    void setKeyboardPopup(QMenu *menu) { m_keyboardPopup = menu; }
    // Opens the menu below the current node's row; false (and nothing opens) without one.
    bool popupAtCurrent();

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QMenu *m_keyboardPopup = nullptr;
};
