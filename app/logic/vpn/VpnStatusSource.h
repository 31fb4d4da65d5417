#pragma once

#include "VpnTypes.h"

#include <QObject>

#include <memory>

class VpnService;

// The connection state and the tunnel's condition as the tray follows them: in the program VpnService's (of()),
// in tests one they drive.
class VpnStatusSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static std::shared_ptr<VpnStatusSource> of(std::shared_ptr<VpnService> service);

    virtual VPNStatus vpnStatus() const = 0;
    virtual TunnelCondition tunnelCondition() const = 0;

Q_SIGNALS:
    void vpnStatusChanged();
    void tunnelConditionChanged();
};
