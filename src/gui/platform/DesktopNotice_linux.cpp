#include "DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>

namespace Platform {

// The freedesktop.org notification service on the session bus. The call is only sent: a
// missing service (or bus) gives an error reply that nobody waits for, so the program never
// blocks on the desktop.
void ShowDesktopNotice(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("Notify"));
    QVariantMap hints;
    if (!QGuiApplication::desktopFileName().isEmpty())
        hints.insert(QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName());
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the
    // service's default).
    notify << QGuiApplication::applicationDisplayName() << 0u << QGuiApplication::desktopFileName() << summary << body
           << QStringList() << hints << -1;
    bus.send(notify);
}

} // namespace Platform
