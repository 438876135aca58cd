/*
 * Carries a wake-up between threads through a Windows event object. wake() sets the event, which
 * changes nothing when it is set already, and the notifier in the owner's event loop passes it on
 * as woken().
 */
#include "ThreadWaker.h"

#include <QWinEventNotifier>

#include <windows.h>

namespace Platform {

struct ThreadWaker::Private
{
    HANDLE event = nullptr;
    QWinEventNotifier *notifier = nullptr;
};

ThreadWaker::ThreadWaker(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    // Auto-reset: waiting on it in the event loop resets it.
    d->event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    d->notifier = new QWinEventNotifier(d->event, this);
    connect(d->notifier, &QWinEventNotifier::activated, this, &ThreadWaker::woken);
}

ThreadWaker::~ThreadWaker()
{
    // Before the handle is closed, since the notifier still waits on it.
    delete d->notifier;
    CloseHandle(d->event);
}

void ThreadWaker::wake()
{
    SetEvent(d->event);
}

} // namespace Platform
