import QtQuick
import QtQuick.Controls
import Vexil.App

// A compact modal alert: the title (when there is one), the message, and "OK". A tap outside closes it too.
Popup {
    id: dialog
    property string title
    property string message

    signal accepted()

    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, parent ? parent.width - 48 : 360)
    padding: 24
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    Accessible.role: Accessible.Dialog
    Accessible.name: title.length > 0 ? title : message

    background: Rectangle {
        radius: 16
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
        border.width: 2
        border.color: UIThemes.colors.darkBlue
    }

    contentItem: Column {
        spacing: 16
        Text {
            width: parent.width
            visible: dialog.title.length > 0
            text: dialog.title
            color: UIThemes.colors.colorWhite
            font { family: UIThemes.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Text {
            width: parent.width
            text: dialog.message
            color: UIThemes.colors.greyLightColor
            font { family: UIThemes.fontFamily; pixelSize: 14 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        CustomInkWell {
            id: ok
            objectName: "ok"
            width: parent.width
            height: 36
            accessibleName: okText.text
            onTapped: {
                dialog.accepted()
                dialog.close()
            }
            Text {
                id: okText
                anchors.centerIn: parent
                text: "OK"
                color: UIThemes.colors.activeSwitchColor
                font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.DemiBold }
            }
        }
    }
}
