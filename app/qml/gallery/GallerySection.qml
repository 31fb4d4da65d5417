import QtQuick
import Vexil.App

// One titled panel of the gallery.
Rectangle {
    id: section
    default property alias content: body.data
    property string title
    // Two panels side by side fill the sheet; a wide one spans both and the gap between them.
    property bool wide: false
    readonly property int panelWidth: 404
    width: wide ? 2 * panelWidth + UIThemes.units.spacingLarge : panelWidth
    height: body.y + body.implicitHeight + UIThemes.units.spacingXLarge
    radius: UIThemes.units.radiusRounded
    color: UIThemes.black(30)
    border.width: UIThemes.units.borderWidth
    border.color: UIThemes.white(10)

    AppText {
        id: heading
        x: UIThemes.units.spacingLarge
        y: UIThemes.units.spacingMedium
        width: section.width - 2 * UIThemes.units.spacingLarge
        textStyle: UIThemes.Overline
        elide: Text.ElideRight
        text: section.title
        color: UIThemes.colors.greyLightColor
        font.capitalization: Font.AllUppercase
        Accessible.ignored: true
    }
    Column {
        id: body
        x: UIThemes.units.spacingLarge
        y: heading.y + heading.implicitHeight + UIThemes.units.spacingMedium
        width: section.width - 2 * UIThemes.units.spacingLarge
        spacing: UIThemes.units.spacingCompact
    }
}
