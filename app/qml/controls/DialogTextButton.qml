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
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: UIThemes.white(10)
        visible: button.containsMouse || button.activeFocus
    }
    Text {
        id: text
        anchors.centerIn: parent
        text: button.label
        color: button.color
        font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.DemiBold }
    }
}
