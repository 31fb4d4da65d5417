import QtQuick
import QtTest
import Vexil.App

// The top-up's first step as typed into, without a store behind it.
Item {
    id: root
    width: 600
    height: 800

    Component {
        id: stepComponent
        SelectPaymentSystemView { anchors.fill: parent; provided: null }
    }

    TestCase {
        name: "TopUpAmount"
        when: windowShown

        // The field starts at "0" (and an emptied one left becomes "0"): digits typed after it are the amount.
        function test_the_amount_field_keeps_the_number_typed_data() {
            return [
                { tag: "after the zero it starts with", start: "0", typed: "25", kept: "25" },
                { tag: "zeros typed first", start: "", typed: "0025", kept: "25" },
                { tag: "a zero alone", start: "", typed: "0", kept: "0" },
                { tag: "a zero inside", start: "", typed: "105", kept: "105" },
                { tag: "a letter after the digits", start: "0", typed: "7a", kept: "7" },
            ]
        }

        function test_the_amount_field_keeps_the_number_typed(data) {
            const step = createTemporaryObject(stepComponent, root)
            const field = findChild(step, "refillAmount")
            verify(field !== null, "the amount field")
            field.text = data.start
            field.input.forceActiveFocus()
            field.input.cursorPosition = field.text.length
            for (const character of data.typed)
                keyClick(character)
            compare(field.text, data.kept)
        }
    }
}
