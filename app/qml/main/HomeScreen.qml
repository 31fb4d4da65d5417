import QtQuick
import Vexil.App

// The home page of the signed-in area: where the connection leaves to the internet, the connect button and
// the connection's state.
RoutePage {
    id: page
    objectName: "homeScreen"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property VpnStore vpnStore: provided ? provided.vpnStore : null
    readonly property LocaleStore locale: LocaleStore {}
    readonly property var personalInfo: userStore ? userStore.personalInfo : ({})
    readonly property CatalogStore catalog: CatalogStore {}
    readonly property var vpnCountries: catalog.vpnCountries

    readonly property int state: vpnStore ? vpnStore.stateVpn : Vpn.Disconnected
    readonly property int condition: vpnStore ? vpnStore.tunnelCondition : Vpn.Normal
    readonly property bool isLoading: userStore === null || vpnStore === null || userStore.isLoadingInitUser
                                      || vpnStore.isLoadingInitVPN
    // The exit in use while connected, else the user's own address.
    readonly property bool showsExit: (state === Vpn.Connected || state === Vpn.Disconnecting)
                                      || (vpnStore !== null && vpnStore.currentConnectCountryCode.length > 0
                                          && vpnStore.currentConnectCountryIp.length > 0)
    readonly property string exitCode: showsExit ? vpnStore.currentConnectCountryCode
                                                 : (page.personalInfo.countryCode || "")
    readonly property string exitIp: showsExit ? vpnStore.currentConnectCountryIp
                                               : (page.personalInfo.ip || "")
    readonly property string exitName: showsExit ? countryName(exitCode)
                                                 : (page.personalInfo.country || "")

    function countryName(code) {
        const countries = page.vpnCountries
        const key = locale.selectLocalization.toUpperCase()
        for (let i = 0; i < countries.count; ++i) {
            const country = countries.get(i)
            if (country.isoName === code)
                return country.names[key] !== undefined ? country.names[key] : country.name
        }
        return ""
    }

    readonly property real targetProgress: state === Vpn.Connected ? 0.99
                                           : (state === Vpn.Connecting || state === Vpn.Disconnecting) ? 0.6 : 0
    // The gaps above and below the connect button, as drawn.
    readonly property int exitToButtonGap: 87
    readonly property int buttonToStatusGap: 17

    readonly property int animationDuration: state === Vpn.Connected ? 500
                                             : (state === Vpn.Connecting || state === Vpn.Disconnecting) ? 5000 : 300

    LoadingIndicator {
        anchors.centerIn: parent
        visible: page.isLoading
    }

    Column {
        id: content
        anchors.centerIn: parent
        width: parent.width - 2 * UIThemes.units.spacingHuge
        visible: !page.isLoading

        Column {
            width: parent.width
            spacing: UIThemes.units.spacingSmall
            visible: page.exitCode.length > 0 && page.exitIp.length > 0

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: UIThemes.units.spacingMedium
                AssetPicture {
                    objectName: "exitFlag"
                    anchors.verticalCenter: parent.verticalCenter
                    width: UIThemes.units.controlHeightCompact
                    height: UIThemes.units.controlHeightCompact
                    radius: UIThemes.units.radiusMedium
                    source: Flags.source(page.exitCode.toLowerCase())
                    Accessible.role: Accessible.Graphic
                    Accessible.name: page.exitCode
                }
                AppText {
                    objectName: "exitLine"
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: UIThemes.TitleSmall
                    text: qsTr("Your IP: %1").arg(page.exitIp)
                    textFormat: Text.PlainText // the address comes from the backend
                }
            }
            AppText {
                objectName: "exitCountry"
                width: parent.width
                visible: page.exitName.length > 0
                textStyle: UIThemes.BodyMedium
                text: page.exitName
                textFormat: Text.PlainText
                color: UIThemes.colors.hintTextColor
                horizontalAlignment: Text.AlignHCenter
            }
        }
        Item { width: 1; height: page.exitToButtonGap }
        ConnectButtonWidget {
            objectName: "connectButton"
            anchors.horizontalCenter: parent.horizontalCenter
            targetProgress: page.targetProgress
            animationDuration: page.animationDuration
            accessibleName: page.state === Vpn.Disconnected || page.state === Vpn.Error
                            || page.state === Vpn.Disconnecting ? qsTr("Connect")
                                                                                      : qsTr("Disconnect")
            onClicked: page.vpnStore.actionConnectVpn()
        }
        Item { width: 1; height: page.buttonToStatusGap }
        ConnectionStatusLine {
            width: parent.width
            vpnState: page.state
            condition: page.condition
        }
        Item { width: 1; height: UIThemes.units.spacingHuge }
    }
}
