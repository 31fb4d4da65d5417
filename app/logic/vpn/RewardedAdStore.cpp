/*
 * Writes a log line at each VPN status change, with the status and whether the user's plan is
 * free, and does nothing else with either service.
 */
#include "RewardedAdStore.h"

#include "Log.h"
#include "UserService.h"
#include "VpnService.h"

RewardedAdStore::RewardedAdStore(std::shared_ptr<UserService> userService, std::shared_ptr<VpnService> vpnService)
    : m_userService(std::move(userService))
    , m_vpnService(std::move(vpnService)) {
    Log::d(QStringLiteral("[ads] RewardedAdStore created"));
    if (!m_vpnService)
        return;
    connect(m_vpnService.get(), &VpnService::vpnStatusChanged, this, [this] {
        // With no user service the plan counts as free.
        const bool isFree = !m_userService || m_userService->isUserPlanFree();
        Log::d(
            QStringLiteral("[ads] vpn-reaction: status=%1 isUserPlanFree=%2 isLoading=false hasPendingAd=false")
                .arg(toString(m_vpnService->vpnStatus()), isFree ? QStringLiteral("true") : QStringLiteral("false")));
    });
}
