import QtQuick
import Vexil.App

// The sign-in area: one AuthStore for its pages, so what is typed on one page is there on the next, and the
// notice before the product's web site opens.
RouteShell {
    id: shell
    objectName: "authFlow"

    readonly property AuthStore authStore: AuthStore {}

    MainScaffold {
        anchors.fill: parent

        RouterOutlet {
            id: outlet
            anchors.fill: parent
            opacity: shell.authStore.isOpenViaURLShowing ? 0.3 : 1
            enabled: !shell.authStore.isOpenViaURLShowing
            entries: shell.entries
            level: shell.level
            provided: Object.assign({}, shell.provided, { authStore: shell.authStore })
        }
    }

    BlurBackdroundDialogWidget {
        objectName: "websiteDialog"
        visible: shell.authStore.isOpenViaURLShowing
        title: qsTr("You are being redirected to the website!")
        text: qsTr("Unregistered users can contact customer support on the website using the chat in the bottom-right corner of the browser.")
        yesLabel: qsTr("Ok")
        noLabel: qsTr("Cancel")
        onYes: {
            shell.authStore.setOpenViaURLShowing(false)
            UrlLauncher.openUrl(UrlLauncher.siteUrl())
        }
        onNo: shell.authStore.setOpenViaURLShowing(false)
    }
}
