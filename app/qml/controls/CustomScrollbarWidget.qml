import QtQuick
import QtQuick.Controls
import Vexil.App

// The application's scroll bar: a thin thumb on a visible track, always shown. Attach it in place of the
// platform's: ScrollBar.vertical: CustomScrollbarWidget {}
ScrollBar {
    id: bar
    policy: ScrollBar.AlwaysOn
    implicitWidth: 3
    padding: 0
    minimumSize: 0.1

    contentItem: Rectangle {
        implicitWidth: 3
        radius: 8
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
    }
    background: Rectangle {
        implicitWidth: 3
        radius: 8
        color: UIThemes.colors.trackScrollbar
    }
}
