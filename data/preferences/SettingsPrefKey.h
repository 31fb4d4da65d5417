#pragma once

#include <QString>

// The six VPN settings; the preference key of each is its name.
enum class SettingsPrefKey {
    isKillSwitch,
    isAutoConnect,
    isLastSelected,
    isRecommended,
    lastSelectedServer,
    lastConnectedServer
};

inline constexpr SettingsPrefKey allSettingsPrefKeys[] = {
    SettingsPrefKey::isKillSwitch,  SettingsPrefKey::isAutoConnect,      SettingsPrefKey::isLastSelected,
    SettingsPrefKey::isRecommended, SettingsPrefKey::lastSelectedServer, SettingsPrefKey::lastConnectedServer};

QString keyName(SettingsPrefKey key);
// "SettingsPrefKey." followed by the name.
QString toString(SettingsPrefKey key);
