import QtQuick
import Vexil.App

// The application's root object.
Item {
    id: root

    LocaleStore {
        id: localeStore
    }

    MainBackground {
        anchors.fill: parent
    }

    // The tray icon follows the connection and brings the hidden window back, for as long as the root lives.
    TrayStore {
        id: tray
    }
    Component.onCompleted: tray.init()
    Component.onDestruction: tray.dispose()

    // The close box only hides the window: the process, the tray and a running tunnel stay.
    Connections {
        target: WindowService
        function onWindowClose() {
            WindowService.hide()
        }
    }

    // Nothing is shown until the interface language is known; the shell comes in once it is. It is built
    // in the frames after the first one, so the window appears with its background at once and the splash
    // fills it right after.
    Loader {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        active: !localeStore.isLoadingLocale
        asynchronous: true
        sourceComponent: RouterOutlet {
            router: NavigationService.router
        }
    }

    // A tap outside a text field takes the keyboard focus away from it. The handler only watches: the tap
    // still reaches whatever lies under it.
    Item {
        anchors.fill: parent
        z: 1000
        TapHandler {
            gesturePolicy: TapHandler.DragThreshold
            onTapped: (eventPoint) => {
                const focused = root.Window.activeFocusItem
                if (!(focused instanceof TextInput) && !(focused instanceof TextEdit))
                    return
                const local = focused.mapFromItem(null, eventPoint.scenePosition.x, eventPoint.scenePosition.y)
                if (!focused.contains(local))
                    root.forceActiveFocus()
            }
        }
    }

    SnackBarHost {}
    DialogHost {}
}
