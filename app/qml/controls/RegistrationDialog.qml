import QtQuick
import Vexil.App

// The welcome after a confirmed registration: who is signed in, and "Got it".
BlurBackgroundWidget {
    id: overlay
    property string leadText
    property string email
    property string tailText

    signal closeRequested()

    Rectangle {
        id: box
        width: 420
        height: body.implicitHeight + 48
        radius: 16
        color: UIThemes.colors.colorWhite
        Accessible.role: Accessible.Dialog
        Accessible.name: overlay.leadText + overlay.email + overlay.tailText

        Column {
            id: body
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 24

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.StyledText
                font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.Medium }
                color: "#101010"
                text: overlay.escaped(overlay.leadText).replace(/\n/g, "<br>")
                      + "<font color=\"#147AFF\">" + overlay.escaped(overlay.email) + "</font>"
                      + overlay.escaped(overlay.tailText)
            }
            CustomButtonPrimary {
                objectName: "gotIt"
                width: parent.width
                label: qsTr("Got it")
                type: ButtonType.blue
                onClicked: overlay.closeRequested()
            }
        }
    }

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
