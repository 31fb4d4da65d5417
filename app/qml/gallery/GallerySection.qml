import QtQuick
import Vexil.App

// One titled panel of the gallery.
Rectangle {
    id: section
    default property alias content: body.data
    property string title
    width: 404
    height: body.implicitHeight + heading.implicitHeight + 44
    radius: 14
    color: UIThemes.black(30)
    border.width: 1
    border.color: UIThemes.white(10)

    Text {
        id: heading
        x: 16
        y: 12
        width: section.width - 32
        elide: Text.ElideRight
        text: section.title
        color: UIThemes.colors.greyLightColor
        font { family: UIThemes.fontFamily; pixelSize: 12; weight: Font.Bold; capitalization: Font.AllUppercase }
        Accessible.ignored: true
    }
    Column {
        id: body
        x: 16
        y: heading.y + heading.implicitHeight + 12
        width: section.width - 32
        spacing: 10
    }
}
