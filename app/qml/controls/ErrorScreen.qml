import QtQuick
import Vexil.App

// The full-page wait-and-retry state: the turning logo, and after a failure a line of text and "Update".
Item {
    id: screen
    property bool isError: false
    property bool isLoading: false
    property string title
    property string message

    signal refresh()

    LoadingLogo {
        id: logo
        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.height * 0.2
    }

    readonly property bool showsRetry: isError && !isLoading
    property bool retryBuilt: false
    onShowsRetryChanged: if (showsRetry) retryBuilt = true
    Component.onCompleted: if (showsRetry) retryBuilt = true

    // Built the first time it is shown, then kept: the splash page starts with this screen, and its first
    // frame should not wait for a text and a button it does not show; a retry should not destroy the button
    // (and the keyboard focus on it) that was just pressed.
    Loader {
        anchors.top: logo.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(screen.width - 48, 360)
        active: screen.retryBuilt
        visible: screen.showsRetry
        sourceComponent: Column {
            spacing: 24
            // qmllint disable unqualified

            Text {
                width: parent.width
                text: screen.title.length > 0 && screen.message.length > 0 ? screen.title + "\n" + screen.message
                                                                           : screen.title + screen.message
                color: UIThemes.colors.colorWhite
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.Medium }
            }
            CustomButtonPrimary {
                objectName: "update"
                width: parent.width
                label: qsTr("Update")
                type: ButtonType.secondary
                onClicked: screen.refresh()
            }
            // qmllint enable unqualified
        }
    }
}
