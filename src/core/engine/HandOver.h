#pragma once

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace Platform {
class ThreadWaker;
}

// The workers' synchronous hand-over to the thread this object lives in (the main thread):
// run() queues the work, wakes that thread and waits until the work has run there.
// Requests are served one at a time in the order they came.
//
// Qt's blocking connection would post into Qt's event queue, which is guarded by futexes
// that ThreadSanitizer cannot see (this Qt is not built with it): every hand-over would be
// reported as a race. Here the request queue is ours, under a standard mutex, and the
// wake-up goes through the operating system.
class HandOver : public QObject
{
    Q_OBJECT

public:
    explicit HandOver(QObject *parent = nullptr);
    ~HandOver() override;

    // Any thread but the owner's.
    void run(const std::function<void()> &work);

private:
    struct Request
    {
        const std::function<void()> *work;
        bool done = false;
    };

    void serve();

    Platform::ThreadWaker *m_waker;
    std::mutex m_mutex;
    std::condition_variable m_served;
    std::deque<Request *> m_requests;
};
