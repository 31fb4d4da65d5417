import QtQuick
import Vexil.App

// Where the program starts: the turning logo while the store decides where to go, "Update" without internet.
RoutePage {
    id: page
    objectName: "splashPage"

    Component.onCompleted: SplashStore.loadData()

    MainScaffold {
        anchors.fill: parent

        ErrorScreen {
            objectName: "splashState"
            anchors.fill: parent
            isError: SplashStore.isConnectionError
            isLoading: SplashStore.isRefreshing
            onRefresh: SplashStore.refresh()
        }
    }
}
