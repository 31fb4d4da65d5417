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
        anchors.margins: UIThemes.units.spacingLarge
        contentWidth: width
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollbarWidget {}

        Column {
            id: rows
            width: scroller.width - UIThemes.units.spacingSmall
            spacing: UIThemes.units.spacingSmall

            CustomInkWell {
                id: languageRow
                objectName: "languageRow"
                readonly property string code: page.locale.languageCode(page.locale.selectedLanguage)
                width: parent.width
                height: UIThemes.units.rowHeight
                accessibleName: qsTr("Language")
                Accessible.description: code
                onTapped: NavigationService.push("/language_change")

                Rectangle {
                    anchors.fill: parent
                    radius: UIThemes.units.radiusMedium
                    color: "transparent"
                    border.width: languageRow.visualFocus ? UIThemes.units.borderWidth : 0
                    border.color: UIThemes.colors.activeSwitchColor
                }
                AppText {
                    anchors.left: parent.left
                    anchors.leftMargin: UIThemes.units.spacingLarge
                    anchors.right: trailing.left
                    anchors.rightMargin: UIThemes.units.spacingMedium
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: UIThemes.BodyStrong
                    text: qsTr("Language")
                    elide: Text.ElideRight
                    // The row already carries the name and the code.
                    Accessible.ignored: true
                }
                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: UIThemes.units.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: UIThemes.units.spacingSmall
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: UIThemes.BodyStrong
                        text: languageRow.code
                        color: UIThemes.colors.greyLightColor
                        Accessible.ignored: true
                    }
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: UIThemes.units.flagWidth
                        height: UIThemes.units.flagHeight
                        source: page.locale.flagSource(page.locale.selectedLanguage)
                    }
                    SvgIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: UIThemes.units.iconSmall
                        height: UIThemes.units.iconSmall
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

        implicitHeight: Math.max(UIThemes.units.rowHeight, texts.implicitHeight + 2 * UIThemes.units.spacingMedium)
        radius: UIThemes.units.radiusMedium
        color: "transparent"

        Column {
            id: texts
            anchors.left: parent.left
            anchors.leftMargin: UIThemes.units.spacingLarge
            anchors.right: toggle.left
            anchors.rightMargin: UIThemes.units.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            spacing: UIThemes.units.spacingTiny
            AppText {
                width: parent.width
                textStyle: UIThemes.BodyStrong
                text: row.title
                elide: Text.ElideRight
                // The switch carries the title and the description.
                Accessible.ignored: true
            }
            AppText {
                width: parent.width
                visible: row.description.length > 0
                textStyle: UIThemes.Small
                text: row.description
                color: UIThemes.colors.hintTextColor
                Accessible.ignored: true
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        AnimatedToggle {
            id: toggle
            objectName: "toggle"
            anchors.right: parent.right
            anchors.rightMargin: UIThemes.units.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            value: row.value
            accessibleName: row.title
            Accessible.description: row.description
            onChangeRequested: row.toggleRequested()
        }
    }
}
