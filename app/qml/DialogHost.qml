import QtQuick
import Vexil.App

// Shows the dialogs that services ask the navigation service for.
Item {
    id: host
    anchors.fill: parent
    property var openDialog: null

    Component {
        id: errorDialog
        ErrorAlertDialog {
            property int requestId
            onClosed: {
                if (host.openDialog === this)
                    host.openDialog = null
                NavigationService.dialogClosed(requestId)
                destroy()
            }
        }
    }

    Connections {
        target: NavigationService
        function onErrorDialogRequested(id, title, message) {
            const dialog = errorDialog.createObject(host, { requestId: id, title: title, message: message })
            if (!dialog) {
                NavigationService.dialogClosed(id)
                return
            }
            host.openDialog = dialog
            dialog.open()
        }
    }
}
