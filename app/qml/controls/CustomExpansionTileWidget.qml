import QtQuick
import Vexil.App

// A title that opens and closes the body below it; the chevron turns with it.
Column {
    id: tile
    default property alias body: bodyContent.data
    property string title
    property bool expanded: false
    property int titleStyle: UIThemes.BodyStrong

    spacing: 0

    CustomInkWell {
        id: header
        objectName: "header"
        width: tile.width
        height: Math.max(UIThemes.units.controlHeightLarge, titleText.implicitHeight + 2 * UIThemes.units.spacingMedium)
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
        AppText {
            id: titleText
            anchors.left: parent.left
            anchors.right: chevron.left
            anchors.rightMargin: UIThemes.units.spacingMedium
            anchors.verticalCenter: parent.verticalCenter
            textStyle: tile.titleStyle
            text: tile.title
            wrapMode: Text.WordWrap
            // The header carries the title as its name.
            Accessible.ignored: true
        }
        SvgIcon {
            id: chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: UIThemes.units.iconMedium
            height: UIThemes.units.iconMedium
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
            spacing: UIThemes.units.spacingSmall
        }
    }
}
