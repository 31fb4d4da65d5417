/*
 * Turns a setting into its preference key by a switch without a default, so a compiler can warn
 * when a new enumerator has no case.
 */
#include "SettingsPrefKey.h"

QString keyName(SettingsPrefKey key) {
    switch (key) {
    case SettingsPrefKey::isKillSwitch:
        return QStringLiteral("isKillSwitch");
    case SettingsPrefKey::isAutoConnect:
        return QStringLiteral("isAutoConnect");
    case SettingsPrefKey::isLastSelected:
        return QStringLiteral("isLastSelected");
    case SettingsPrefKey::isRecommended:
        return QStringLiteral("isRecommended");
    case SettingsPrefKey::lastSelectedServer:
        return QStringLiteral("lastSelectedServer");
    case SettingsPrefKey::lastConnectedServer:
        return QStringLiteral("lastConnectedServer");
    }
    // Reached only by a value outside the enumerators, which gets an empty name.
    return {};
}

QString toString(SettingsPrefKey key) { return QStringLiteral("SettingsPrefKey.") + keyName(key); }
