#pragma once

#include <QObject>

#include <memory>

class UserService;
class VpnService;

// The place of rewarded advertising, which this desktop build does not show: it only notes the VPN state it
// would react to.
class RewardedAdStore : public QObject {
    Q_OBJECT

public:
    RewardedAdStore(std::shared_ptr<UserService> userService, std::shared_ptr<VpnService> vpnService);

private:
    std::shared_ptr<UserService> m_userService;
    std::shared_ptr<VpnService> m_vpnService;
};
