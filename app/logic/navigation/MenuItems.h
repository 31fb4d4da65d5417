#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The sidebar's blocks and the entries of the two menu columns, in declaration order. Kept apart from the
// QML names below: both enumerations have a `vip` and a `settings`, which QML would see as one name.
namespace MenuItems {
Q_NAMESPACE

enum class SidebarItems { home, settings, personalSettings, vip };
Q_ENUM_NS(SidebarItems)

enum class SettingsMenuItems { vip, settings, faq, contacts, support, about, balance, refferals, account, exit };
Q_ENUM_NS(SettingsMenuItems)
} // namespace MenuItems

using MenuItems::SettingsMenuItems;
using MenuItems::SidebarItems;

namespace Menu {
Q_NAMESPACE
QML_NAMED_ELEMENT(Menu)

// The same values for QML, where enumeration keys must start with a capital letter.
enum SidebarValue { Home, SettingsBlock, PersonalSettings, VipBlock };
Q_ENUM_NS(SidebarValue)
enum MenuValue { Vip, Settings, Faq, Contacts, Support, About, Balance, Refferals, Account, Exit };
Q_ENUM_NS(MenuValue)

// The path an entry opens; empty for `exit`, which asks for the sign-out confirmation instead.
QString pathOf(SettingsMenuItems item);
QString toString(SidebarItems item);
QString toString(SettingsMenuItems item);
} // namespace Menu
