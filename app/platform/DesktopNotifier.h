#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#ifdef VEXIL_HAS_DBUS
#include <QDBusConnection>
#include <optional>
#endif

class TrayService;

// Local notifications of the desktop: beside the tray icon when there is one (a toast on Windows), else through
// the freedesktop notification service on the session bus, else only the log line. Every notification logs
// "notification: " + its title; the text, which may name an address, is not logged.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    enum class Way { tray, notificationService, logOnly };

    // The tray is looked up at each notification: it exists only once the window's root has been set.
    using TrayLookup = std::function<std::shared_ptr<TrayService>()>;

    explicit DesktopNotifier(TrayLookup tray = {}, QObject* parent = nullptr);
    ~DesktopNotifier() override;

    Way notify(const QString& title, const QString& text);

#ifdef VEXIL_HAS_DBUS
    // Another bus than the session bus, or none (a disconnected connection); tests only.
    void useBus(const QDBusConnection& bus) { m_bus = bus; }
#endif

private:
    bool sendToNotificationService(const QString& title, const QString& text);

    TrayLookup m_tray;
#ifdef VEXIL_HAS_DBUS
    std::optional<QDBusConnection> m_bus;
#endif
};
