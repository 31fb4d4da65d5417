import QtQuick
import Vexil.App

// Four soft concentric rings behind a centred picture.
Item {
    id: circles
    default property alias content: centre.data
    // The rings' diameters, outermost first.
    readonly property var ringDiameters: [708, 474, 322, 220]
    implicitWidth: ringDiameters[0]
    implicitHeight: ringDiameters[0]

    Repeater {
        model: circles.ringDiameters
        Rectangle {
            required property int modelData
            anchors.centerIn: parent
            width: modelData
            height: modelData
            radius: modelData / 2
            color: UIThemes.white(5)
        }
    }
    Item {
        id: centre
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
