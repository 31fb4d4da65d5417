import QtQuick
import Vexil.App

// A compact modal alert: the title (when there is one), the message, and "OK", which runs `action` or,
// without one, closes the alert. A tap outside closes it too.
AppDialog {
    id: dialog
    property string message
    property var action: null

    accessibleName: title.length > 0 ? title : message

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
        DialogTextButton {
            objectName: "ok"
            width: parent.width
            label: "OK"
            onTapped: {
                if (typeof dialog.action === "function")
                    dialog.action()
                else
                    dialog.finish("ok")
            }
        }
    }
}
