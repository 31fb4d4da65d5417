import QtQuick
import Vexil.App

// The application's root object.
Item {
    id: root

    LocaleStore {
        id: localeStore
    }

    // The window's deep blue-violet background, top to bottom.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: UIThemes.gradients.mainBackgroundLinearGradient[0] }
            GradientStop { position: 1; color: UIThemes.gradients.mainBackgroundLinearGradient[1] }
        }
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

    SnackBarHost {}
    DialogHost {}
}
