/*
 * Names the VPN enumerators as text and ties two of the QML enumerations to the C++ ones they
 * mirror. The ties are checked at compile time, because these values cross to QML as plain ints
 * and no type check would notice a shifted number. The text functions depend on nothing but their
 * argument.
 */
#include "VpnTypes.h"

#include "SettingsPrefKey.h"

// Reordering either enumeration stops the build here; otherwise a switch on the settings page
// could toggle another setting.
static_assert(int(Vpn::KillSwitch) == int(SettingsPrefKey::isKillSwitch) &&
                  int(Vpn::AutoConnect) == int(SettingsPrefKey::isAutoConnect) &&
                  int(Vpn::LastSelected) == int(SettingsPrefKey::isLastSelected) &&
                  int(Vpn::Recommended) == int(SettingsPrefKey::isRecommended),
              "the settings page passes these values as SettingsPrefKey values");
static_assert(int(Vpn::Normal) == int(TunnelCondition::normal) &&
                  int(Vpn::NoTraffic) == int(TunnelCondition::noTraffic) &&
                  int(Vpn::Reconnecting) == int(TunnelCondition::reconnecting) &&
                  int(Vpn::Blocked) == int(TunnelCondition::blocked),
              "the screens compare the store's condition with these values");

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
    // Reached only by a value outside the enumerators, such as a cast from int 7: the result is a
    // null string. With no default case, compilers can warn when a new enumerator lacks its text.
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
    // Whatever is not country reads as favourites, so a third tab would need its own branch.
    return tab == TabVariantServers::country ? QStringLiteral("TabVariantServers.country")
                                             : QStringLiteral("TabVariantServers.favourites");
}

QString toString(TunnelCondition condition) {
    switch (condition) {
    case TunnelCondition::normal:
        return QStringLiteral("TunnelCondition.normal");
    case TunnelCondition::noTraffic:
        return QStringLiteral("TunnelCondition.noTraffic");
    case TunnelCondition::reconnecting:
        return QStringLiteral("TunnelCondition.reconnecting");
    case TunnelCondition::blocked:
        return QStringLiteral("TunnelCondition.blocked");
    }
    return {};
}
