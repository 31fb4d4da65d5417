import QtQuick
import QtQuick.Controls
import Vexil.App

// The application's scroll bar: a thin thumb on a visible track, always shown. Attach it in place of the
// platform's: ScrollBar.vertical: CustomScrollbarWidget {}
ScrollBar {
    id: bar
    policy: ScrollBar.AlwaysOn
    readonly property int thickness: 3
    implicitWidth: thickness
    padding: 0
    minimumSize: 0.1

    contentItem: Rectangle {
        implicitWidth: bar.thickness
        radius: UIThemes.units.radiusSmall
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
    }
    background: Rectangle {
        implicitWidth: bar.thickness
        radius: UIThemes.units.radiusSmall
        color: UIThemes.colors.trackScrollbar
    }
}
