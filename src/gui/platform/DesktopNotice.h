#pragma once

#include <QString>

namespace Platform {

// Asks the desktop to show a short notice with `summary` and `body`, without waiting for
// an answer. Nothing happens, and nothing is reported, when the desktop has no notification
// service. Main thread only.
void ShowDesktopNotice(const QString &summary, const QString &body);

} // namespace Platform
