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

} // namespace Platform
