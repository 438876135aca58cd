// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogParts.h"

#include <QMimeData>
#include <QPushButton>
#include <QUrl>

// Helpers for dialogs: one makes a button without a parent, the other turns a drop's URLs into
// local paths.
QPushButton *dialogButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    // Set explicitly, because a button inside a QDialog is otherwise auto-default.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QStringList droppedPaths(const QMimeData *mime)
{
    QStringList paths;
    for (const QUrl &url : mime->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}
