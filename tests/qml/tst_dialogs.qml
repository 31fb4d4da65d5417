import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 800
    height: 600

    DialogHost { id: host }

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
}
