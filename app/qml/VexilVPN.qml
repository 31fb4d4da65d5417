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

    // A press outside the focused text field takes the keyboard focus away from it. A PointHandler only
    // watches: it leaves the press unaccepted, so the control under the pointer still gets it. (A TapHandler
    // here accepts the mouse press, and every item below the layer then sees no press at all.)
    Item {
        anchors.fill: parent
        z: 1000
        PointHandler {
            onActiveChanged: {
                if (!active)
                    return
                const focused = root.Window.activeFocusItem
                if (!(focused instanceof TextInput) && !(focused instanceof TextEdit))
                    return
                const local = focused.mapFromItem(null, point.scenePosition.x, point.scenePosition.y)
                if (!focused.contains(local))
                    root.forceActiveFocus()
            }
        }
    }

    SnackBarHost {}
    DialogHost {}
}
