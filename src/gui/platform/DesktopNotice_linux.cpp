// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace Platform {

// The freedesktop.org notification service on the session bus. The call is only sent: a
// missing service (or bus) gives an error reply that nobody waits for, so the program never
// blocks on the desktop.
void showDesktopNotice(const DesktopNoticeSender &sender, const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    const QVariantMap hints { { QStringLiteral("desktop-entry"), sender.desktopId } };
    // app_name, replaces_id, app_icon (the icon has the desktop id's name), summary, body,
    // actions, hints, expire_timeout (-1: the service's default).
    notify << sender.name << 0u << sender.desktopId << summary << body << QStringList() << hints << -1;
    bus.send(notify);
}

} // namespace Platform
