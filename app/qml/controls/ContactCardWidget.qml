import QtQuick
import Vexil.App

// A square tile with a picture in its middle: a vector image for an ".svg" path, a raster one otherwise.
// Tapping anywhere on it reports `tapped`; a card without an action (`interactive: false`) is only a picture.
CustomInkWell {
    id: card
    property string image
    property bool interactive: true
    readonly property bool isVector: image.toLowerCase().endsWith(".svg")

    readonly property int cardSize: 120
    // The raster picture's decoded size.
    readonly property int pictureSource: 256

    implicitWidth: cardSize
    implicitHeight: width
    cursorShape: interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
    ripple: interactive
    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    accessibleRole: interactive ? Accessible.Button : Accessible.Graphic
    // A picture only: no press reaches the screen.
    function accessiblePress() { if (interactive) tapped() }

    Rectangle {
        anchors.fill: parent
        radius: UIThemes.units.radiusLarge
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
        border.width: card.visualFocus ? UIThemes.units.borderWidth : 0
        border.color: UIThemes.colors.activeSwitchColor
    }
    SvgIcon {
        objectName: "vectorImage"
        anchors.centerIn: parent
        width: card.width * 0.4
        height: width
        visible: card.isVector
        source: visible ? card.image : ""
        color: UIThemes.colors.colorWhite
    }
    Image {
        objectName: "rasterImage"
        anchors.centerIn: parent
        width: card.width * 0.5
        height: width
        visible: !card.isVector && card.image.length > 0
        source: visible ? "qrc:/" + card.image : ""
        sourceSize.width: card.pictureSource
        sourceSize.height: card.pictureSource
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
