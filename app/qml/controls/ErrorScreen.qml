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

    // The widest the failure's words and the button grow.
    readonly property int messageMaxWidth: 360

    LoadingLogo {
        id: logo
        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.height * 0.2
    }

    readonly property bool showsRetry: isError && !isLoading
    property bool retryBuilt: false
    onShowsRetryChanged: {
        if (!showsRetry)
            return
        retryBuilt = true
        offer.restart()
    }
    // A retry shown while the keyboard rests on nothing a reader names (a dialog closed before the check ran
    // again, a start) takes the focus, so that Space or Return retries; once it is built and shown.
    Timer {
        id: offer
        interval: 0
        onTriggered: {
            const update = retry.item ? retry.item.update : null
            if (update && screen.showsRetry && screen.visible && KeyboardFocus.restsOnNothing(screen.Window))
                update.forceActiveFocus(Qt.OtherFocusReason)
        }
    }
    Component.onCompleted: if (showsRetry) retryBuilt = true

    // Built the first time it is shown, then kept: the splash page starts with this screen, and its first
    // frame should not wait for a text and a button it does not show; a retry should not destroy the button
    // (and the keyboard focus on it) that was just pressed.
    Loader {
        id: retry
        anchors.top: logo.bottom
        anchors.topMargin: UIThemes.units.spacingHuge
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(screen.width - 2 * UIThemes.units.spacingHuge, screen.messageMaxWidth)
        active: screen.retryBuilt
        visible: screen.showsRetry
        sourceComponent: Column {
            readonly property alias update: update
            spacing: UIThemes.units.spacingHuge
            // qmllint disable unqualified

            AppText {
                objectName: "failureText"
                width: parent.width
                textStyle: UIThemes.SubtitleMedium
                text: screen.title.length > 0 && screen.message.length > 0 ? screen.title + "\n" + screen.message
                                                                           : screen.title + screen.message
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                // Without words (the start without internet) there is no label to read out.
                Accessible.ignored: text.length === 0
            }
            CustomButtonPrimary {
                id: update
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
