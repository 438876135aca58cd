/*
 * Carries a wake-up between threads through an eventfd counter. wake() adds one to it from any
 * thread; the notifier in the owner's event loop sees it readable, reads it back to zero and emits
 * woken().
 */
#include "ThreadWaker.h"

#include <QSocketNotifier>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform {

struct ThreadWaker::Private
{
    int fd = -1;
    QSocketNotifier *notifier = nullptr;
};

ThreadWaker::ThreadWaker(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    d->notifier = new QSocketNotifier(d->fd, QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] {
        std::uint64_t count = 0;
        // Three wakes give one read of 3. Without the read the descriptor would stay readable and
        // the notifier would fire again and again; reading before the signal lets a wake() during
        // woken() count anew.
        [[maybe_unused]] const ssize_t read = ::read(d->fd, &count, sizeof count);
        emit woken();
    });
}

ThreadWaker::~ThreadWaker()
{
    // The notifier goes first, so that the event loop never watches a closed descriptor.
    delete d->notifier;
    ::close(d->fd);
}

void ThreadWaker::wake()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(d->fd, &one, sizeof one);
}

} // namespace Platform
