import QtQuick

// The logo element turning once a second, for as long as it is shown.
Item {
    id: holder
    readonly property int logoSize: 128
    // The room the turning logo takes, corners included.
    readonly property int holderSize: 250
    implicitWidth: holderSize
    implicitHeight: holderSize
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    Image {
        id: logo
        anchors.centerIn: parent
        width: holder.logoSize
        height: holder.logoSize
        source: "qrc:/assets/desktop_images/logo_element.png"
        sourceSize.width: 2 * holder.logoSize
        sourceSize.height: 2 * holder.logoSize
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
