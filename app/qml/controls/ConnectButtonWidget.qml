import QtQuick
import Vexil.App

// The large round connect button: two soft rings, the dark disc with the connect sign (a cross once the
// target is full), and the progress ring easing towards `targetProgress`. It only reports taps (clicked).
AppButton {
    id: button
    property real targetProgress: 0
    property int animationDuration: 300
    property string accessibleName
    // The ring as drawn at this moment, on its way to targetProgress.
    property real shownProgress: 0
    readonly property bool full: targetProgress >= 0.99
    property bool ready: false

    // The face: the outer and inner soft rings (the progress ring runs on the inner), the disc and its sign.
    readonly property int outerRingDiameter: 250
    readonly property int innerRingDiameter: 200
    readonly property int discDiameter: 150
    readonly property int signSize: 56

    implicitWidth: outerRingDiameter
    implicitHeight: outerRingDiameter

    Accessible.name: accessibleName
    // Only the round face answers, not the corners of the square around it.
    containmentMask: QtObject {
        function contains(point: point): bool {
            return Math.hypot(point.x - button.width / 2, point.y - button.height / 2) <= button.width / 2
        }
    }

    // A new target and its duration usually change together; whichever arrives second restarts the run
    // from where the ring is, so the later duration is the one that counts.
    onTargetProgressChanged: easeToTarget()
    onAnimationDurationChanged: easeToTarget()
    function easeToTarget() {
        if (!ready)
            return
        run.stop()
        run.from = shownProgress
        run.to = targetProgress
        run.duration = Math.max(0, animationDuration)
        run.start()
    }
    // Shown at its target from the start: a page that reappears does not replay the ring.
    Component.onCompleted: {
        shownProgress = targetProgress
        ready = true
    }

    NumberAnimation {
        id: run
        target: button
        property: "shownProgress"
        easing.type: Easing.OutCubic
    }

    Item {
        id: face
        anchors.fill: parent
        scale: button.pressed ? 0.97 : 1
        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

        Rectangle {
            anchors.centerIn: parent
            width: button.outerRingDiameter
            height: button.outerRingDiameter
            radius: width / 2
            color: UIThemes.white(10)
            border.width: button.visualFocus ? UIThemes.units.focusRingWidth : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
        Rectangle {
            anchors.centerIn: parent
            width: button.innerRingDiameter
            height: button.innerRingDiameter
            radius: width / 2
            color: UIThemes.white(10)
        }
        Rectangle {
            objectName: "disc"
            anchors.centerIn: parent
            width: button.discDiameter
            height: button.discDiameter
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: UIThemes.gradients.connectButtonLinearGradient[0] }
                GradientStop { position: 1; color: UIThemes.gradients.connectButtonLinearGradient[1] }
            }
        }
        CurvedProgressArc {
            objectName: "arc"
            anchors.centerIn: parent
            width: button.innerRingDiameter
            height: button.innerRingDiameter
            progress: button.shownProgress
            color: UIThemes.colors.greenLightColor
        }
        SvgIcon {
            objectName: "centreIcon"
            anchors.centerIn: parent
            width: button.signSize
            height: button.signSize
            source: button.full ? "qrc:/assets/icons/x.svg" : "qrc:/assets/icons/connect.svg"
            color: UIThemes.colors.greenLightColor
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
