import QtQuick
import Vexil.App

// Four soft concentric rings behind a centred picture.
Item {
    id: circles
    default property alias content: centre.data
    implicitWidth: 708
    implicitHeight: 708

    Repeater {
        model: [708, 474, 322, 220]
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
