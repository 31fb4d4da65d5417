/*
 * Gives each menu entry its path and turns enumeration values into their names.
 */
#include "MenuItems.h"

#include <QMetaEnum>

QString Menu::pathOf(SettingsMenuItems item) {
    // The paths must match the rows of AppRoutes::registerAll(). Without a default, a compiler can
    // warn about an entry left out here.
    switch (item) {
    case SettingsMenuItems::vip:
        return QStringLiteral("/subscriptions_list");
    case SettingsMenuItems::settings:
        return QStringLiteral("/settings_route");
    case SettingsMenuItems::faq:
        return QStringLiteral("/faq");
    case SettingsMenuItems::contacts:
        return QStringLiteral("/contact");
    case SettingsMenuItems::support:
        return QStringLiteral("/support");
    case SettingsMenuItems::about:
        return QStringLiteral("/about_us");
    case SettingsMenuItems::balance:
        return QStringLiteral("/balance");
    case SettingsMenuItems::refferals:
        return QStringLiteral("/refferals");
    case SettingsMenuItems::account:
        return QStringLiteral("/account");
    case SettingsMenuItems::exit:
        break;
    }
    return {};
}

QString Menu::toString(SidebarItems item) {
    // valueToKey() returns null for a number that is no enumerator, which gives an empty string;
    // SidebarItems::vip gives "vip".
    return QString::fromLatin1(QMetaEnum::fromType<SidebarItems>().valueToKey(int(item)));
}

QString Menu::toString(SettingsMenuItems item) {
    return QString::fromLatin1(QMetaEnum::fromType<SettingsMenuItems>().valueToKey(int(item)));
}
