import QtQuick
import Vexil.App

// The one text element of the screens: a named style (UIThemes.Body, UIThemes.Title, ...) sets face, size and
// weight. A label is read out as its text; set `Accessible.role` to Accessible.Heading for a heading.
Text {
    property int textStyle: UIThemes.Body

    color: UIThemes.colors.colorWhite
    font.family: UIThemes.fontFamily
    font.pixelSize: UIThemes.fontSize(textStyle)
    font.weight: UIThemes.fontWeight(textStyle)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
