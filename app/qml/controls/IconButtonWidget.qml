import QtQuick
import Vexil.App

// The back button of pages: a small rounded square with a left arrow.
CustomInkWell {
    id: button
    property string iconSource: "assets/desktop_icons/arrow_left.svg"
    implicitWidth: 36
    implicitHeight: 36
    accessibleName: qsTr("Back")

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
        border.width: button.visualFocus ? 1 : 0
        border.color: UIThemes.colors.activeSwitchColor
    }
    SvgIcon {
        anchors.centerIn: parent
        width: 12
        height: 12
        source: button.iconSource
        color: UIThemes.colors.colorWhite
    }
}
