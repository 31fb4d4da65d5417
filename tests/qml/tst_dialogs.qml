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
    }
}
