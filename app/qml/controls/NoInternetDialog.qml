import QtQuick
import Vexil.App

// Asked at start-up when the backend cannot be reached while a VPN connection may be up: keep it, or
// disconnect it. The result is "cancel" or "disconnect".
AppDialog {
    id: dialog
    escapeButton: cancelButton

    signal cancelRequested()
    signal disconnectRequested()

    DialogTextButton {
        id: cancelButton
        objectName: "cancel"
        label: qsTr("Cancel")
        onTapped: {
            dialog.cancelRequested()
            dialog.finish("cancel")
        }
    }
    DialogTextButton {
        objectName: "disconnect"
        label: qsTr("Disconnect VPN")
        color: UIThemes.colors.redAccentColor
        onTapped: {
            dialog.disconnectRequested()
            dialog.finish("disconnect")
        }
    }
}
