// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

// One piece of long work at a time on a pool thread (listing, searching, checking,
// restoring an archive), with its progress and end told through signals on this object's
// thread. Ending the object cancels the work and waits for it.
class TBackgroundWork : public QObject
{
    Q_OBJECT

public:
    using Progress = std::function<void(qint64 done, qint64 total)>;
    // Runs off the main thread; it looks at `cancel` now and then and reports through `progress`.
    using Work = std::function<void(const std::atomic_bool &cancel, const Progress &progress)>;

    explicit TBackgroundWork(QObject *parent = nullptr);
    ~TBackgroundWork() override;

    bool isRunning() const { return m_running; }
    // Starts `work`; `done` runs on this object's thread once it has ended. False while
    // other work is running.
    bool start(Work work, std::function<void()> done);
    void cancel();

signals:
    // In whole percent, only when the percentage changes.
    void progressed(int percent);
    void finished();

private:
    QFutureWatcher<void> m_watcher;
    std::shared_ptr<std::atomic_bool> m_cancel;
    std::function<void()> m_done;
    // Our own flag: the watcher still counts as running while it tells its end, and the end
    // may start the next piece of work.
    bool m_running = false;
};
