// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowCentring.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint centredPosition(const QSize &windowSize, const QSize &primaryScreenSize, int monitorLeft)
{
    // C++ integer division truncates toward zero, as required for windows larger than the screen.
    return { monitorLeft + (primaryScreenSize.width() - windowSize.width()) / 2,
        (primaryScreenSize.height() - windowSize.height()) / 2 };
}

void centreWindow(QWidget *window, const QWidget *mainWindow)
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!window || !primary)
        return;
    const QScreen *monitor = mainWindow ? mainWindow->screen() : primary;
    // The client area on every showing: its size is known before the first one, and
    // setGeometry() places it alike whether or not the window manager's frame is known yet
    // (move() places the client area before the first showing and the frame after it).
    const QSize size = window->size();
    window->setGeometry(QRect(centredPosition(size, primary->geometry().size(), monitor->geometry().left()), size));
}
