import QtQuick
import Vexil.App

// A veil over the whole area with its content centred; taps do not reach what lies beneath. A modal veil (the
// default: a wait that stops the mouse must stop the keyboard too) holds the keyboard while it is shown: the focus
// moves to `initialFocus` (or the veil itself, which swallows the keys), Escape emits escapeRequested(), no key goes
// on to the items around it, focus that something behind takes meanwhile (a page settling under it) is taken
// back, and once it hides the focus goes back to the control that held it before. Tab and Shift+Tab are kept
// inside by the content's own controls (see CustomPCAlertDialog.moveFocus).
Rectangle {
    id: veil
    default property alias content: holder.data
    property bool modal: true
    property Item initialFocus: null
    // Whether the keyboard is in use: the focus then moves with its ring showing, as Tab gives it.
    property bool keyboardCues: false
    // Where the focus was when the veil showed; a QML object property, so it empties when that item goes.
    property Item opener: null

    signal escapeRequested()

    anchors.fill: parent
    color: Qt.rgba(0x1A / 255, 0x1D / 255, 0x34 / 255, 0.8)

    function contains(item) {
        for (let each = item; each; each = each.parent) {
            if (each === veil)
                return true
        }
        return false
    }
    function encloses(item) {
        for (let each = veil.parent; each; each = each.parent) {
            if (each === item)
                return true
        }
        return false
    }
    function focusReason() {
        return veil.keyboardCues ? Qt.TabFocusReason : Qt.OtherFocusReason
    }
    function takeFocus() {
        const current = veil.Window.activeFocusItem
        if (!veil.contains(current)) {
            veil.opener = current
            // A veil that held the keys before this one (a wait giving way to its result) passes its cues on.
            veil.keyboardCues = KeyboardFocus.showsKeyboard(current)
        }
        veil.focusInside()
    }
    function focusInside() {
        if (veil.initialFocus && veil.initialFocus.visible && veil.initialFocus.enabled)
            veil.initialFocus.forceActiveFocus(veil.focusReason())
        else
            veil.forceActiveFocus(veil.focusReason())
    }
    // Later, once the handler that hid the veil is done: one that moved the focus on purpose keeps its choice, and
    // an opener that is gone or hidden by then (its page left) is not brought back.
    function giveFocusBack() {
        const back = veil.opener
        veil.opener = null
        if (veil.visible || !back || !back.visible || !back.enabled)
            return
        const current = veil.Window.activeFocusItem
        if (current !== null && !veil.contains(current) && !veil.encloses(current))
            return
        back.forceActiveFocus(veil.focusReason())
        // An opener that is a scope holding no control (a page that settled under the veil) would leave the
        // keyboard on nothing a reader names or a ring shows: the focus goes on to its first control, as Tab would.
        KeyboardFocus.handOn(veil.Window, veil.focusReason(), function(next) { return !veil.contains(next) })
    }
    // Whether the item belongs to another modal veil that is shown: two veils never take the focus from each other.
    function inOtherModal(item) {
        for (let each = item; each; each = each.parent) {
            if (each !== veil && each.isModalVeil === true && each.modal && each.visible)
                return true
        }
        return false
    }
    function reclaimFocus() {
        const current = veil.Window.activeFocusItem
        if (!veil.modal || !veil.visible || current === null || veil.contains(current))
            return
        // Only what the veil covers; a popup above it (in the window's overlay) keeps its focus.
        let covered = false
        for (let each = current; each && !covered; each = each.parent)
            covered = each === veil.parent
        if (!covered || veil.inOtherModal(current))
            return
        // The focus goes back there once the veil hides; the keyboard cues stay as the veil showed.
        veil.opener = current
        veil.focusInside()
    }
    readonly property bool isModalVeil: true
    readonly property Item focusInWindow: veil.Window.activeFocusItem
    onFocusInWindowChanged: {
        if (veil.modal && veil.visible && veil.focusInWindow !== null && !veil.contains(veil.focusInWindow))
            reclaim.restart()
    }
    onVisibleChanged: {
        if (!veil.modal)
            return
        if (visible)
            veil.takeFocus()
        else if (veil.opener)
            giveBack.restart()
    }
    // Once the move that took the focus is done.
    Timer {
        id: reclaim
        interval: 0
        onTriggered: veil.reclaimFocus()
    }
    Timer {
        id: giveBack
        interval: 0
        onTriggered: veil.giveFocusBack()
    }
    Component.onCompleted: {
        if (veil.modal && veil.visible)
            veil.takeFocus()
    }

    Keys.onPressed: (event) => {
        if (!veil.modal)
            return
        if (event.key === Qt.Key_Escape && !event.isAutoRepeat) {
            veil.keyboardCues = true
            veil.escapeRequested()
        }
        event.accepted = true
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: (wheel) => wheel.accepted = true
    }
    Item {
        id: holder
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
}
