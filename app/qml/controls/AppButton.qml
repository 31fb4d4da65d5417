import QtQuick
import Vexil.App

// The base of every pressable control (Qt Quick Templates' AbstractButton; a control sets its tree role
// through accessibleRole, not Accessible.role): Qt gives focus, Tab, Space, hover, pressed, disabled and the press
// action; this adds what the screens promised on top, once for all of them.
ButtonTemplate {
    id: control

    // Qt 6.4 reads a control's role from accessibleRole; the attached property only mirrors it for QML.
    Accessible.role: accessibleRole

    // A busy control (one that is loading) keeps its place and focus but presses nothing, by any means.
    property bool busy: false

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    // Return and the keypad's Enter press too; a held key's repeats press nothing more.
    Keys.onPressed: (event) => {
        if (control.busy && event.key === Qt.Key_Space) {
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control.trigger()
        } else if (event.key === Qt.Key_Space && event.isAutoRepeat) {
            event.accepted = true
        }
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Space && (event.isAutoRepeat || control.busy))
            event.accepted = true
    }

    // Qt 6.4 lists "Press" for a button but answers it only through this method; and it lists "Toggle" for
    // the check box and radio button roles and, without the second, flips `checked` behind the control's back.
    function accessiblePressAction() { trigger() }
    function accessibleToggleAction() { trigger() }

    // Catches the pointer while busy, so no press starts.
    MouseArea {
        anchors.fill: parent
        z: 1000
        enabled: control.busy
        visible: enabled
    }

    // One click, as Space gives: the checked state moves first for a checkable control.
    function trigger() {
        if (!enabled || busy)
            return
        if (checkable)
            advanceCheckState()
        clicked()
    }
}
