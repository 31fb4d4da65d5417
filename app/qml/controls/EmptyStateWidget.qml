import QtQuick
import Vexil.App

// What an empty list shows: the picture and a line of text below it.
Column {
    id: empty
    property string text
    spacing: 16
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        source: "qrc:/assets/images/empty_servers.png"
        width: 120
        height: 100
        sourceSize.width: 240
        sourceSize.height: 200
        fillMode: Image.PreserveAspectFit
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(implicitWidth, 0)
        text: empty.text
        color: UIThemes.colors.hintTextColor
        font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.Medium }
        horizontalAlignment: Text.AlignHCenter
    }
}
