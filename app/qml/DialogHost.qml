import QtQuick
import Vexil.App

// Shows the dialogs that services and screens ask the navigation service for. Each dialog is an AppDialog
// with a `result` of its own; whatever way it goes (a button, a click outside, Escape), the service hears of
// it once. The host itself stays clear of the controls module, so that loading it waits for the first dialog
// instead of delaying the first frame.
Item {
    id: host
    anchors.fill: parent
    property var openDialog: null

    function show(id, source, properties, barrierDismissible) {
        const component = Qt.createComponent(source)
        const dialog = component.status === Component.Ready ? component.createObject(host, properties) : null
        if (!dialog) {
            console.warn("dialog", source, "cannot be shown:", component.errorString())
            NavigationService.dialogClosed(id, undefined)
            return
        }
        dialog.barrierDismissible = barrierDismissible
        dialog.closed.connect(function() {
            if (!host)
                return // the whole view is going away, and the dialog with it
            if (host.openDialog === dialog)
                host.openDialog = null
            NavigationService.dialogClosed(id, dialog.result)
            dialog.destroy()
        })
        host.openDialog = dialog
        dialog.open()
    }

    Connections {
        target: NavigationService
        function onAlertDialogRequested(id, source, properties, barrierDismissible) {
            host.show(id, source, properties, barrierDismissible)
        }
    }
}
