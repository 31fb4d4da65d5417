import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 800
    height: 600

    DialogHost { id: host }

    // A page with a veiled confirmation, its opener and a control beside it that the veil must keep from the keyboard.
    Item {
        id: veilPage
        anchors.fill: parent
        property bool asking: false
        property int yesCount: 0
        property int noCount: 0

        AppButton { id: opener; objectName: "opener"; width: 100; height: 40; onClicked: veilPage.asking = true }
        AppButton { id: beside; objectName: "beside"; x: 120; width: 100; height: 40 }
        CustomInputField { objectName: "typedField"; x: 360; width: 200; hint: "Message" }
        BlurBackdroundDialogWidget {
            id: veilDialog
            visible: veilPage.asking
            title: "Attention!"
            text: "Do you want to delete your account?"
            onYes: { ++veilPage.yesCount; veilPage.asking = false }
            onNo: { ++veilPage.noCount; veilPage.asking = false }
        }
        // A wait started by a button: the veil over it must keep every key from the button and its neighbours.
        property bool waiting: false
        property int buyCount: 0
        AppButton {
            id: buyer; objectName: "buyer"; x: 240; width: 100; height: 40
            onClicked: { ++veilPage.buyCount; veilPage.waiting = true }
        }
        BlurBackgroundWidget {
            id: waitVeil
            visible: veilPage.waiting
            LoadingIndicator {}
        }
        // Its welcome after a registration: one button.
        property bool welcoming: false
        property int welcomeClosed: 0
        RegistrationDialog {
            id: welcome
            visible: veilPage.welcoming
            leadText: "You are signed in as "
            email: "a@b.test"
            onCloseRequested: { ++veilPage.welcomeClosed; veilPage.welcoming = false }
        }
    }

    TestCase {
        name: "ErrorDialogs"
        when: windowShown

        function test_oneErrorDialogAtATime() {
            let firstClosed = 0, secondClosed = 0
            NavigationService.showErrorDialog("Check your internet connection", function() { ++firstClosed }, "Connection lost")
            NavigationService.showErrorDialog("dropped", function() { ++secondClosed }, "Second")
            verify(host.openDialog !== null)
            tryVerify(function() { return host.openDialog.opened })
            compare(host.openDialog.title, "Connection lost")
            compare(host.openDialog.accessibleName, "Connection lost")
            verify(NavigationService.errorDialogOpen)

            mouseClick(findChild(host.openDialog.contentItem, "ok"))
            tryVerify(function() { return host.openDialog === null })
            compare(firstClosed, 1)
            compare(secondClosed, 0, "a dropped dialog never reports closing")
            verify(!NavigationService.errorDialogOpen)

            // After it has closed, the next one is shown.
            NavigationService.showErrorDialog("again", function() {}, "")
            verify(host.openDialog !== null)
            compare(host.openDialog.title, "")
            tryVerify(function() { return host.openDialog.opened })
            host.openDialog.close()
            tryVerify(function() { return !NavigationService.errorDialogOpen })
        }

        function test_anEmptyTitleLeavesOnlyTheMessageAndOk() {
            NavigationService.showErrorDialog("Restart the app or contact technical support", function() {}, "")
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            const texts = []
            const column = dialog.contentItem
            for (let i = 0; i < column.children.length; ++i)
                if (column.children[i].visible && column.children[i].text !== undefined)
                    texts.push(column.children[i].text)
            compare(texts, ["Restart the app or contact technical support"])
            compare(findChild(column, "ok").label, "OK")
            compare(dialog.accessibleName, "Restart the app or contact technical support")
            mouseClick(findChild(column, "ok"))
            tryVerify(function() { return !NavigationService.errorDialogOpen })
        }

        function test_noInternetDialogReportsTheChoice_data() {
            return [ { tag: "disconnect", button: "disconnect" }, { tag: "cancel", button: "cancel" } ]
        }
        function test_noInternetDialogReportsTheChoice(data) {
            let results = []
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml",
                                              { title: "Connection to the server lost", message: "Check your connection" },
                                              function(result) { results.push(result) }, false)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            compare(findChild(dialog.contentItem, "disconnect").label, "Disconnect VPN")
            compare(findChild(dialog.contentItem, "cancel").label, "Cancel")

            mouseClick(root, 5, 5)
            wait(50)
            verify(dialog.opened, "not dismissible: a click outside leaves it open")
            compare(results.length, 0)

            mouseClick(findChild(dialog.contentItem, data.button))
            tryVerify(function() { return host.openDialog === null })
            compare(results, [data.button])
        }

        function test_aDismissibleDialogClosedOutsideHasNoResult() {
            let results = []
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml", { title: "t", message: "m" },
                                              function(result) { results.push(result) }, true)
            tryVerify(function() { return host.openDialog && host.openDialog.opened })
            mouseClick(root, 5, 5)
            tryVerify(function() { return host.openDialog === null })
            compare(results.length, 1)
            compare(results[0], undefined)
        }

        function test_aDialogThatCannotBeBuiltCountsAsClosed() {
            let calls = 0
            ignoreWarning(new RegExp("cannot be shown"))
            NavigationService.showAlertDialog("qrc:/nowhere/Missing.qml", {}, function(result) { ++calls }, true)
            compare(calls, 1)
            compare(host.openDialog, null)
        }
    }
    // A modal holds the keyboard while it is shown: the focus goes into it, Tab and Shift+Tab stay inside, Escape
    // answers as its cancel would, and the focus goes back to the control that opened it.
    TestCase {
        name: "ModalKeyboard"
        when: windowShown

        function cleanup() {
            if (host.openDialog)
                host.openDialog.close()
            tryVerify(function() { return host.openDialog === null })
        }
        function init() {
            veilPage.asking = false
            veilDialog.showNo = true
            veilPage.welcoming = false
            veilPage.yesCount = veilPage.noCount = veilPage.welcomeClosed = veilPage.buyCount = 0
            veilPage.waiting = false
        }

        // Presses the key round the ring of controls twice and a step more; each press must move the focus one
        // control on (forward) or back, with its ring showing.
        function cycle(ring, key, modifiers, forward, what) {
            let at = ring.findIndex(function(each) { return each.activeFocus })
            verify(at >= 0, what + ": the focus is in none of the ring, but on " + root.Window.activeFocusItem)
            for (let i = 0; i < 2 * ring.length + 1; ++i) {
                keyClick(key, modifiers)
                at = (at + (forward ? 1 : ring.length - 1)) % ring.length
                verify(ring[at].activeFocus, what + " " + (i + 1) + ": " + ring[at].objectName
                       + " should hold the focus, not " + root.Window.activeFocusItem)
                verify(ring[at].visualFocus, "with its ring")
            }
        }

        function test_veilDialog_data() {
            return [ { tag: "yes and no", showNo: true, escape: [0, 1] },
                     { tag: "a single yes", showNo: false, escape: [1, 0] } ]
        }
        function test_veilDialog(data) {
            veilDialog.showNo = data.showNo
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryVerify(function() { return veilDialog.visible })
            const yes = findChild(veilDialog, "yes"), no = findChild(veilDialog, "no")
            const safe = data.showNo ? no : yes
            tryVerify(function() { return safe.activeFocus }, 1000, "the focus moves into the dialog, on the answer that changes nothing")
            verify(safe.visualFocus, "opened by keyboard, that button shows the ring")
            const order = data.showNo ? [yes, no] : [yes]
            cycle(order, Qt.Key_Tab, Qt.NoModifier, true, "Tab")
            cycle(order, Qt.Key_Backtab, Qt.ShiftModifier, false, "Shift+Tab")
            cycle(order, Qt.Key_Tab, Qt.ShiftModifier, false, "Tab with Shift")
            verify(!beside.activeFocus && !opener.activeFocus)
            compare([veilPage.yesCount, veilPage.noCount], [0, 0], "moving the focus answers nothing")

            keyClick(Qt.Key_Escape)
            compare([veilPage.yesCount, veilPage.noCount], data.escape, "Escape answers as its cancel")
            verify(!veilDialog.visible)
            tryVerify(function() { return opener.activeFocus }, 1000, "the focus goes back to its opener")
            verify(opener.visualFocus)
            keyClick(Qt.Key_Tab)
            verify(beside.activeFocus, "and Tab goes on from there")
        }

        function test_veilDialogAnswersByKeyOnce() {
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(function() { return findChild(veilDialog, "no").activeFocus })
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Space)
            compare([veilPage.yesCount, veilPage.noCount], [1, 0])
            tryVerify(function() { return opener.activeFocus })
        }

        function test_aWaitingVeilKeepsTheKeysFromWhatItCovers() {
            buyer.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(veilPage.buyCount, 1)
            verify(waitVeil.visible)
            tryVerify(function() { return waitVeil.activeFocus }, 1000, "the veil takes the focus")
            for (const key of [Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space, Qt.Key_Tab, Qt.Key_Escape, Qt.Key_Return])
                keyClick(key)
            compare(veilPage.buyCount, 1, "no key reaches the button under the wait")
            verify(waitVeil.visible, "a wait that cannot be cancelled stays on Escape")
            verify(!buyer.activeFocus && !beside.activeFocus && !opener.activeFocus)
            veilPage.waiting = false
            tryVerify(function() { return buyer.activeFocus }, 1000, "the focus goes back to the button")
            verify(buyer.visualFocus)
        }

        // A dialog opened while a wait holds the keys (a failed request's error) shows its focus as the control
        // that started the wait did, leaves the keys with the wait as it closes, and once the wait is over too
        // the focus is back on that control.
        function test_anAppDialogOverAWaitShowsItsFocusAsTheWaitsStarterDid_data() {
            return [ { tag: "by keyboard", keyboard: true },
                     { tag: "by pointer", keyboard: false } ]
        }
        function test_anAppDialogOverAWaitShowsItsFocusAsTheWaitsStarterDid(data) {
            beside.forceActiveFocus(Qt.OtherFocusReason)
            if (data.keyboard) {
                buyer.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(buyer)
            }
            compare(veilPage.buyCount, 1)
            tryVerify(function() { return waitVeil.activeFocus }, 1000, "the wait holds the keyboard")
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/ErrorAlertDialog.qml",
                                              { title: "t", message: "m" }, function(result) {}, true)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            const ok = findChild(dialog.contentItem, "ok")
            tryVerify(function() { return ok.activeFocus }, 1000, "the focus moves into the dialog")
            const ring = ok.visualFocus
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return host.openDialog === null }, 1000)
            veilPage.waiting = false
            tryVerify(function() { return buyer.activeFocus }, 1000, "the wait over, the focus is back on its starter")
            compare(ring, data.keyboard)
        }

        // A page that settles under a welcome shown as it was built (after a sign-up) must not take its keyboard.
        Component {
            id: settlingShell
            FocusScope {
                property alias page: page
                property alias welcome: settlingWelcome
                property int closed: 0
                anchors.fill: parent
                FocusScope {
                    id: page
                    anchors.fill: parent
                    AppButton { objectName: "homeButton"; focus: true; width: 100; height: 40 }
                }
                RegistrationDialog {
                    id: settlingWelcome
                    visible: parent.closed === 0
                    leadText: "You are signed in as "
                    email: "a@b.test"
                    onCloseRequested: ++parent.closed
                }
            }
        }
        function test_theWelcomeKeepsTheKeyboardFromAPageSettlingUnderIt() {
            const shell = createTemporaryObject(settlingShell, root)
            const gotIt = findChild(shell.welcome, "gotIt")
            tryVerify(function() { return gotIt.activeFocus }, 1000, "the welcome takes the focus")
            // As the outlets do: the new page, then (after its animation) the shell, take the focus.
            shell.page.forceActiveFocus()
            tryVerify(function() { return gotIt.activeFocus }, 1000, "the welcome takes it back from the page")
            wait(50)
            shell.forceActiveFocus()
            tryVerify(function() { return gotIt.activeFocus }, 1000, "and from the shell")
            keyClick(Qt.Key_Escape)
            compare(shell.closed, 1, "Escape closes it")
            tryVerify(function() { return findChild(shell.page, "homeButton").activeFocus }, 1000,
                      "the focus goes on to the page")
        }

        // The same shell whose page marks none of its controls to take the focus: closing the welcome must not
        // leave the keyboard on a scope that no screen reader names and no ring shows.
        Component {
            id: plainShell
            FocusScope {
                property alias page: page
                property int closed: 0
                anchors.fill: parent
                FocusScope {
                    id: page
                    anchors.fill: parent
                    AppButton { objectName: "homeButton"; width: 100; height: 40 }
                }
                RegistrationDialog {
                    visible: parent.closed === 0
                    leadText: "You are signed in as "
                    email: "a@b.test"
                    onCloseRequested: ++parent.closed
                }
            }
        }
        function test_theWelcomeClosedOverAPlainPageLeavesTheFocusOnItsControl() {
            const shell = createTemporaryObject(plainShell, root)
            tryVerify(function() { return shell.closed === 0 && root.Window.activeFocusItem
                                   && root.Window.activeFocusItem.objectName === "gotIt" }, 1000)
            shell.page.forceActiveFocus()
            wait(50)
            keyClick(Qt.Key_Escape)
            compare(shell.closed, 1)
            const home = findChild(shell.page, "homeButton")
            tryVerify(function() { return home.activeFocus }, 1000,
                      "the focus goes on to the page's control, not " + root.Window.activeFocusItem)
            verify(home.visualFocus, "with its ring, as the welcome was closed by key")
        }

        // A dialog that came by itself over an area holding no control (the question at start-up) leaves the
        // focus on the first control once answered.
        // Answered once Tab has shown the rings, the focus goes on with its ring; answered at once, without.
        function test_aDialogOverNoControlLeavesTheFocusOnTheFirstControl_data() {
            return [ { tag: "answered at once", tabbed: false }, { tag: "answered after Tab", tabbed: true } ]
        }
        function test_aDialogOverNoControlLeavesTheFocusOnTheFirstControl(data) {
            let results = []
            veilPage.forceActiveFocus()
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/main/FirstConnectDialog.qml", {},
                                              function(result) { results.push(result) }, false)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            const no = findChild(dialog.contentItem, "no")
            tryVerify(function() { return no.activeFocus }, 1000)
            if (data.tabbed) {
                keyClick(Qt.Key_Tab)
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                verify(no.activeFocus && no.visualFocus)
            }
            keyClick(Qt.Key_Space)
            tryVerify(function() { return host.openDialog === null }, 1000)
            compare(results, ["no"])
            tryVerify(function() { return opener.activeFocus }, 1000,
                      "the focus goes to the first control, not " + root.Window.activeFocusItem)
            compare(opener.visualFocus, data.tabbed)
        }

        // Over a routed page that holds the focus itself, the focus goes on to the page's own first control.
        // Closed by key, to its first control, a search field included; closed by the pointer, a field is passed
        // over (its cursor would blink as if asked to type).
        Component {
            id: routedPage
            RoutePage {
                anchors.fill: parent
                CustomInputField { objectName: "pageSearch"; y: 250; width: 200; hint: "Search" }
                AppButton { objectName: "pageFirst"; y: 320; width: 100; height: 40 }
            }
        }
        function test_aDialogOverARoutedPageLeavesTheFocusOnItsFirstControl_data() {
            return [ { tag: "closed by Escape", byKey: true, focused: "pageSearch" },
                     { tag: "closed by the pointer", byKey: false, focused: "pageFirst" } ]
        }
        function test_aDialogOverARoutedPageLeavesTheFocusOnItsFirstControl(data) {
            const page = createTemporaryObject(routedPage, root)
            page.forceActiveFocus()
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/ErrorAlertDialog.qml",
                                              { title: "t", message: "m" }, function(result) {}, true)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            const ok = findChild(dialog.contentItem, "ok")
            tryVerify(function() { return ok.activeFocus }, 1000)
            if (data.byKey)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(ok)
            tryVerify(function() { return host.openDialog === null }, 1000)
            const expected = findChild(page, data.focused)
            tryVerify(function() { return expected.activeFocus }, 1000,
                      "the focus goes to " + data.focused + ", not " + root.Window.activeFocusItem)
        }

        // A dialog that comes by itself while a text is typed leaves the keyboard in that text as it closes.
        function test_aDialogOverATypedTextLeavesTheKeyboardInIt() {
            const field = findChild(veilPage, "typedField")
            field.input.forceActiveFocus(Qt.MouseFocusReason)
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/ErrorAlertDialog.qml",
                                              { title: "t", message: "m" }, function(result) {}, true)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            tryVerify(function() { return findChild(dialog.contentItem, "ok").activeFocus }, 1000)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return host.openDialog === null }, 1000)
            tryVerify(function() { return field.input.activeFocus }, 1000,
                      "the keyboard is back in the text, not on " + root.Window.activeFocusItem)
        }

        function test_welcomeHoldsTheKeyboard() {
            beside.forceActiveFocus(Qt.TabFocusReason)
            veilPage.welcoming = true
            const gotIt = findChild(welcome, "gotIt")
            tryVerify(function() { return gotIt.activeFocus }, 1000, "the focus moves into the welcome")
            cycle([gotIt], Qt.Key_Tab, Qt.NoModifier, true, "Tab")
            cycle([gotIt], Qt.Key_Backtab, Qt.ShiftModifier, false, "Shift+Tab")
            keyClick(Qt.Key_Escape)
            compare(veilPage.welcomeClosed, 1, "Escape closes it as its only button does")
            tryVerify(function() { return beside.activeFocus }, 1000, "the focus goes back")
        }

        // Escape presses the cancel only when it could be pressed; meanwhile the dialog stays, dismissible or not.
        function test_escapeWaitsForAUsableCancel_data() {
            return [ { tag: "disabled, not dismissible", block: { enabled: false }, unblock: { enabled: true }, dismissible: false },
                     { tag: "busy, not dismissible", block: { busy: true }, unblock: { busy: false }, dismissible: false },
                     { tag: "disabled, dismissible", block: { enabled: false }, unblock: { enabled: true }, dismissible: true },
                     { tag: "busy, dismissible", block: { busy: true }, unblock: { busy: false }, dismissible: true } ]
        }
        function test_escapeWaitsForAUsableCancel(data) {
            let results = []
            let cancels = 0
            opener.forceActiveFocus(Qt.TabFocusReason)
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml", { title: "t", message: "m" },
                                              function(result) { results.push(result) }, data.dismissible)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            dialog.cancelRequested.connect(function() { ++cancels })
            const cancel = findChild(dialog.contentItem, "cancel")
            for (const name in data.block)
                cancel[name] = data.block[name]
            keyClick(Qt.Key_Escape)
            wait(50)
            verify(dialog.opened, "the dialog stays")
            compare([cancels, results.length], [0, 0], "nothing is answered")
            for (const name in data.unblock)
                cancel[name] = data.unblock[name]
            findChild(dialog.contentItem, "disconnect").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return host.openDialog === null }, 1000, "now Escape presses the cancel")
            compare([cancels, results], [1, ["cancel"]])
        }

        // A page that settles under an open dialog (an outlet focusing its new page) must not take its keyboard.
        function test_anAppDialogKeepsTheKeyboardFromAPageSettlingUnderIt() {
            let results = []
            beside.forceActiveFocus(Qt.TabFocusReason)
            NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml", { title: "t", message: "m" },
                                              function(result) { results.push(result) }, false)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            const cancel = findChild(dialog.contentItem, "cancel")
            tryVerify(function() { return cancel.activeFocus }, 1000, "the focus moves into the dialog")
            veilPage.forceActiveFocus()
            opener.forceActiveFocus()
            tryVerify(function() { return cancel.activeFocus }, 1000, "the dialog takes the focus back")
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return host.openDialog === null }, 1000)
            compare(results, ["cancel"])
        }

        function test_appDialogHoldsTheKeyboard_data() {
            const controls = "qrc:/Vexil/App/qml/controls/"
            return [ { tag: "not dismissible, with a cancel", source: controls + "NoInternetDialog.qml", dismissible: false,
                       buttons: ["cancel", "disconnect"], result: "cancel" },
                     { tag: "dismissible, with a cancel", source: "qrc:/Vexil/App/qml/main/FirstConnectDialog.qml",
                       dismissible: true, buttons: ["no", "yes"], result: "no" },
                     { tag: "dismissible, one button", source: controls + "ErrorAlertDialog.qml", dismissible: true,
                       buttons: ["ok"], result: undefined } ]
        }
        function test_appDialogHoldsTheKeyboard(data) {
            let results = []
            opener.forceActiveFocus(Qt.TabFocusReason)
            NavigationService.showAlertDialog(data.source, { title: "t", message: "m" },
                                              function(result) { results.push(result) }, data.dismissible)
            const dialog = host.openDialog
            tryVerify(function() { return dialog.opened })
            const buttons = data.buttons.map(function(name) { return findChild(dialog.contentItem, name) })
            tryVerify(function() { return buttons[0].activeFocus }, 1000, "the focus moves into the dialog")
            verify(buttons[0].visualFocus)
            cycle(buttons, Qt.Key_Tab, Qt.NoModifier, true, "Tab")
            cycle(buttons, Qt.Key_Backtab, Qt.ShiftModifier, false, "Shift+Tab")
            verify(!beside.activeFocus && !opener.activeFocus)
            compare(results.length, 0)
            keyClick(Qt.Key_Escape)
            tryVerify(function() { return host.openDialog === null }, 1000, "Escape closes it")
            compare(results, [data.result])
            tryVerify(function() { return opener.activeFocus }, 1000, "the focus goes back to its opener")
            verify(opener.visualFocus)
        }
    }
}
