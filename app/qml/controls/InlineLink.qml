import QtQuick
import Vexil.App

// A link inside running text: underlined, a hand cursor, reachable by keyboard and by screen readers as a link.
CustomInkWell {
    id: link
    property string label
    property int pixelSize: 14
    property color color: UIThemes.colors.colorWhite
    implicitWidth: text.implicitWidth
    implicitHeight: text.implicitHeight
    ripple: false
    accessibleName: label
    cursorShape: Qt.PointingHandCursor
    accessibleRole: Accessible.Link

    Text {
        id: text
        text: link.label
        color: link.color
        font { family: UIThemes.fontFamily; pixelSize: link.pixelSize; weight: Font.DemiBold; underline: true }
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -2
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: UIThemes.colors.activeSwitchColor
        visible: link.visualFocus
    }
}
