/*
 * Checks the order in which DesktopNotifier looks for a way to show a message: first the tray its
 * lookup returns, then the notification service on the bus, and at last the log alone. A test
 * steers this by the tray it hands in, which accepts or refuses messages, and by useBus, called
 * before notify with either an unconnected bus or a private one that has a server on it. The log
 * is shared, so its size is noted before a call whose lines are checked.
 */
#include "DesktopNotifier.h"
#include "LogBuffer.h"
#include "PrivateBus.h"
#include "SystemTrayService.h"
#include "TrayService.h"

#include "AsyncTest.h"

#include <QDBusConnection>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A tray that can or cannot show messages, and records what it showed.
class MessageTray : public TrayService {
public:
    explicit MessageTray(bool canShow)
        : m_canShow(canShow) {}
    void setIcon(const QString&) override {}
    void setToolTip(const QString&) override {}
    void popUpContextMenu() override {}
    // A false result sends the notifier on to its next way. Title and text are joined just as
    // NotificationServer joins them, so both records can be compared with shownOnce.
    bool showMessage(const QString& title, const QString& text) override {
        if (m_canShow)
            shown << title + QStringLiteral(" | ") + text;
        return m_canShow;
    }
    QStringList shown;

protected:
    void showContextMenu(const QList<TrayMenuItem>&) override {}

private:
    bool m_canShow;
};

// The desktop's notification service and its Notify call, as freedesktop.org defines them.
class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList received;

public Q_SLOTS:
    // Called by name over the bus, so the name and the order and types of the parameters must fit
    // the call; the unused ones stay in the list for that reason.
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        Q_UNUSED(appName);
        Q_UNUSED(replacesId);
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        received << summary + QStringLiteral(" | ") + body;
        // The id of the notification is the count after adding, so the first one gets 1 and not 0.
        return uint(received.size());
    }
};

// from is the size of the log before the call under test, which leaves out equal lines written
// earlier. It is a valid start as long as entries are only appended in between.
QStringList notificationLinesSince(std::size_t from) {
    QStringList lines;
    const auto& entries = LogBuffer::instance().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (entries[i].message.startsWith(QStringLiteral("notification: ")))
            lines << entries[i].message;
    return lines;
}

const QString title = QStringLiteral("VexilVPN");
const QString text = QStringLiteral("The VPN connection was lost. Reconnecting…");
const QStringList shownOnce{title + QStringLiteral(" | ") + text};
const QStringList loggedOnce{QStringLiteral("notification: VexilVPN")};

} // namespace

TEST(DesktopNotifierTest, TheTrayShowsItWhenItCanAndOtherwiseOnlyTheLogTellsIt) {
    const auto tray = std::make_shared<MessageTray>(true);
    DesktopNotifier notifier([tray] { return tray; });
    // A connection name that was never opened gives a bus that is not connected. This keeps the
    // test away from the real notification service of the desktop it runs on.
    notifier.useBus(QDBusConnection(QStringLiteral("no such connection")));
    std::size_t from = LogBuffer::instance().entries().size();
    EXPECT_EQ(notifier.notify(title, text), DesktopNotifier::Way::tray);
    EXPECT_EQ(tray->shown, shownOnce);
    EXPECT_EQ(notificationLinesSince(from), loggedOnce);

    // A tray that cannot show messages, or none yet, and no session bus.
    const auto mute = std::make_shared<MessageTray>(false);
    // Three ways to have no usable tray: one that refuses the message, an empty lookup function,
    // and a lookup that returns null. None may crash or skip the log line.
    for (const auto& lookup : {DesktopNotifier::TrayLookup([mute] { return mute; }), DesktopNotifier::TrayLookup(),
                               DesktopNotifier::TrayLookup([] { return std::shared_ptr<TrayService>(); })}) {
        DesktopNotifier fallback(lookup);
        fallback.useBus(QDBusConnection(QStringLiteral("no such connection")));
        from = LogBuffer::instance().entries().size();
        EXPECT_EQ(fallback.notify(title, text), DesktopNotifier::Way::logOnly);
        EXPECT_EQ(notificationLinesSince(from), loggedOnce);
    }
    EXPECT_TRUE(mute->shown.isEmpty());

    // The real tray icon where the desktop has no tray (these tests run offscreen): nowhere to show it.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this desktop has a system tray";
    // Reached only where the platform reports no tray. The real icon must then refuse the message,
    // or it would count as shown though nobody could see it.
    const auto real = std::make_shared<SystemTrayService>();
    real->setIcon(QStringLiteral(":/assets/icons/tray_icon_disconnected.ico"));
    DesktopNotifier trayless([real] { return real; });
    trayless.useBus(QDBusConnection(QStringLiteral("no such connection")));
    EXPECT_EQ(trayless.notify(title, text), DesktopNotifier::Way::logOnly);
}

TEST(DesktopNotifierTest, WithoutATrayTheDesktopsNotificationServiceShowsIt) {
    PrivateBus bus;
    if (bus.start().isEmpty())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    QDBusConnection serverSide = bus.connect(QStringLiteral("notifications-server"));
    NotificationServer server;
    // The object is exported before the service name is taken, so whoever finds the name also
    // finds Notify behind it.
    ASSERT_TRUE(serverSide.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverSide.registerService(QStringLiteral("org.freedesktop.Notifications")));

    const auto mute = std::make_shared<MessageTray>(false);
    DesktopNotifier notifier([mute] { return mute; });
    // A second connection, apart from that of the server, so the call really travels over the
    // private bus.
    notifier.useBus(bus.connect(QStringLiteral("notifications-client")));
    const std::size_t from = LogBuffer::instance().entries().size();
    EXPECT_EQ(notifier.notify(title, text), DesktopNotifier::Way::notificationService);
    // The server object lives on this thread, so Notify runs once the event loop turns, which
    // waitUntil sees to.
    EXPECT_TRUE(waitUntil([&] { return !server.received.isEmpty(); }));
    EXPECT_EQ(server.received, shownOnce);
    EXPECT_EQ(notificationLinesSince(from), loggedOnce);
    const auto& entries = LogBuffer::instance().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i].message.contains(text)) << "the log names the title only, never the text";
}

#include "DesktopNotifierTest.moc"
