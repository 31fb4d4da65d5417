import QtQuick
import Vexil.App

// The heading above each group of servers ("Free servers", …).
AppText {
    id: heading
    property string title
    textStyle: UIThemes.BodyStrong
    text: title
    textFormat: Text.PlainText
    color: UIThemes.colors.greyLightColor
    elide: Text.ElideRight
    maximumLineCount: 1
    topPadding: UIThemes.units.spacingMedium
    bottomPadding: UIThemes.units.spacingSmall
    Accessible.role: Accessible.Heading
}
