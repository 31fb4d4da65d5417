#include "VpnTypes.h"

QString toString(VPNStatus status) {
    switch (status) {
    case VPNStatus::disconnected:
        return QStringLiteral("VPNStatus.disconnected");
    case VPNStatus::connecting:
        return QStringLiteral("VPNStatus.connecting");
    case VPNStatus::connected:
        return QStringLiteral("VPNStatus.connected");
    case VPNStatus::disconnecting:
        return QStringLiteral("VPNStatus.disconnecting");
    case VPNStatus::error:
        return QStringLiteral("VPNStatus.error");
    }
    return {};
}

QString toString(ServerType type) {
    switch (type) {
    case ServerType::free:
        return QStringLiteral("ServerType.free");
    case ServerType::premium:
        return QStringLiteral("ServerType.premium");
    case ServerType::vip:
        return QStringLiteral("ServerType.vip");
    }
    return {};
}

QString toString(TabVariantServers tab) {
    return tab == TabVariantServers::country ? QStringLiteral("TabVariantServers.country")
                                             : QStringLiteral("TabVariantServers.favourites");
}
