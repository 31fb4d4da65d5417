import QtQuick
import QtQuick.Controls
import Vexil.App

// The frame of the application's modal dialogs: a dark rounded panel over a dimmed window with the title
// (when there is one), the message, and the dialog's buttons centred in a row below. A dialog reports how it
// ended through `result` (left empty when it was dismissed by a click outside or Escape).
// While open it holds the keyboard: the focus moves to its first button (Tab and Shift+Tab stay inside, as in
// every Popup), Escape presses `escapeButton` (its cancel) or, without one, dismisses a dismissible dialog, and
// the focus goes back to where it was once the dialog has closed.
Popup {
    id: dialog
    property string title
    property string message
    default property alias buttons: buttonRow.data
    property var result
    // What screen readers announce; the content item carries it, since a Popup is not an Item.
    property string accessibleName: title
    property Item escapeButton: null
    // Where the focus was as the dialog opened, and whether it had come by keyboard (its ring then shows).
    property Item opener: null
    property bool keyboardCues: false

    function finish(value) {
        result = value
        // Answered by key (its button's ring showing), the focus goes back with its ring too.
        const current = parent ? parent.Window.activeFocusItem : null
        if (current !== null && dialog.inDialog(current) && KeyboardFocus.showsKeyboard(current))
            dialog.keyboardCues = true
        close()
    }
    function focusReason() {
        return keyboardCues ? Qt.TabFocusReason : Qt.OtherFocusReason
    }
    function firstButton() {
        for (let i = 0; i < buttonRow.children.length; ++i) {
            const each = buttonRow.children[i]
            if (each.visible && each.enabled && each.activeFocusOnTab)
                return each
        }
        return null
    }

    modal: true
    dim: true
    focus: true
    onAboutToShow: {
        const current = parent ? parent.Window.activeFocusItem : null
        dialog.opener = current
        // A wait's veil holding the keys passes on the cues of the control that started it.
        dialog.keyboardCues = KeyboardFocus.showsKeyboard(current)
    }
    onOpened: {
        const first = dialog.firstButton()
        if (first)
            first.forceActiveFocus(dialog.focusReason())
    }
    // Focus that something behind takes while the dialog is open (an outlet focusing the page it settles) comes
    // back to the control inside that held it; a popup above this one keeps what it takes.
    property Item lastInside: null
    readonly property Item focusInWindow: parent ? parent.Window.activeFocusItem : null
    function inOverlay(item) {
        for (let each = item; each; each = each.parent) {
            if (each === Overlay.overlay)
                return true
        }
        return false
    }
    function inDialog(item) {
        for (let each = item; each; each = each.parent) {
            if (each === dialog.contentItem)
                return true
        }
        return false
    }
    onFocusInWindowChanged: {
        if (dialog.inDialog(dialog.focusInWindow))
            dialog.lastInside = dialog.focusInWindow
        else if (dialog.opened && dialog.focusInWindow !== null && !dialog.inOverlay(dialog.focusInWindow))
            reclaim.restart()
    }
    Timer {
        id: reclaim
        interval: 0
        onTriggered: {
            const current = dialog.focusInWindow
            if (!dialog.opened || current === null || dialog.inOverlay(current))
                return
            const back = dialog.lastInside && dialog.lastInside.visible && dialog.lastInside.enabled
                         ? dialog.lastInside : dialog.firstButton()
            if (back)
                back.forceActiveFocus(dialog.focusReason())
        }
    }
    onAboutToHide: dialog.lastInside = null

    // Popup hands the focus to the window's content as it closes; it goes back to the opener when that is still
    // there, unless something took it on purpose meanwhile.
    onClosed: {
        const back = dialog.opener
        dialog.opener = null
        if (!parent)
            return
        const window = parent.Window
        if (back && back.visible && back.enabled
                && (window.activeFocusItem === null || window.activeFocusItem === window.contentItem))
            back.forceActiveFocus(dialog.focusReason())
        // With no control to go back to (a dialog that came by itself over a page that holds none), not on a
        // scope nothing names.
        KeyboardFocus.handOn(window, dialog.focusReason())
    }
    anchors.centerIn: Overlay.overlay
    // The widest the panel grows; a narrow window keeps the padding's room on both sides.
    readonly property int maxWidth: 380
    width: Math.min(maxWidth, parent ? parent.width - 2 * UIThemes.units.spacingHuge : maxWidth)
    padding: UIThemes.units.spacingHuge
    // Whether a click outside or Escape may close it; the dialog host sets it for each request.
    property bool barrierDismissible: true
    // With a cancel shown, Escape is the cancel's alone (see the content's key handler), even while it cannot be pressed.
    readonly property bool escapeCancels: escapeButton !== null && escapeButton.visible
    closePolicy: barrierDismissible ? (escapeCancels ? Popup.CloseOnPressOutside
                                                     : (Popup.CloseOnPressOutside | Popup.CloseOnEscape))
                                    : Popup.NoAutoClose

    Overlay.modal: Rectangle { color: UIThemes.black(50) }

    // The alias above reaches the buttons' row by id, and the id makes this content be built at once
    // rather than deferred; the dialog needs it built at once anyway.
    // qmllint disable deferred-property-id
    contentItem: Column {
        spacing: UIThemes.units.spacingLarge
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.accessibleName
        // A shown cancel takes Escape, and presses only when it could be pressed (not disabled, not busy); without
        // one, the close policy decides.
        Keys.onEscapePressed: (event) => {
            const cancel = dialog.escapeButton
            event.accepted = dialog.escapeCancels
            // Closed by the key (through the cancel or the close policy): the focus goes on with its ring.
            if (!event.isAutoRepeat)
                dialog.keyboardCues = true
            if (event.accepted && !event.isAutoRepeat && cancel.enabled && cancel.busy !== true)
                cancel.trigger()
        }

        AppText {
            objectName: "title"
            width: parent.width
            visible: dialog.title.length > 0
            textStyle: UIThemes.TitleSmall
            text: dialog.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        AppText {
            objectName: "message"
            width: parent.width
            text: dialog.message
            color: UIThemes.colors.greyLightColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Item {
            width: parent.width
            height: buttonRow.height
            Row {
                id: buttonRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: UIThemes.units.spacingSmall
            }
        }
    }

    // qmllint enable deferred-property-id

    background: Rectangle {
        radius: UIThemes.units.radiusLarge
        color: UIThemes.colors.buttonPrimaryBackgroundIcon
        border.width: UIThemes.units.borderWidthThick
        border.color: UIThemes.colors.darkBlue
    }
}
