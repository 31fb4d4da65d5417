import QtQuick
import QtQuick.Controls

Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: "#2A2B47" }
        GradientStop { position: 1; color: "#5B4BDB" }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height / 3
        text: "Minimal"
        color: "white"
        font.pixelSize: 24
    }
    Button {
        anchors.centerIn: parent
        text: "Connect"
    }
}
