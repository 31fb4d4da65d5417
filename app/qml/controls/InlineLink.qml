import QtQuick
import Vexil.App

// A link inside running text: underlined, a hand cursor, reachable by keyboard and by screen readers as a link.
CustomInkWell {
    id: link
    property string label
    property int textStyle: UIThemes.BodyStrong
    property color color: UIThemes.colors.colorWhite
    // The focus ring's corners, tight around a word.
    readonly property int ringRadius: 4
    implicitWidth: text.implicitWidth
    implicitHeight: text.implicitHeight
    ripple: false
    accessibleName: label
    cursorShape: Qt.PointingHandCursor
    accessibleRole: Accessible.Link

    AppText {
        id: text
        textStyle: link.textStyle
        text: link.label
        color: link.color
        font.underline: true
        // The link carries the label as its name.
        Accessible.ignored: true
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -UIThemes.units.focusRingWidth
        radius: link.ringRadius
        color: "transparent"
        border.width: UIThemes.units.borderWidth
        border.color: UIThemes.colors.activeSwitchColor
        visible: link.visualFocus
    }
}
