import QtQuick
import Vexil.App

// The application's root object.
Item {
    id: root

    LocaleStore {
        id: localeStore
    }

    // The close box only hides the window: the process, the tray and a running tunnel stay.
    Connections {
        target: WindowService
        function onWindowClose() {
            WindowService.hide()
        }
    }

    // Nothing is shown until the interface language is known; the shell comes in once it is.
    Loader {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        active: !localeStore.isLoadingLocale
        sourceComponent: Item {}
    }
}
