import QtQuick
import QtTest
import Vexil.App

// A wait that gives way to a dialog, as an invoice check gives way to its result: the dialog shows its focus
// as the control that started the wait did.
Item {
    id: root
    width: 800
    height: 600
    property bool waiting: false
    property bool answered: false

    AppButton { id: starter; width: 100; height: 40; text: "Check" }
    BlurBackgroundWidget {
        id: wait
        visible: root.waiting
        LoadingIndicator {}
    }
    BlurBackdroundDialogWidget {
        id: result
        visible: root.answered
        title: "Paid"
        yesLabel: "On main"
        showNo: false
        onYes: root.answered = false
    }

    TestCase {
        name: "VeilCues"
        when: windowShown

        function test_aDialogAfterAWaitShowsItsFocusAsTheWaitsStarterDid_data() {
            return [
                { tag: "by keyboard", reason: Qt.TabFocusReason, ring: true },
                { tag: "by pointer", reason: Qt.MouseFocusReason, ring: false },
            ]
        }

        function test_aDialogAfterAWaitShowsItsFocusAsTheWaitsStarterDid(data) {
            starter.forceActiveFocus(data.reason)
            root.waiting = true
            tryVerify(function() { return wait.activeFocus }, 1000, "the wait holds the keyboard")
            // In this order, as the store ends the wait and tells the result in one change.
            root.waiting = false
            root.answered = true
            const yes = findChild(result, "yes")
            tryVerify(function() { return yes.activeFocus }, 1000, "the focus moves into the dialog")
            compare(yes.visualFocus, data.ring)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return !result.visible })
        }
    }
}
