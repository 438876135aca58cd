// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Platform {

// Who a notice comes from: the program's name and its desktop entry's id.
struct DesktopNoticeSender
{
    QString name;
    QString desktopId;
};

// Asks the desktop to show a short notice with `summary` and `body`, without waiting for
// an answer. Nothing happens, and nothing is reported, when the desktop has no notification
// service. Main thread only.
void showDesktopNotice(const DesktopNoticeSender &sender, const QString &summary, const QString &body);

// Shows a notice that stays until the user dismisses it (critical urgency), and waits a few
// seconds at most for the desktop to take it. False, with `why`, when there is no session bus
// or no notification service answered. For a program that is about to end.
bool deliverUrgentNotice(const DesktopNoticeSender &sender, const QString &summary, const QString &body, QString *why);

} // namespace Platform
