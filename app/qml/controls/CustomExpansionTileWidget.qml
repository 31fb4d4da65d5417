import QtQuick
import Vexil.App

// A title that opens and closes the body below it; the chevron turns with it.
Column {
    id: tile
    default property alias body: bodyContent.data
    property string title
    property bool expanded: false
    property int titleSize: 14

    spacing: 0

    CustomInkWell {
        id: header
        objectName: "header"
        width: tile.width
        height: Math.max(48, titleText.implicitHeight + 24)
        accessibleName: tile.title
        // A button with an open state: Qt 6.4 offers the tree's Press only for the button roles.
        Accessible.checkable: true
        Accessible.checked: tile.expanded
        onTapped: tile.expanded = !tile.expanded

        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: UIThemes.units.radiusSmall
            color: "transparent"
            visible: header.visualFocus
            border.width: UIThemes.units.borderWidth
            border.color: UIThemes.colors.activeSwitchColor
        }
        Text {
            id: titleText
            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: tile.title
            color: UIThemes.colors.colorWhite
            wrapMode: Text.WordWrap
            font { family: UIThemes.fontFamily; pixelSize: tile.titleSize; weight: Font.DemiBold }
        }
        SvgIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            source: "assets/icons/chevron_down.svg"
            color: UIThemes.colors.hintTextColor
            rotation: tile.expanded ? 180 : 0
            Behavior on rotation { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        }
    }

    Item {
        id: bodyHolder
        objectName: "body"
        width: tile.width
        height: tile.expanded ? bodyContent.implicitHeight : 0
        clip: true
        visible: height > 0
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        Column {
            id: bodyContent
            width: parent.width
            spacing: 8
        }
    }
}
