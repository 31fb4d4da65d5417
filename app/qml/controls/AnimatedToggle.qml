import QtQuick
import Vexil.App

// A switch whose knob slides in 200 ms. A tap asks for the inverted value; the owner decides, so the
// control never flips itself: it stays uncheckable and only shows `value`.
AppButton {
    id: toggle
    property bool value: false
    property color offColor: UIThemes.colors.inactiveSwitchColor
    property color onColor: UIThemes.colors.activeSwitchColor
    property string accessibleName

    signal changeRequested(bool value)

    // The knob, and its gap to the track's ends.
    readonly property size knobSize: Qt.size(39, 24)
    readonly property int knobInset: 3
    readonly property size trackSize: Qt.size(64, 30)

    implicitWidth: trackSize.width
    implicitHeight: trackSize.height
    checked: value
    onClicked: toggle.changeRequested(!toggle.value)

    accessibleRole: Accessible.CheckBox
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: value

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: -UIThemes.units.focusRingWidth
        radius: height / 2
        color: "transparent"
        visible: toggle.visualFocus
        border.width: UIThemes.units.borderWidth
        border.color: UIThemes.white(50)
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: toggle.value ? toggle.onColor : toggle.offColor
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }

    Rectangle {
        id: knob
        width: toggle.knobSize.width
        height: toggle.knobSize.height
        radius: height / 2
        y: (toggle.height - height) / 2
        x: toggle.value ? toggle.width - width - toggle.knobInset : toggle.knobInset
        color: UIThemes.colors.colorWhite
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }
}
