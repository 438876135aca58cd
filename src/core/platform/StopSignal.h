// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

namespace Platform {

// Calls `onStop` in `context`'s thread, through its event loop, whenever the user asks a
// console program to stop (Linux: SIGINT, SIGTERM or SIGHUP; Windows: Ctrl+C, Ctrl+Break, close).
// For one context per process; the watch ends with `context`.
void watchStopSignals(QObject *context, std::function<void()> onStop);

} // namespace Platform
