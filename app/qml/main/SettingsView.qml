import QtQuick
import QtQuick.Controls
import Vexil.App

// The settings page: the interface language, which opens the language page, and the four VPN switches.
// Each switch shows the VPN store's flag and asks the store to flip that one flag.
RoutePage {
    id: page
    objectName: "settingsView"
    readonly property VpnStore vpnStore: provided ? provided.vpnStore : null
    readonly property LocaleStore locale: LocaleStore {}

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Settings")

    function setting(key) {
        if (vpnStore)
            vpnStore.setSettingsParameters(key)
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: 16
        contentWidth: width
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollbarWidget {}

        Column {
            id: rows
            width: scroller.width - 8
            spacing: 8

            CustomInkWell {
                id: languageRow
                objectName: "languageRow"
                readonly property string code: page.locale.languageCode(page.locale.selectedLanguage)
                width: parent.width
                height: 56
                accessibleName: qsTr("Language")
                activeFocusOnTab: true
                Accessible.description: code
                onTapped: NavigationService.push("/language_change")

                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "transparent"
                    border.width: languageRow.activeFocus ? 1 : 0
                    border.color: UIThemes.colors.activeSwitchColor
                }
                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: trailing.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Language")
                    color: UIThemes.colors.colorWhite
                    elide: Text.ElideRight
                    font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                }
                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: languageRow.code
                        color: UIThemes.colors.greyLightColor
                        font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                    }
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28
                        height: 20
                        source: page.locale.flagSource(page.locale.selectedLanguage)
                    }
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        source: "assets/desktop_icons/tight_arrow_right.svg"
                        color: UIThemes.colors.colorWhite
                    }
                }
            }

            SwitchRow {
                objectName: "killSwitchRow"
                width: parent.width
                title: qsTr("Killswitch")
                description: qsTr("The app automatically disconnects when the VPN is unavailable")
                value: page.vpnStore !== null && page.vpnStore.isKillSwitch
                onToggleRequested: page.setting(Vpn.KillSwitch)
            }
            SwitchRow {
                objectName: "autoConnectRow"
                width: parent.width
                title: qsTr("Auto-connect")
                description: qsTr("Automatically connect to the last used server")
                value: page.vpnStore !== null && page.vpnStore.isAutoconnect
                onToggleRequested: page.setting(Vpn.AutoConnect)
            }
            SwitchRow {
                objectName: "lastSelectedRow"
                width: parent.width
                title: qsTr("Last selected")
                value: page.vpnStore !== null && page.vpnStore.isLastSelected
                onToggleRequested: page.setting(Vpn.LastSelected)
            }
            SwitchRow {
                objectName: "recommendedRow"
                width: parent.width
                title: qsTr("Recommended")
                value: page.vpnStore !== null && page.vpnStore.isRecommended
                onToggleRequested: page.setting(Vpn.Recommended)
            }
        }
    }

    // A title, at most two lines of description and the switch; the owner flips the value.
    component SwitchRow: Rectangle {
        id: row
        property string title
        property string description
        property bool value: false
        signal toggleRequested()

        implicitHeight: Math.max(56, texts.implicitHeight + 24)
        radius: 12
        color: "transparent"

        Column {
            id: texts
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: toggle.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                width: parent.width
                text: row.title
                color: UIThemes.colors.colorWhite
                elide: Text.ElideRight
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            }
            Text {
                width: parent.width
                visible: row.description.length > 0
                text: row.description
                color: UIThemes.colors.hintTextColor
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font { family: UIThemes.fontFamily; pixelSize: 12 }
            }
        }
        AnimatedToggle {
            id: toggle
            objectName: "toggle"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            value: row.value
            accessibleName: row.title
            Accessible.description: row.description
            onChangeRequested: row.toggleRequested()
        }
    }
}
