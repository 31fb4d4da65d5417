import QtQuick
import Vexil.App

// Makes any content tappable, with a ripple spreading from the point of the tap.
MouseArea {
    id: well
    property string accessibleName
    property bool ripple: true
    signal tapped()

    cursorShape: Qt.PointingHandCursor
    hoverEnabled: true
    clip: ripple
    onClicked: well.tapped()
    onPressed: (mouse) => {
        if (!ripple)
            return
        wave.centerX = mouse.x
        wave.centerY = mouse.y
        spread.restart()
    }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    // A type built on this one changes what an assistive press does by replacing accessiblePress(), never with
    // a handler of its own: both would run.
    Accessible.onPressAction: well.accessiblePress()
    // Qt lists "Toggle" first for the roles of radio buttons and check boxes and calls this method for it; the
    // method, unlike a handler, adds no "Toggle" to the actions of a plain button.
    function accessibleToggleAction() { well.accessiblePress() }

    function accessiblePress() { well.tapped() }

    // Space, Return and the keypad's Enter press a focused well once; a held key's repeats do nothing more.
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            well.accessiblePress()
    }

    Rectangle {
        id: wave
        property real centerX
        property real centerY
        z: 100
        width: 0
        height: width
        radius: width / 2
        x: centerX - width / 2
        y: centerY - height / 2
        color: UIThemes.white(20)
        opacity: 0
    }
    ParallelAnimation {
        id: spread
        NumberAnimation { target: wave; property: "width"; from: 0; to: 2 * Math.hypot(well.width, well.height); duration: 400; easing.type: Easing.OutQuad }
        NumberAnimation { target: wave; property: "opacity"; from: 1; to: 0; duration: 450 }
    }
}
