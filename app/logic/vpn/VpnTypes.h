#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The connection's state, the kinds of server list and the server list's tabs, in declaration order.
enum class VPNStatus { disconnected, connecting, connected, disconnecting, error };
enum class ServerType { free, premium, vip };
enum class TabVariantServers { country, favourites };
// What the connection state alone does not tell: whether a live tunnel carries traffic, and a lost one that is
// being brought back (with traffic blocked meanwhile when the kill switch is on).
enum class TunnelCondition { normal, noTraffic, reconnecting, blocked };

QString toString(VPNStatus status);
QString toString(ServerType type);
QString toString(TabVariantServers tab);
QString toString(TunnelCondition condition);

namespace Vpn {
Q_NAMESPACE
QML_NAMED_ELEMENT(Vpn)

// The same values for QML, where enumeration keys must start with a capital letter.
enum StatusValue { Disconnected, Connecting, Connected, Disconnecting, Error };
Q_ENUM_NS(StatusValue)
enum ServerTypeValue { Free, Premium, VipServers };
Q_ENUM_NS(ServerTypeValue)
enum TabValue { Country, Favourites };
Q_ENUM_NS(TabValue)
enum ConditionValue { Normal, NoTraffic, Reconnecting, Blocked };
Q_ENUM_NS(ConditionValue)
// The settings page's switches, with the values of their SettingsPrefKey.
enum SettingValue { KillSwitch, AutoConnect, LastSelected, Recommended };
Q_ENUM_NS(SettingValue)
} // namespace Vpn
