import QtQuick

// The logo element turning once a second, for as long as it is shown.
Item {
    implicitWidth: 250
    implicitHeight: 250
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    Image {
        id: logo
        anchors.centerIn: parent
        width: 128
        height: 128
        source: "qrc:/assets/desktop_images/logo_element.png"
        sourceSize.width: 256
        sourceSize.height: 256
        smooth: true
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: logo.visible
        }
    }
}
