// SPDX-License-Identifier: GPL-3.0-or-later
#include "StopSignal.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

int g_wakeFd = -1;

// Only async-signal-safe work here: the byte wakes the event loop, which does the rest.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeFd, &byte, 1);
}

} // namespace

void watchStopSignals(QObject *context, std::function<void()> onStop)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_wakeFd = fds[1];
    auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [readFd = fds[0], onStop] {
        char buffer[16];
        while (::read(readFd, buffer, sizeof buffer) > 0) { }
        onStop();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A closed terminal: the user is gone, and the runs are stopped as for SIGTERM.
    ::sigaction(SIGHUP, &action, nullptr);
}

} // namespace Platform
