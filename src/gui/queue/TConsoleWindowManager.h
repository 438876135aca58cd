// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/EngineTypes.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>

#include <memory>

class TBackupConsole;
class TQueueModel;

// The output windows (TBackupConsole) of the queue's runs.
//
// While the queue shows the packer's console, every run that starts opens a window that
// follows its output without taking the focus from the main window; it closes when its run
// ends well and stays with the final status when the run fails. "Show output" opens the
// output a row's run has left (the last lines the queue keeps), whether or not a window was
// shown while it ran, and follows the run if it still goes. Windows are cascaded inside the
// available part of the screen, each in the first free place. Closing one leaves its run alone.
class TConsoleWindowManager : public QObject
{
    Q_OBJECT

public:
    // Room left around a window for the frame the window manager adds.
    static constexpr QMargins FrameAllowance { 10, 40, 10, 10 };
    static constexpr int CascadeStep = 32;

    explicit TConsoleWindowManager(TQueueModel &queue, QObject *parent = nullptr);
    // Closes the windows still open.
    ~TConsoleWindowManager() override;

    // Every window opened and not yet closed, oldest first.
    QList<TBackupConsole *> windows() const;
    // Row popup "Show output": the row's window, raised if it is open; nullptr for no row.
    TBackupConsole *showOutput(int row);

    // Where the window of cascade place `slot` goes (its client area) in `available`, and
    // its size, both inside `available` with room for a frame.
    static QRect cascadeGeometry(const QRect &available, QSize size, int slot);

private:
    void runReported(int row, const QString &NodeIDStringKey, TActionCode ActionCode, const QString &Status);
    void consoleOutput(const QString &NodeIDStringKey, const QByteArray &output);
    // A new window for the run `key`, placed, shown; it takes the focus only when `activate`.
    TBackupConsole *openWindow(const QString &key, const QString &caption, bool activate);

    TQueueModel &m_queue;
    // Windows following a run still going, by its key.
    QHash<QString, QPointer<TBackupConsole>> m_following;
    // Every window, by the key of its run.
    QHash<QString, QPointer<TBackupConsole>> m_byKey;
    // Every window with its place in the cascade.
    struct Placed
    {
        QPointer<TBackupConsole> window;
        int slot = 0;
    };
    QList<Placed> m_windows;
    // Runs whose window opened with them: it closes when they end well.
    QSet<QString> m_closeOnSuccess;
    // Shared by the windows, so that they show their output in turn.
    std::shared_ptr<QElapsedTimer> m_flushTurns;
};
