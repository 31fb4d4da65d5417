import QtQuick
import Vexil.App

// A section of the refill steps: its title above its content.
Column {
    id: block
    property string title
    default property alias content: holder.data
    spacing: UIThemes.units.spacingCompact

    AppText {
        width: block.width
        textStyle: UIThemes.Subtitle
        text: block.title
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
    }
    Item {
        id: holder
        width: block.width
        implicitHeight: childrenRect.height
        height: implicitHeight
    }
}
