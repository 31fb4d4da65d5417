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
    readonly property string icon: {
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

    implicitHeight: 56
    enabled: available
    opacity: available ? 1 : 0.45
    accessibleName: name
    activeFocusOnTab: available
    Accessible.role: Accessible.Button
    Accessible.description: available ? extraText : qsTr("Not available in this version")
    Accessible.selected: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: row.selected ? UIThemes.white(10) : "transparent"
        border.width: row.activeFocus ? 1 : 0
        border.color: UIThemes.colors.activeSwitchColor
    }
    Row {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        SvgIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            source: row.icon
            color: UIThemes.colors.colorWhite
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 36 - trailing.width - 12
            text: row.name
            color: UIThemes.colors.colorWhite
            elide: Text.ElideRight
            font { family: UIThemes.fontFamily; pixelSize: 14; weight: row.selected ? Font.Bold : Font.Medium }
        }
        Row {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: row.extraText.length > 0
                text: row.extraText
                textFormat: Text.PlainText
                color: UIThemes.colors.greyLightColor
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            }
            SvgIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                source: row.selected ? "assets/desktop_icons/bold_arrow_right.svg"
                                     : "assets/desktop_icons/tight_arrow_right.svg"
                color: UIThemes.colors.colorWhite
            }
        }
    }
}
