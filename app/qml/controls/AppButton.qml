import QtQuick
import QtQuick.Templates as T

// The base of every pressable control: Qt gives focus, Tab, Space, hover, pressed, disabled and the press
// action; this adds what the screens promised on top, once for all of them.
T.AbstractButton {
    id: control

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true

    // Return and the keypad's Enter press too; a held key's repeats press nothing more.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                control.trigger()
        } else if (event.key === Qt.Key_Space && event.isAutoRepeat) {
            event.accepted = true
        }
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Space && event.isAutoRepeat)
            event.accepted = true
    }

    // Qt 6.4 lists "Press" for a button but answers it only through this method; and it lists "Toggle" for
    // the check box and radio button roles and, without the second, flips `checked` behind the control's back.
    function accessiblePressAction() { trigger() }
    function accessibleToggleAction() { trigger() }

    // One click, as Space gives: the checked state moves first for a checkable control.
    function trigger() {
        if (!enabled)
            return
        if (checkable)
            toggle()
        clicked()
    }
}
