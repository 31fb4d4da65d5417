pragma Singleton
import QtQuick

// What the dialogs, the veils and the router decide alike about the keyboard focus.
QtObject {
    // Whether the item shows the keyboard's cues: a control its focus ring, a veil its own cues.
    function showsKeyboard(item) {
        return item !== null && item !== undefined && (item.visualFocus === true || item.keyboardCues === true)
    }

    // Whether the keyboard rests on nothing a reader names or a ring shows: no item, the window's content, or a
    // scope that is neither a control, a text being typed into, nor a veil holding the keys.
    function restsOnNothing(window) {
        const now = window.activeFocusItem !== null ? window.activeFocusItem : window.contentItem
        return !!now && !now.activeFocusOnTab && now.isModalVeil !== true
               && now.Accessible.role !== Accessible.EditableText
    }

    // Once the focus has been given back after a dialog or a veil: left on a scope nothing names (the window's
    // content, a page, a plain scope), it goes on to the first control, as Tab would take it. A control, a text
    // being typed into and a veil that still holds the keys keep it. `allowed(next)`, when given, may refuse.
    function handOn(window, reason, allowed) {
        if (!restsOnNothing(window))
            return
        const now = window.activeFocusItem !== null ? window.activeFocusItem : window.contentItem
        let next = now.nextItemInFocusChain(true)
        // Without the keyboard's cues (a dialog closed by the pointer) a text field is passed over: its cursor
        // would blink as if it had been asked to type.
        const keyboard = reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason
        for (let guard = 0; !keyboard && next && next !== now && isTextField(next) && guard < 50; ++guard)
            next = next.nextItemInFocusChain(true)
        if (!next || next === now || (!keyboard && isTextField(next)) || (allowed && !allowed(next)))
            return
        next.forceActiveFocus(reason)
    }
    // A text input, or a field that holds one.
    function isTextField(item) {
        return item.Accessible.role === Accessible.EditableText
               || (item.input !== undefined && item.input !== null && item.input.Accessible.role === Accessible.EditableText)
    }
}
