import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 500
    height: 400

    Component {
        id: passwordComponent
        CustomInputField { width: 320; hint: "Enter your password..."; obscure: true; toggle: true }
    }
    Component {
        id: plainComponent
        CustomTextField { width: 320; keyName: "ticketSearch"; hint: "Search" }
    }
    Component {
        id: messageComponent
        CustomTextField { width: 320; keyName: "chatMessage"; hint: "Message"; maximumLines: 3 }
    }
    Component {
        id: formComponent
        Column {
            property alias field: field
            AppButton { objectName: "before"; width: 100; height: 30 }
            CustomTextField { id: field; width: 320; keyName: "chatMessage"; hint: "Message"; maximumLines: 3 }
            AppButton { objectName: "after"; width: 100; height: 30 }
        }
    }
    Component {
        id: signInComponent
        Column {
            property alias field: field
            AppButton { objectName: "before"; width: 100; height: 30 }
            CustomInputField { id: field; width: 320; hint: "Enter your password..."; obscure: true; toggle: true }
            AppButton { objectName: "after"; width: 100; height: 30 }
        }
    }
    SignalSpy { id: spy }

    TestCase {
        name: "Inputs"
        when: windowShown

        function test_theEyeShowsOnlyWhileThereIsTextAndFlipsHiding() {
            const field = createTemporaryObject(passwordComponent, root)
            const eye = findChild(field, "eye")
            verify(!eye.visible, "no text, no eye")
            compare(field.input.echoMode, TextInput.Password)
            compare(field.input.passwordCharacter, "⦁")

            mouseClick(field)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            compare(field.text, "ab")
            verify(eye.visible)
            compare(field.input.displayText, "⦁⦁")

            mouseClick(eye)
            compare(field.input.echoMode, TextInput.Normal)
            compare(field.input.displayText, "ab")
            mouseClick(eye)
            compare(field.input.echoMode, TextInput.Password)

            field.input.selectAll()
            keyClick(Qt.Key_Backspace)
            compare(field.text, "")
            verify(!eye.visible, "emptied, the eye goes")
        }

        function test_theEyeIsReachedByTabAndFlipsOncePerKey() {
            const field = createTemporaryObject(passwordComponent, root)
            const eye = findChild(field, "eye")
            mouseClick(field)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Tab)
            verify(eye.activeFocus, "Tab from the typed password goes to its eye")
            verify(eye.visualFocus, "with its ring shown")
            keyClick(Qt.Key_Space)
            compare(field.input.echoMode, TextInput.Normal)
            keyClick(Qt.Key_Return)
            compare(field.input.echoMode, TextInput.Password)
            compare(field.text, "a", "the keys went to the eye, not into the field")
            mouseClick(field)
            mouseClick(eye)
            verify(field.input.activeFocus, "a click on the eye leaves the keyboard in the field")
        }

        function test_tabReachesTheTextAndTheEyeEachWayRound() {
            const form = createTemporaryObject(signInComponent, root)
            const field = form.field
            const eye = findChild(field, "eye")
            const before = findChild(form, "before")
            const after = findChild(form, "after")
            mouseClick(field)
            keyClick(Qt.Key_A)
            const steps = [
                [Qt.Key_Tab, eye, "the eye after the text"],
                [Qt.Key_Tab, after, "the next control after the eye"],
                [Qt.Key_Backtab, eye, "the eye back from the next control"],
                [Qt.Key_Backtab, field.input, "the text back from the eye"],
                [Qt.Key_Backtab, before, "the control before the field"],
                [Qt.Key_Tab, field.input, "the text first when Tab comes into the field again"],
            ]
            for (const [key, expected, what] of steps) {
                keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier)
                verify(expected.activeFocus, what)
            }
        }

        function test_enterSubmitsAndGivesUpTheFocus() {
            const field = createTemporaryObject(passwordComponent, root)
            spy.target = field
            spy.signalName = "submitted"
            spy.clear()
            mouseClick(field)
            verify(field.input.activeFocus)
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], "x")
            verify(!field.input.activeFocus)
        }

        function test_anErrorIsWrittenInsideTheBox() {
            const field = createTemporaryObject(passwordComponent, root, { errorText: "" })
            const error = findChild(field, "error")
            verify(!error.visible)
            field.errorText = "Too short"
            verify(error.visible)
            compare(error.text, "Too short")
            compare(error.color, UIThemes.colors.redAccentColor)
            verify(error.x + error.width <= field.width, "inside the box")
            compare(error.opacity, 0.5)
        }

        function test_theTicketInputIsNeverHiddenAndShowsNoErrorOrEye() {
            const field = createTemporaryObject(plainComponent, root)
            compare(field.objectName, "ticketSearch")
            mouseClick(field)
            keyClick(Qt.Key_Q)
            compare(field.input.echoMode, TextInput.Normal)
            verify(!findChild(field, "eye").visible)
            verify(!findChild(field, "error").visible)
            compare(field.input.Accessible.description, "Search")
        }

        function test_aMultiLineInputGrowsUpToItsLinesAndEnterStartsANewLine() {
            const field = createTemporaryObject(messageComponent, root)
            compare(field.height, 57, "one line high while empty")
            mouseClick(field)
            verify(field.input.activeFocus)
            compare(field.input.objectName, "lines")
            spy.target = field
            spy.signalName = "submitted"
            spy.clear()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_C)
            compare(field.text, "a\nb\nc")
            compare(spy.count, 0, "Enter starts a new line instead of submitting")
            verify(field.height > 57, "three lines make it taller")
            const threeLines = field.height
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_D)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_E)
            compare(field.height, threeLines, "no taller than its three lines; the rest scrolls")
            field.text = ""
            compare(field.input.text, "", "a text set from outside reaches the input")
        }

        // Tab leaves a field of several lines as it leaves any other, both ways, and types nothing into it.
        function test_tabLeavesAMultiLineInput_data() {
            return [ { tag: "Tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier, to: "after" },
                     { tag: "Shift+Tab", key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier, to: "before" },
                     { tag: "Tab with Shift", key: Qt.Key_Tab, modifiers: Qt.ShiftModifier, to: "before" } ]
        }
        function test_tabLeavesAMultiLineInput(data) {
            const form = createTemporaryObject(formComponent, root)
            mouseClick(form.field)
            verify(form.field.input.activeFocus)
            keyClick(Qt.Key_A)
            keyClick(data.key, data.modifiers)
            const target = findChild(form, data.to)
            verify(target.activeFocus, "the focus is on " + root.Window.activeFocusItem + ", not on " + data.to)
            verify(target.visualFocus, "with its ring")
            compare(form.field.text, "a")
        }
    }
}
