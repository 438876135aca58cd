#include "TFormStatusManager.h"

#include "core/common/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

enum StoredState { stNormal = 0, stMinimised = 1, stMaximised = 2 };

QString sectionOrGeneral(const QString &section)
{
    return section.isEmpty() ? QStringLiteral("General") : section;
}

int storedState(const QWidget *window)
{
    if (window->windowState() & Qt::WindowMinimized)
        return stMinimised;
    if (window->windowState() & Qt::WindowMaximized)
        return stMaximised;
    return stNormal;
}

} // namespace

void TFormStatusManager::SaveFormState(IniFile *settings, const QWidget *window, const QString &section) const
{
    if (!settings || !window)
        return;
    const QString name = sectionOrGeneral(section);
    const int state = storedState(window);
    settings->writeInteger(name, QStringLiteral("FormStateStatus"), state);
    settings->writeInteger(
        name, QStringLiteral("FormStateMonitor"), int(QGuiApplication::screens().indexOf(window->screen())));
    if (state != stNormal)
        return;
    // The client area's bounds, which setGeometry() takes back unchanged whether or not the
    // window manager's frame is known yet. The frame's corner (x(), y()) would not do: before
    // the first showing the frame is unknown and a move() places the client area there, so
    // every start would shift the window by the frame's size.
    const QRect bounds = window->geometry();
    settings->writeInteger(name, QStringLiteral("FormStateTop"), bounds.top());
    settings->writeInteger(name, QStringLiteral("FormStateLeft"), bounds.left());
    settings->writeInteger(name, QStringLiteral("FormStateWidth"), bounds.width());
    settings->writeInteger(name, QStringLiteral("FormStateHeight"), bounds.height());
}

void TFormStatusManager::RestoreFormState(const IniFile *settings, QWidget *window, const QString &section) const
{
    if (!settings || !window)
        return;
    const QString name = sectionOrGeneral(section);
    const int state = settings->readInteger(name, QStringLiteral("FormStateStatus"), stNormal);
    const int monitor = settings->readInteger(name, QStringLiteral("FormStateMonitor"), 0);
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    if (state == stNormal) {
        top = settings->readInteger(name, QStringLiteral("FormStateTop"), 100);
        left = settings->readInteger(name, QStringLiteral("FormStateLeft"), 100);
        width = settings->readInteger(name, QStringLiteral("FormStateWidth"), 850);
        height = settings->readInteger(name, QStringLiteral("FormStateHeight"), 500);
    }
    switch (CheckFormState(top, left, width, height, state, monitor, window)) {
    case Verdict::UseStoredBounds:
        window->setGeometry(left, top, width, height);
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
