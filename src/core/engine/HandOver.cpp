/*
 * Blocks a worker on a condition variable while serve(), called through the waker's signal,
 * empties a queue of pointers to requests on the workers' stacks. One mutex guards the queue and
 * the done flags, and is free while the work runs.
 */
#include "HandOver.h"

#include "core/platform/ThreadWaker.h"

HandOver::HandOver(QObject *parent)
    : QObject(parent)
    , m_waker(new Platform::ThreadWaker(this))
{
    connect(m_waker, &Platform::ThreadWaker::woken, this, &HandOver::serve);
}

HandOver::~HandOver() = default;

void HandOver::run(const std::function<void()> &work)
{
    Request request { &work };
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(&request);
    }
    m_waker->wake();
    std::unique_lock lock(m_mutex);
    m_served.wait(lock, [&request] { return request.done; });
}

void HandOver::serve()
{
    for (;;) {
        Request *request = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            if (m_requests.empty())
                return;
            request = m_requests.front();
            m_requests.pop_front();
        }
        // Taken off the queue first: the work may serve events and so come back here.
        (*request->work)();
        {
            const std::lock_guard lock(m_mutex);
            // Once this lock is released the worker may return and its request is gone: don't
            // touch it afterwards.
            request->done = true;
        }
        m_served.notify_all();
    }
}
