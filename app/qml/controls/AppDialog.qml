import QtQuick
import QtQuick.Controls
import Vexil.App

// The frame of the application's modal dialogs: a dark rounded panel over a dimmed window. A dialog
// reports how it ended through `result` (left empty when it was dismissed by a click outside or Escape).
Popup {
    id: dialog
    property string title
    property var result
    // What screen readers announce; the content item carries it, since a Popup is not an Item.
    property string accessibleName: title

    function finish(value) {
        result = value
        close()
    }

    modal: true
    dim: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(380, parent ? parent.width - 48 : 380)
    padding: 24
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape

    Overlay.modal: Rectangle { color: UIThemes.black(50) }

    background: Rectangle {
        radius: 16
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
        border.width: 2
        border.color: UIThemes.colors.darkBlue
    }
}
