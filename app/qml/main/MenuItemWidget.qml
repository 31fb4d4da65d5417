import QtQuick
import Vexil.App

// One entry of a menu column: its icon, its name, the extra text and an arrow. The open entry is highlighted
// and bold. An entry whose page is not part of this build is drawn dimmed and cannot be chosen.
CustomInkWell {
    id: row
    property int item: Menu.Settings
    property string extraText
    property bool selected: false
    property bool available: true
    readonly property string name: {
        switch (item) {
        case Menu.Vip: return qsTr("Subscriptions")
        case Menu.Settings: return qsTr("Settings")
        case Menu.Faq: return qsTr("FAQ")
        case Menu.Contacts: return qsTr("Contacts")
        case Menu.Support: return qsTr("Support")
        case Menu.About: return qsTr("About us")
        case Menu.Balance: return qsTr("Balance")
        case Menu.Refferals: return qsTr("Referral program")
        case Menu.Account: return qsTr("Account")
        case Menu.Exit: return qsTr("Log out")
        }
        return ""
    }
    readonly property string iconPath: {
        switch (item) {
        case Menu.Vip: return "assets/desktop_icons/premium.svg"
        case Menu.Settings: return "assets/desktop_icons/settings_menu.svg"
        case Menu.Faq: return "assets/desktop_icons/question.svg"
        case Menu.Contacts: return "assets/desktop_icons/contacts_mail.svg"
        case Menu.Support: return "assets/desktop_icons/support.svg"
        case Menu.About: return "assets/desktop_icons/global.svg"
        case Menu.Balance: return "assets/desktop_icons/balance.svg"
        case Menu.Refferals: return "assets/desktop_icons/refferal.svg"
        case Menu.Account: return "assets/desktop_icons/account.svg"
        case Menu.Exit: return "assets/desktop_icons/logout.svg"
        }
        return ""
    }

    implicitHeight: UIThemes.units.rowHeight
    enabled: available
    opacity: available ? 1 : 0.45
    accessibleName: name
    Accessible.description: available ? extraText : qsTr("Not available in this version")
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: UIThemes.units.radiusMedium
        color: row.selected ? UIThemes.white(10) : "transparent"
        border.width: row.visualFocus ? UIThemes.units.borderWidth : 0
        border.color: UIThemes.colors.activeSwitchColor
    }
    Row {
        id: content
        anchors.fill: parent
        anchors.leftMargin: UIThemes.units.spacingLarge
        anchors.rightMargin: UIThemes.units.spacingLarge
        spacing: UIThemes.units.spacingMedium

        SvgIcon {
            id: leading
            anchors.verticalCenter: parent.verticalCenter
            width: UIThemes.units.iconLarge
            height: UIThemes.units.iconLarge
            source: row.iconPath
            color: UIThemes.colors.colorWhite
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - leading.width - trailing.width - 2 * content.spacing
            textStyle: UIThemes.BodyMedium
            font.weight: row.selected ? Font.Bold : Font.Medium
            text: row.name
            elide: Text.ElideRight
            // The entry already carries its name and extra text.
            Accessible.ignored: true
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: UIThemes.units.spacingSmall
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.extraText.length > 0
                textStyle: UIThemes.BodyStrong
                text: row.extraText
                textFormat: Text.PlainText
                color: UIThemes.colors.greyLightColor
                Accessible.ignored: true
            }
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: UIThemes.units.iconSmall
                height: UIThemes.units.iconSmall
                source: row.selected ? "assets/desktop_icons/bold_arrow_right.svg"
                                     : "assets/desktop_icons/tight_arrow_right.svg"
                color: UIThemes.colors.colorWhite
            }
        }
    }
}
