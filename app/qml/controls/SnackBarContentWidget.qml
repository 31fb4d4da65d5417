import QtQuick
import Vexil.App

// The body of a snack bar: the message on the dark panel, edged red for an error and green for a success.
Rectangle {
    id: content
    property string message
    property int type: NavigationService.Error
    readonly property bool isError: type !== NavigationService.Success

    implicitWidth: Math.min(text.implicitWidth + 48, 560)
    implicitHeight: text.implicitHeight + 28
    radius: 12
    color: UIThemes.colors.buttonPrimaryBackgroundIcon
    border.width: 2
    border.color: isError ? UIThemes.colors.redAccentColor : UIThemes.colors.greenLightColor

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Text {
        id: text
        anchors.centerIn: parent
        width: parent.width - 48
        text: content.message
        color: UIThemes.colors.colorWhite
        font { family: UIThemes.fontFamily; pixelSize: 14 }
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }
}
