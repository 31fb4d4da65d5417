#pragma once

#include "DesktopNotifier.h"
#include "Log.h"

#include <QCoroTask>

#include <memory>

// Local notifications. Desktop notifications need no set-up or permission, so both steps only record that
// they ran; notify() shows one through the desktop's notifier.
class NotificationService {
public:
    NotificationService() = default;
    explicit NotificationService(std::shared_ptr<DesktopNotifier> notifier)
        : m_notifier(std::move(notifier)) {}

    QCoro::Task<> setupNotificationsConfig() {
        m_initialised = true;
        co_return;
    }
    QCoro::Task<bool> requestPermission() { co_return true; }
    bool isInitialised() const { return m_initialised; }

    // Without a notifier (tests of other areas) only the log line.
    void notify(const QString& title, const QString& text) {
        if (m_notifier)
            m_notifier->notify(title, text);
        else
            Log::d(QStringLiteral("notification: ") + title);
    }

private:
    bool m_initialised = false;
    std::shared_ptr<DesktopNotifier> m_notifier;
};
