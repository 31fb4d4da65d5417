import QtQuick
import Vexil.App

// What an empty list shows: the picture and a line of text below it.
Column {
    id: empty
    property string text
    readonly property size pictureSize: Qt.size(120, 100)
    spacing: UIThemes.units.spacingLarge

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        source: "qrc:/assets/images/empty_servers.png"
        width: empty.pictureSize.width
        height: empty.pictureSize.height
        sourceSize.width: 2 * width
        sourceSize.height: 2 * height
        fillMode: Image.PreserveAspectFit
    }
    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(implicitWidth, 0)
        textStyle: UIThemes.BodyMedium
        text: empty.text
        color: UIThemes.colors.hintTextColor
        horizontalAlignment: Text.AlignHCenter
    }
}
