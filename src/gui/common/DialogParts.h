// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;
class QPushButton;

// A dialog button that Enter does not press: the program's dialogs end only by their
// buttons, Esc or the title bar.
QPushButton *dialogButton(const QString &name, const QString &caption);

// The local files and folders of a drop, in the order delivered.
QStringList droppedPaths(const QMimeData *mime);
