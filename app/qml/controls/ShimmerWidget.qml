import QtQuick
import Vexil.App

// One rounded placeholder bar with a light band moving across it.
Rectangle {
    id: bar
    property real barHeight: UIThemes.units.controlHeightLarge
    readonly property int barWidth: 300
    implicitHeight: barHeight
    implicitWidth: barWidth
    radius: UIThemes.units.radiusCompact
    clip: true
    color: UIThemes.white(10)

    Rectangle {
        id: band
        width: bar.width / 3
        height: bar.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: UIThemes.white(20) }
            GradientStop { position: 1; color: "transparent" }
        }
        NumberAnimation on x {
            from: -band.width
            to: bar.width
            duration: 1200
            loops: Animation.Infinite
            running: bar.visible
        }
    }
}
