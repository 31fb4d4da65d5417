import QtQuick
import Vexil.App

// A flat text button of a dialog's button row.
CustomInkWell {
    id: button
    property string label
    property color color: UIThemes.colors.activeSwitchColor
    implicitWidth: text.implicitWidth + 24
    implicitHeight: 40
    accessibleName: label

    Rectangle {
        anchors.fill: parent
        radius: UIThemes.units.radiusSmall
        color: UIThemes.white(10)
        visible: button.containsMouse || button.visualFocus
        // The ring tells the keyboard's place apart from the pointer's.
        border.width: button.visualFocus ? UIThemes.units.borderWidth : 0
        border.color: UIThemes.colors.activeSwitchColor
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: button.label
        color: button.color
        font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.DemiBold }
    }
}
