import QtQuick

// A veil over the whole area with its content centred; taps do not reach what lies beneath. A modal veil holds
// the keyboard too while it is shown: the focus moves to `initialFocus`, Escape emits escapeRequested(), no key goes on to
// the items around it, and once it hides the focus goes back to the control that held it before. Tab and
// Shift+Tab are kept inside by the content's own controls (see CustomPCAlertDialog.moveFocus).
Rectangle {
    id: veil
    default property alias content: holder.data
    property bool modal: false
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
            veil.keyboardCues = current !== null && current.visualFocus === true
        }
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
        if (current === null || veil.contains(current) || veil.encloses(current))
            back.forceActiveFocus(veil.focusReason())
    }
    onVisibleChanged: {
        if (!veil.modal)
            return
        if (visible)
            veil.takeFocus()
        else if (veil.opener)
            giveBack.restart()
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
