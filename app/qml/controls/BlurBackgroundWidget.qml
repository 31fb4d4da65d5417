import QtQuick

// A veil over the whole area with its content centred; taps do not reach what lies beneath.
Rectangle {
    id: veil
    default property alias content: holder.data
    anchors.fill: parent
    color: Qt.rgba(0x1A / 255, 0x1D / 255, 0x34 / 255, 0.8)

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
    Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
