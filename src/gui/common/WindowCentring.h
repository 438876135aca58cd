// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Dialogs and secondary windows are placed from the primary screen's size, shifted to the
// monitor of the main window: top = (primary height - height) / 2, left = that monitor's
// left edge + (primary width - width) / 2, divisions truncating toward zero.
QPoint centredPosition(const QSize &windowSize, const QSize &primaryScreenSize, int monitorLeft);

// Places `window`'s client area there; without a main window the primary screen's left
// edge is used.
void centreWindow(QWidget *window, const QWidget *mainWindow);
