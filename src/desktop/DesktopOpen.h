// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace Platform {

// Hands the local file or folder `path` (absolute) to the desktop's program for its type,
// without waiting. `failed` runs later, in the main thread, when the desktop had no program
// for it or that program failed; nothing runs when it opened. The attempt belongs to
// `context` and is forgotten when `context` goes. Main thread only.
void openLocalPath(const QString &path, QObject *context, std::function<void()> failed);

} // namespace Platform
