import QtQuick
import Vexil.App

// A row of the option lists: an icon (a picture from the web when `imageSource` is set, else a vector icon
// when the path names an SVG, else the flag of a country code, else nothing), the title, and an optional
// trailing item. An `intercepted` row reports every press, by pointer, key or the tree, as alternativeTapped
// instead of tapped.
CustomInkWell {
    id: row
    property string title
    property string iconSource
    property string imageSource
    property Component trailing: null
    property bool highlighted: false
    property bool intercepted: false
    property color titleColor: UIThemes.colors.colorWhite
    property color faceColor: highlighted ? UIThemes.white(10) : UIThemes.colors.darkBlue

    signal alternativeTapped()

    // The country flag's height beside the 28-pixel icons.
    readonly property int flagHeight: 21

    implicitWidth: UIThemes.units.controlWidth
    implicitHeight: UIThemes.units.rowHeight
    accessibleName: title
    function accessiblePress() { if (intercepted) alternativeTapped(); else tapped() }

    Rectangle {
        anchors.fill: parent
        radius: UIThemes.units.radiusMedium
        color: row.faceColor
        border.width: row.visualFocus ? UIThemes.units.borderWidth : 0
        border.color: UIThemes.colors.activeSwitchColor
    }

    Row {
        id: content
        anchors.fill: parent
        anchors.leftMargin: UIThemes.units.spacingLarge
        anchors.rightMargin: UIThemes.units.spacingLarge
        spacing: UIThemes.units.spacingMedium

        Image {
            id: picture
            anchors.verticalCenter: parent.verticalCenter
            visible: row.imageSource.length > 0
            width: UIThemes.units.iconXLarge
            height: UIThemes.units.iconXLarge
            sourceSize { width: 2 * picture.width; height: 2 * picture.height }
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: row.imageSource
        }
        SvgIcon {
            id: vectorIcon
            anchors.verticalCenter: parent.verticalCenter
            visible: row.iconSource.indexOf("svg") >= 0
            width: UIThemes.units.iconXLarge
            height: UIThemes.units.iconXLarge
            source: visible ? row.iconSource : ""
        }
        CountryFlag {
            id: flag
            anchors.verticalCenter: parent.verticalCenter
            width: UIThemes.units.iconXLarge
            height: row.flagHeight
            countryCode: vectorIcon.visible ? "" : row.iconSource
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - (picture.visible ? picture.width + content.spacing : 0)
                   - (vectorIcon.visible ? vectorIcon.width + content.spacing : 0)
                   - (flag.visible ? flag.width + content.spacing : 0)
                   - (trailingLoader.item ? trailingLoader.width + content.spacing : 0)
            textStyle: UIThemes.BodyMedium
            text: row.title
            color: row.titleColor
            elide: Text.ElideRight
            maximumLineCount: 1
            // The row already carries the title as its name.
            Accessible.ignored: true
        }
        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.trailing
        }
    }
}
