import QtQuick
import Vexil.App

// The heading above each group of servers ("Free servers", …).
Text {
    id: heading
    property string title
    text: title
    textFormat: Text.PlainText
    color: UIThemes.colors.greyLightColor
    elide: Text.ElideRight
    maximumLineCount: 1
    topPadding: 12
    bottomPadding: 8
    font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
    Accessible.role: Accessible.Heading
    Accessible.name: title
}
