import QtQuick
import Vexil.App

// A confirmation over a veil: the title and an optional text, "Yes" and, when `showNo` is set, "No". While shown
// it holds the keyboard (BlurBackgroundWidget's modal veil): Escape answers "No", or with no "No" the one
// button, as a message box's only button is its escape button. The gallery shows one in place with modal off.
BlurBackgroundWidget {
    id: overlay
    property string title
    property string text
    property color accentColor: UIThemes.colors.activeSwitchColor
    property real boxWidth: 400
    property string yesLabel: qsTr("Yes")
    property string noLabel: qsTr("No")
    property bool showNo: true

    signal yes()
    signal no()

    modal: true
    initialFocus: box.safeButton
    onEscapeRequested: overlay.showNo ? overlay.no() : overlay.yes()

    CustomPCAlertDialog {
        id: box
        width: overlay.boxWidth
        title: overlay.title
        accentColor: overlay.accentColor
        yesLabel: overlay.yesLabel
        noLabel: overlay.noLabel
        showNo: overlay.showNo
        holdsFocus: overlay.modal
        // The opener gets its ring back when the answer came by keyboard.
        onYes: {
            overlay.keyboardCues = box.keyboardFocused
            overlay.yes()
        }
        onNo: {
            overlay.keyboardCues = box.keyboardFocused
            overlay.no()
        }

        // The dialog itself is named by the title: read once.
        AppText {
            width: parent.width
            text: overlay.title
            textStyle: UIThemes.TitleSmall
            Accessible.ignored: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        // Screen readers read the explanation along with the title.
        AppText {
            width: parent.width
            visible: overlay.text.length > 0
            text: overlay.text
            color: UIThemes.colors.greyLightColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
