import QtQuick
import Vexil.App

// Asked at start-up when the backend cannot be reached while a VPN connection may be up: keep it, or
// disconnect it. The result is "cancel" or "disconnect".
AppDialog {
    id: dialog
    property string message

    signal cancelRequested()
    signal disconnectRequested()

    contentItem: Column {
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.accessibleName

        Text {
            objectName: "title"
            width: parent.width
            visible: dialog.title.length > 0
            text: dialog.title
            color: UIThemes.colors.colorWhite
            font { family: UIThemes.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Text {
            objectName: "message"
            width: parent.width
            text: dialog.message
            color: UIThemes.colors.greyLightColor
            font { family: UIThemes.fontFamily; pixelSize: 14 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item {
            width: parent.width
            height: buttons.height
            Row {
                id: buttons
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                DialogTextButton {
                    objectName: "cancel"
                    label: qsTr("Cancel")
                    onTapped: {
                        dialog.cancelRequested()
                        dialog.finish("cancel")
                    }
                }
                DialogTextButton {
                    objectName: "disconnect"
                    label: qsTr("Disconnect VPN")
                    color: UIThemes.colors.redAccentColor
                    onTapped: {
                        dialog.disconnectRequested()
                        dialog.finish("disconnect")
                    }
                }
            }
        }
    }
}
