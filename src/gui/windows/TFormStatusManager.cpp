// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFormStatusManager.h"

#include "core/common/ProgramSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int stNormal = TProgramSettings::wsNormal;
constexpr int stMinimised = TProgramSettings::wsMinimised;
constexpr int stMaximised = TProgramSettings::wsMaximised;

int storedState(const QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        return stMinimised;
    if (window->windowState() & Qt::WindowMaximized)
        return stMaximised;
    return stNormal;
}

} // namespace

void TFormStatusManager::SaveFormState(TProgramSettings &settings, const QWidget *window) const
{
    if (!window)
        return;
    TProgramSettings::Placement placement;
    placement.state = storedState(window);
    placement.monitor = int(QGuiApplication::screens().indexOf(window->screen()));
    // The client area's bounds, which setGeometry() takes back unchanged whether or not the
    // window manager's frame is known yet. The frame's corner (x(), y()) would not do: before
    // the first showing the frame is unknown and a move() places the client area there, so
    // every start would shift the window by the frame's size.
    placement.normalBounds = window->geometry();
    settings.setWindowPlacement(placement);
}

void TFormStatusManager::RestoreFormState(const TProgramSettings &settings, QWidget *window) const
{
    if (!window)
        return;
    const TProgramSettings::Placement placement = settings.windowPlacement();
    const int state = placement.state;
    const int monitor = placement.monitor;
    // Bounds only count for a normal window; the others never read them.
    const QRect bounds = state == stNormal ? placement.normalBounds : QRect();
    switch (CheckFormState(bounds.top(), bounds.left(), bounds.width(), bounds.height(), state, monitor, window)) {
    case Verdict::UseStoredBounds:
        window->setGeometry(bounds);
        break;
    case Verdict::Maximised:
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        break;
    case Verdict::WasMinimised:
        window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        SetDefaultPlacement(window);
        break;
    case Verdict::NoSuchMonitor:
    case Verdict::BadBounds:
        SetDefaultPlacement(window);
        break;
    }
}

TFormStatusManager::Verdict TFormStatusManager::CheckFormState(
    int top, int left, int width, int height, int state, int monitor, QWidget *window) const
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (monitor > int(screens.size()) - 1)
        return Verdict::NoSuchMonitor;
    if (monitor > 0 && state == stMaximised) {
        QRect bounds = window->geometry();
        bounds.moveLeft(screens[monitor]->geometry().left() + 2);
        window->setGeometry(bounds);
    }
    if (state == stMaximised)
        return Verdict::Maximised;
    if (state == stMinimised)
        return Verdict::WasMinimised;
    // A hand-edited state other than these three also lands here, and so at the default
    // placement, since its bounds were never read.
    if (top <= 10 || left <= 10 || width <= 10 || height <= 10)
        return Verdict::BadBounds;
    // A window whose corner lies on no screen could not be seen or reached.
    for (const QScreen *screen : screens) {
        if (screen->geometry().contains(left, top))
            return Verdict::UseStoredBounds;
    }
    return Verdict::BadBounds;
}

void TFormStatusManager::SetDefaultPlacement(QWidget *window) const
{
    window->setGeometry(100, 100, 900, 600);
}
