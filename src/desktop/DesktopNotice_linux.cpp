// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopNotice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace Platform {

namespace {

// Long enough for a busy desktop, short enough for a timer's run to end promptly.
constexpr int AnswerTimeout = 5000;

QDBusMessage notificationCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"), method);
}

QDBusMessage notifyCall(
    const DesktopNoticeSender &sender, const QString &summary, const QString &body, QVariantMap hints)
{
    QDBusMessage notify = notificationCall(QStringLiteral("Notify"));
    hints.insert(QStringLiteral("desktop-entry"), sender.desktopId);
    // app_name, replaces_id, app_icon (the icon has the desktop id's name), summary, body,
    // actions, hints, expire_timeout (-1: the service's default).
    notify << sender.name << 0u << sender.desktopId << summary << body << QStringList() << hints << -1;
    return notify;
}

} // namespace

// The freedesktop.org notification service on the session bus. The call is only sent: a
// missing service (or bus) gives an error reply that nobody waits for, so the program never
// blocks on the desktop.
void showDesktopNotice(const DesktopNoticeSender &sender, const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.send(notifyCall(sender, summary, body, {}));
}

bool deliverUrgentNotice(const DesktopNoticeSender &sender, const QString &summary, const QString &body, QString *why)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *why = QStringLiteral("no session bus");
        return false;
    }
    const QDBusMessage capabilities
        = bus.call(notificationCall(QStringLiteral("GetCapabilities")), QDBus::Block, AnswerTimeout);
    if (capabilities.type() != QDBusMessage::ReplyMessage) {
        *why = capabilities.errorMessage();
        return false;
    }
    // A service that reads markup in the body would take "<" or "&" of a path for it.
    QString shownBody = body;
    if (!capabilities.arguments().isEmpty()
        && capabilities.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup")))
        shownBody = body.toHtmlEscaped();
    // 2: critical, which the desktop keeps until it is seen.
    const QDBusMessage reply = bus.call(
        notifyCall(sender, summary, shownBody, { { QStringLiteral("urgency"), QVariant::fromValue(uchar(2)) } }),
        QDBus::Block, AnswerTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        *why = reply.errorMessage();
        return false;
    }
    return true;
}

} // namespace Platform
