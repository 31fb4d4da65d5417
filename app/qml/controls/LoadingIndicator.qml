import QtQuick

// A circular spinner.
Item {
    id: indicator
    property color color: "white"
    property real size: 30
    property real strokeWidth: 2

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const context = getContext("2d")
            context.reset()
            context.lineWidth = indicator.strokeWidth
            context.strokeStyle = indicator.color
            context.lineCap = "round"
            context.beginPath()
            context.arc(width / 2, height / 2, (Math.min(width, height) - indicator.strokeWidth) / 2, 0, Math.PI * 1.5)
            context.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: indicator.visible
        }
    }
}
