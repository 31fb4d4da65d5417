import QtQuick
import Vexil.App

// The floating button at the bottom of the refill steps, over a strip that fades the list beneath it. While
// busy it spins and cannot be pressed.
Item {
    id: strip
    property string label
    property int kind: ButtonType.blue
    property var gradientColors: []
    property bool busy: false
    // The button's own room above the fade.
    readonly property int stripHeight: 96

    signal pressed()

    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
    height: stripHeight

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.45; color: Qt.rgba(UIThemes.colors.darkBlue.r, UIThemes.colors.darkBlue.g, UIThemes.colors.darkBlue.b, 0.85) }
            GradientStop { position: 1.0; color: UIThemes.colors.darkBlue }
        }
    }
    // Taps on the strip do not fall through to the list rows beneath it.
    MouseArea { anchors.fill: parent }

    CustomButtonPrimary {
        objectName: "actionButton"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: UIThemes.units.spacingXLarge }
        width: Math.min(UIThemes.units.buttonMaxWidth, strip.width - 2 * UIThemes.units.spacingHuge)
        label: strip.label
        type: strip.busy ? ButtonType.loading : strip.kind
        gradientColors: strip.gradientColors
        onClicked: strip.pressed()
    }
}
