import QtQuick
import Vexil.App

// The back button of pages: a small rounded square with a left arrow.
CustomInkWell {
    id: button
    property string iconSource: "assets/desktop_icons/arrow_left.svg"
    implicitWidth: UIThemes.units.controlHeightSmall
    implicitHeight: UIThemes.units.controlHeightSmall
    accessibleName: qsTr("Back")

    Rectangle {
        anchors.fill: parent
        radius: UIThemes.units.radiusCompact
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
        border.width: button.visualFocus ? UIThemes.units.borderWidth : 0
        border.color: UIThemes.colors.activeSwitchColor
    }
    SvgIcon {
        anchors.centerIn: parent
        width: UIThemes.units.iconTiny
        height: UIThemes.units.iconTiny
        source: button.iconSource
        color: UIThemes.colors.colorWhite
    }
}
