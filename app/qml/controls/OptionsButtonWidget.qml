import QtQuick
import Vexil.App

// A row of the option lists: an icon (a picture from the web when `imageSource` is set, else a vector icon
// when the path names an SVG, else the flag of a country code, else nothing), the title, and an optional trailing item. `intercepted` lays a layer over the row
// that catches taps and reports them as alternativeTapped instead.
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

    implicitWidth: 320
    implicitHeight: 56
    accessibleName: title
    function accessiblePress() { if (intercepted) alternativeTapped(); else tapped() }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: row.faceColor
        border.width: row.visualFocus ? 1 : 0
        border.color: UIThemes.colors.activeSwitchColor
    }

    Row {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        Image {
            id: picture
            anchors.verticalCenter: parent.verticalCenter
            visible: row.imageSource.length > 0
            width: 28
            height: 28
            sourceSize { width: 56; height: 56 }
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            source: row.imageSource
        }
        SvgIcon {
            id: vectorIcon
            anchors.verticalCenter: parent.verticalCenter
            visible: row.iconSource.indexOf("svg") >= 0
            width: 28
            height: 28
            source: visible ? row.iconSource : ""
        }
        CountryFlag {
            id: flag
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 21
            countryCode: vectorIcon.visible ? "" : row.iconSource
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - (picture.visible ? 40 : 0) - (vectorIcon.visible ? 40 : 0) - (flag.visible ? 40 : 0)
                   - (trailingLoader.item ? trailingLoader.width + 12 : 0)
            text: row.title
            color: row.titleColor
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.Medium }
        }
        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.trailing
        }
    }

    MouseArea {
        objectName: "interceptor"
        anchors.fill: parent
        z: 200
        visible: row.intercepted
        cursorShape: Qt.PointingHandCursor
        onClicked: row.alternativeTapped()
    }
}
