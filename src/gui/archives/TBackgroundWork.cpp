// SPDX-License-Identifier: GPL-3.0-or-later
#include "TBackgroundWork.h"

#include <QtConcurrent>

#include <algorithm>

TBackgroundWork::TBackgroundWork(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, [this] {
        // Taken first: the end may start the next piece of work.
        m_running = false;
        const std::function<void()> done = std::exchange(m_done, {});
        if (done)
            done();
        emit finished();
    });
}

TBackgroundWork::~TBackgroundWork()
{
    cancel();
    m_watcher.waitForFinished();
}

bool TBackgroundWork::start(Work work, std::function<void()> done)
{
    if (isRunning())
        return false;
    m_running = true;
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_done = std::move(done);
    emit progressed(0);
    // The percentage is shared with the worker only through the signal, which is queued to
    // this object's thread.
    auto last = std::make_shared<std::atomic_int>(0);
    const Progress progress = [this, last](qint64 doneBytes, qint64 total) {
        const int percent = total > 0 ? int(std::clamp(doneBytes * 100 / total, qint64(0), qint64(100))) : 0;
        if (last->exchange(percent) != percent)
            emit progressed(percent);
    };
    m_watcher.setFuture(
        QtConcurrent::run([work = std::move(work), cancel = m_cancel, progress] { work(*cancel, progress); }));
    return true;
}

void TBackgroundWork::cancel()
{
    if (m_cancel)
        m_cancel->store(true);
}
