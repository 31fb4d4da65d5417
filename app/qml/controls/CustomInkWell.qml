import QtQuick
import Vexil.App

// Makes any content pressable, with a ripple spreading from the point of the tap. Focus, Tab, Space, Return
// and the tree's actions come from AppButton; a type built on this one changes what a press does by
// replacing accessiblePress().
AppButton {
    id: well
    property string accessibleName
    property bool ripple: true
    // The pointer over the well: the name the screens use for it.
    readonly property bool containsMouse: hovered
    property int cursorShape: Qt.PointingHandCursor
    signal tapped()

    clip: ripple
    onClicked: well.accessiblePress()
    // A key press centres the ripple; the tree's press shows none, as before.
    onPressed: {
        if (!ripple)
            return
        wave.centerX = pressX
        wave.centerY = pressY
        spread.restart()
    }
    Accessible.name: accessibleName

    function accessiblePress() { well.tapped() }

    HoverHandler { cursorShape: well.cursorShape }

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
