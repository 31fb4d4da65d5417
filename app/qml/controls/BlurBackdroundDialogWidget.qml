import QtQuick
import Vexil.App

// A confirmation over a veil: the title and an optional text, "Yes" and, when `showNo` is set, "No".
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

    CustomPCAlertDialog {
        id: box
        width: overlay.boxWidth
        title: overlay.title
        accentColor: overlay.accentColor
        yesLabel: overlay.yesLabel
        noLabel: overlay.noLabel
        showNo: overlay.showNo
        onYes: overlay.yes()
        onNo: overlay.no()

        Text {
            width: parent.width
            text: overlay.title
            color: UIThemes.colors.colorWhite
            font { family: UIThemes.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            visible: overlay.text.length > 0
            text: overlay.text
            color: UIThemes.colors.greyLightColor
            font { family: UIThemes.fontFamily; pixelSize: 14 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            // Screen readers read the explanation along with the title.
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
