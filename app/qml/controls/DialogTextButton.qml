import QtQuick
import Vexil.App

// A flat text button of a dialog's button row.
CustomInkWell {
    id: button
    property string label
    property color color: UIThemes.colors.activeSwitchColor
    implicitWidth: text.implicitWidth + 2 * UIThemes.units.spacingMedium
    implicitHeight: UIThemes.units.controlHeightCompact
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
    AppText {
        id: text
        anchors.centerIn: parent
        textStyle: UIThemes.Subtitle
        text: button.label
        color: button.color
        // The button carries the label as its name.
        Accessible.ignored: true
    }
}
