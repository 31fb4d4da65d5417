/*
 * Tries the ways to show a notification in order, tray first and session bus second, and reports
 * the first that accepted it. The title is logged before either is tried, so that line appears
 * whichever way is taken. The bus call is asynchronous: its outcome arrives later through the
 * event loop and can only be logged.
 */
#include "DesktopNotifier.h"

#include "Log.h"
#include "TrayService.h"

#include <QCoreApplication>

#ifdef VEXIL_HAS_DBUS
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#endif

namespace {
const QString tag = QStringLiteral("Notification");
}

DesktopNotifier::DesktopNotifier(TrayLookup tray, QObject* parent)
    : QObject(parent)
    , m_tray(std::move(tray)) {}

DesktopNotifier::~DesktopNotifier() = default;

DesktopNotifier::Way DesktopNotifier::notify(const QString& title, const QString& text) {
    Log::d(QStringLiteral("notification: ") + title);
    // An empty lookup must not be called, as std::function would throw. The shared pointer keeps
    // the tray alive during the call; a refusal falls through to the bus.
    if (const auto tray = m_tray ? m_tray() : nullptr; tray && tray->showMessage(title, text))
        return Way::tray;
    if (sendToNotificationService(title, text))
        return Way::notificationService;
    Log::d(QStringLiteral("no tray and no notification service: shown in the log only"), tag);
    return Way::logOnly;
}

bool DesktopNotifier::sendToNotificationService(const QString& title, const QString& text) {
#ifdef VEXIL_HAS_DBUS
    QDBusConnection bus = m_bus.value_or(QDBusConnection::sessionBus());
    if (!bus.isConnected())
        return false;
    // The argument types form the D-Bus signature, so 0u has to stay unsigned and -1 signed.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app name, replaces id, icon, summary, body, actions, hints, expiry (-1: the server's default)
    call << QCoreApplication::applicationName() << 0u << QString() << title << text << QStringList() << QVariantMap()
         << -1;
    // Never waited for: a service that is slow to start must not stall the interface.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError())
            Log::w(QStringLiteral("the desktop's notification service did not show it: %1").arg(reply.error().name()),
                   tag);
        // Deferred, since the watcher is still emitting its own signal here.
        finished->deleteLater();
    });
    // Means sent, not shown: an error reply comes after the caller has its answer.
    return true;
#else
    Q_UNUSED(title);
    Q_UNUSED(text);
    return false;
#endif
}
