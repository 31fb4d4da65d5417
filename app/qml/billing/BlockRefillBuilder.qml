import QtQuick
import Vexil.App

// A section of the refill steps: its title above its content.
Column {
    id: block
    property string title
    default property alias content: holder.data
    spacing: 10

    Text {
        width: block.width
        text: block.title
        color: UIThemes.colors.colorWhite
        font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.DemiBold }
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Item {
        id: holder
        width: block.width
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
