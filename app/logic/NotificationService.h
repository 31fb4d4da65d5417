#pragma once

#include <QCoroTask>

// Local notifications. Desktop notifications need no set-up or permission, so both steps only record that
// they ran.
class NotificationService {
public:
    QCoro::Task<> setupNotificationsConfig() {
        m_initialised = true;
        co_return;
    }
    QCoro::Task<bool> requestPermission() { co_return true; }
    bool isInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
