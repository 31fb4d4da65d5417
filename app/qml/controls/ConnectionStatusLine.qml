import QtQuick
import Vexil.App

// The status line under the connect button: the connection's state in words, refined by the tunnel's
// condition, with a spinner while a lost tunnel is being brought back.
Item {
    id: line
    property int vpnState: Vpn.Disconnected
    property int condition: Vpn.Normal

    // A condition refines only the state it belongs to, so a late one never contradicts the state.
    readonly property int shownCondition: vpnState === Vpn.Connected && condition === Vpn.NoTraffic ? Vpn.NoTraffic
                                          : vpnState === Vpn.Connecting && (condition === Vpn.Reconnecting
                                                                            || condition === Vpn.Blocked) ? condition
                                                                                                          : Vpn.Normal
    readonly property bool busy: shownCondition === Vpn.Reconnecting || shownCondition === Vpn.Blocked
    readonly property string word: {
        switch (shownCondition) {
        case Vpn.NoTraffic: return qsTr("Connected, no traffic")
        case Vpn.Reconnecting: return qsTr("Reconnecting…")
        case Vpn.Blocked: return qsTr("Blocked until reconnected")
        }
        switch (vpnState) {
        case Vpn.Connecting: return qsTr("Connecting...")
        case Vpn.Connected: return qsTr("Connected")
        case Vpn.Disconnecting: return qsTr("Disconnecting")
        default: return qsTr("Not connected")
        }
    }
    readonly property color wordColor: {
        switch (shownCondition) {
        case Vpn.NoTraffic:
        case Vpn.Reconnecting: return UIThemes.colors.textColorPendingState
        case Vpn.Blocked: return UIThemes.colors.redAccentColor
        }
        return vpnState === Vpn.Connected ? UIThemes.colors.textColorActiveState
             : (vpnState === Vpn.Connecting || vpnState === Vpn.Disconnecting) ? UIThemes.colors.textColorPendingState
                                                                               : UIThemes.colors.redDarkColor
    }

    // Room for the spinner on both sides keeps the words centred under the button.
    readonly property real reserve: busy ? spinner.width + UIThemes.units.spacingSmall : 0
    implicitWidth: label.implicitWidth + 2 * reserve
    implicitHeight: label.height

    AppText {
        id: label
        objectName: "statusLine"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, line.width - 2 * line.reserve)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        textStyle: UIThemes.Subtitle
        text: qsTr("Status: ") + "<font color=\"" + line.wordColor + "\">" + line.word + "</font>"
        // The words without their colour's markup.
        Accessible.name: qsTr("Status: ") + line.word
    }
    // Just before the words, also when they wrap.
    LoadingIndicator {
        id: spinner
        objectName: "statusProgress"
        x: label.x + (label.width - label.contentWidth) / 2 - width - UIThemes.units.spacingSmall
        anchors.verticalCenter: label.verticalCenter
        visible: line.busy
        size: UIThemes.units.iconSmall
        color: line.wordColor
        Accessible.name: line.word
    }
}
