import QtQuick
import Vexil.App

// The welcome after a confirmed registration: who is signed in, and "Got it". It holds the keyboard while shown;
// Escape closes it as "Got it" does.
BlurBackgroundWidget {
    id: overlay
    property string leadText
    property string email
    property string tailText

    signal closeRequested()

    modal: true
    initialFocus: gotIt
    onEscapeRequested: overlay.closeRequested()

    readonly property int boxWidth: 420

    Rectangle {
        id: box
        width: overlay.boxWidth
        height: body.implicitHeight + 2 * UIThemes.units.spacingHuge
        radius: UIThemes.units.radiusLarge
        color: UIThemes.colors.colorWhite
        Accessible.role: Accessible.Dialog
        Accessible.name: overlay.leadText + overlay.email + overlay.tailText

        Column {
            id: body
            anchors.centerIn: parent
            width: parent.width - 2 * UIThemes.units.spacingHuge
            spacing: UIThemes.units.spacingHuge

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                textStyle: UIThemes.SubtitleMedium
                // Dark on the white box.
                color: UIThemes.colors.textBlack
                text: overlay.escaped(overlay.leadText).replace(/\n/g, "<br>")
                      + "<font color=\"" + UIThemes.colors.activeSwitchColor + "\">" + overlay.escaped(overlay.email)
                      + "</font>"
                      + overlay.escaped(overlay.tailText)
                // The box says these words as its name, without the markup.
                Accessible.ignored: true
            }
            CustomButtonPrimary {
                id: gotIt
                objectName: "gotIt"
                width: parent.width
                label: qsTr("Got it")
                type: ButtonType.blue
                onClicked: {
                    overlay.keyboardCues = gotIt.visualFocus
                    overlay.closeRequested()
                }
                // The only control: Tab and Shift+Tab stay on it.
                Keys.onTabPressed: (event) => gotIt.forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: (event) => gotIt.forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
    }

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
