// SPDX-License-Identifier: GPL-3.0-or-later
#include "TConsoleWindowManager.h"

#include "TBackupConsole.h"
#include "core/queue/TQueueModel.h"

#include <QApplication>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace {

// A closed window waits for the event loop to delete it, and counts no more.
bool isOpen(const QPointer<TBackupConsole> &window)
{
    return window && !window->isHidden();
}

} // namespace

TConsoleWindowManager::TConsoleWindowManager(TQueueModel &queue, QObject *parent)
    : QObject(parent)
    , m_queue(queue)
    , m_flushTurns(std::make_shared<QElapsedTimer>())
{
    connect(&m_queue, &TQueueModel::runReported, this, &TConsoleWindowManager::runReported);
    connect(&m_queue, &TQueueModel::consoleOutput, this, &TConsoleWindowManager::consoleOutput);
}

TConsoleWindowManager::~TConsoleWindowManager()
{
    // The windows have no parent to delete them. One that is already gone reads as null, and
    // deleting null does nothing.
    for (const Placed &placed : std::as_const(m_windows))
        delete placed.window.data();
}

QList<TBackupConsole *> TConsoleWindowManager::windows() const
{
    QList<TBackupConsole *> open;
    for (const Placed &placed : m_windows) {
        if (isOpen(placed.window))
            open.append(placed.window.data());
    }
    return open;
}

QRect TConsoleWindowManager::cascadeGeometry(const QRect &available, QSize size, int slot)
{
    const QRect room = available.marginsRemoved(FrameAllowance);
    // A window larger than the room is cut down to it, so the differences taken below are never
    // negative.
    size = size.boundedTo(room.size());
    // As many places as fit before a window would cross the right or the bottom edge.
    const int places
        = 1 + std::max(0, std::min(room.width() - size.width(), room.height() - size.height()) / CascadeStep);
    // Slots past the last place start again at the top left. With 1000 x 700 available at the
    // origin, the room is 980 x 650 at (10, 40); a 600 x 400 window leaves 380 and 250, and 250 /
    // 32 gives 7, so there are 8 places. Slot 7 is moved by 224, slot 8 by 0 again.
    const int step = CascadeStep * (slot % places);
    return { room.topLeft() + QPoint(step, step), size };
}

TBackupConsole *TConsoleWindowManager::openWindow(const QString &key, const QString &caption, bool activate)
{
    // Drops the entries of deleted windows. A hidden window that still exists keeps its entry, but
    // its slot counts as free below.
    m_windows.removeIf([](const Placed &placed) { return placed.window.isNull(); });
    QSet<int> taken;
    for (const Placed &placed : std::as_const(m_windows)) {
        if (isOpen(placed.window))
            taken.insert(placed.slot);
    }
    // The lowest slot not in use: with 0, 1 and 3 taken, the new window gets 2.
    int slot = 0;
    while (taken.contains(slot))
        ++slot;

    auto *window = new TBackupConsole(caption, m_flushTurns);
    // Has to be set before show(), which is when Qt looks at it.
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    // No window is active while the user works in another application; the primary screen serves
    // then.
    const QWidget *anchor = QApplication::activeWindow();
    const QScreen *screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    window->setGeometry(cascadeGeometry(screen->availableGeometry(), window->size(), slot));
    m_windows.append({ window, slot });
    // A later run under the same key takes over this entry; the earlier window stays in m_windows
    // and is still deleted with the manager.
    m_byKey.insert(key, window);
    window->show();
    if (activate) {
        window->raise();
        window->activateWindow();
    }
    return window;
}

TBackupConsole *TConsoleWindowManager::showOutput(int row)
{
    const TQueueNodeData *data = m_queue.nodeData(row);
    if (data == nullptr)
        return nullptr;
    // The entry may name a window that is closed or deleted; isOpen() turns both down, and a new
    // window is made from the kept output.
    if (const QPointer<TBackupConsole> open = m_byKey.value(data->NodeIDStringKey); isOpen(open)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    TBackupConsole *window = openWindow(data->NodeIDStringKey, data->Caption, true);
    // The kept lines go in before the window is entered in m_following, so that output arriving
    // later lands behind them.
    window->appendOutput(m_queue.keptOutput(row));
    // A window the user asked for stays when its run ends.
    m_closeOnSuccess.remove(data->NodeIDStringKey);
    // A run still going brings its status with its end report; for any other row the status is
    // added here.
    if (data->StatusCode == pisBackuping)
        m_following.insert(data->NodeIDStringKey, window);
    else
        window->appendStatus(data->Status);
    window->flush();
    return window;
}

void TConsoleWindowManager::runReported(
    int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status)
{
    if (ActionCode == accStarting) {
        // The console is shown exactly when the engine shows it now.
        if (!m_queue.runsShowConsole())
            return;
        const TQueueNodeData *data = m_queue.nodeData(row);
        TBackupConsole *window = openWindow(NodeIDStringKey, data ? data->Caption : QString(), false);
        m_following.insert(NodeIDStringKey, window);
        m_closeOnSuccess.insert(NodeIDStringKey);
    } else if (ActionCode == accEnding) {
        // Both entries go before the window is checked, so that a run whose window is gone leaves
        // nothing behind for the next run with this key.
        const QPointer<TBackupConsole> window = m_following.take(NodeIDStringKey);
        const bool closeOnSuccess = m_closeOnSuccess.remove(NodeIDStringKey);
        if (!window)
            return;
        window->appendStatus(Status);
        // A failed run's window stays, so that the user can read what went wrong.
        const TQueueNodeData *data = m_queue.nodeData(row);
        if (closeOnSuccess && data && data->StatusCode == pisFinished)
            window->close();
    }
}

void TConsoleWindowManager::consoleOutput(const QString &NodeIDStringKey, const QByteArray &output)
{
    // An unknown key gives a null pointer, so the output of a run that no window follows is
    // dropped here.
    const QPointer<TBackupConsole> window = m_following.value(NodeIDStringKey);
    if (window)
        window->appendOutput(output);
}
