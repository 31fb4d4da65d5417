/*
 * Presents a VpnService as a VpnStatusSource: both getters ask the service each time and its two
 * change signals are passed on, so no copy of the state is kept that could fall out of step.
 */
#include "VpnStatusSource.h"

#include "VpnService.h"

namespace {

class ServiceStatus : public VpnStatusSource {
public:
    explicit ServiceStatus(std::shared_ptr<VpnService> service)
        : m_service(std::move(service)) {
        connect(m_service.get(), &VpnService::vpnStatusChanged, this, &VpnStatusSource::vpnStatusChanged);
        connect(m_service.get(), &VpnService::tunnelConditionChanged, this, &VpnStatusSource::tunnelConditionChanged);
    }
    VPNStatus vpnStatus() const override { return m_service->vpnStatus(); }
    TunnelCondition tunnelCondition() const override { return m_service->tunnelCondition(); }

private:
    // Shared ownership keeps the service alive for as long as this source exists.
    std::shared_ptr<VpnService> m_service;
};

} // namespace

// A null service gives a null source, so the caller has to test the result.
std::shared_ptr<VpnStatusSource> VpnStatusSource::of(std::shared_ptr<VpnService> service) {
    return service ? std::make_shared<ServiceStatus>(std::move(service)) : nullptr;
}
