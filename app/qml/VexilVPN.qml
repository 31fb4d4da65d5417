import QtQuick
import Vexil.App

// The application's root object.
Item {
    id: root

    // The close box only hides the window: the process, the tray and a running tunnel stay.
    Connections {
        target: WindowService
        function onWindowClose() {
            WindowService.hide()
        }
    }
}
