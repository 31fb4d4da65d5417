import QtQuick
import QtQuick.Controls
import Vexil.App

// One ticket's chat: support's messages at the left, the user's at the right, newest at the bottom, each with its
// local time; the input below, or "Ticket was closed" for a closed ticket.
RoutePage {
    id: page
    objectName: "chatScreen"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property var ticket: userStore ? userStore.selectedTicket : ({})
    readonly property bool closed: ticket.state === 3
    // The widest a message's bubble grows.
    readonly property int bubbleMaxWidth: 320

    // A message sent: the newest message comes into view. The list is drawn from the bottom up, so that is its
    // start.
    function showNewest() { scrollToNewest.restart() }
    Component.onCompleted: if (userStore) userStore.scrollChatToNewest.connect(showNewest)
    Component.onDestruction: if (userStore) userStore.scrollChatToNewest.disconnect(showNewest)

    Row {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingHuge }
        spacing: UIThemes.units.spacingMedium
        IconButtonWidget {
            id: back
            objectName: "back"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: NavigationService.pop()
        }
        AppText {
            objectName: "chatTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - back.width - parent.spacing
            textStyle: UIThemes.Title
            text: page.ticket.name || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
    }

    // Five bubbles, left and right by turns, while the chat loads.
    Column {
        objectName: "chatLoading"
        anchors { left: parent.left; right: parent.right; bottom: inputBar.top; margins: UIThemes.units.spacingHuge }
        spacing: UIThemes.units.spacingMedium
        visible: page.userStore !== null && page.userStore.isLoadingMessagesTicket
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Loading")
        Repeater {
            model: 5
            Item {
                required property int index
                width: parent.width
                height: UIThemes.units.controlHeightLarge
                ShimmerWidget {
                    // qmllint disable unqualified
                    width: Math.min(parent.width * 0.6, page.bubbleMaxWidth)
                    // qmllint enable unqualified
                    barHeight: UIThemes.units.controlHeightLarge
                    anchors.right: parent.index % 2 === 0 ? undefined : parent.right
                }
            }
        }
    }

    ListView {
        id: messages
        objectName: "messages"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: inputBar.top; margins: UIThemes.units.spacingHuge }
        visible: page.userStore !== null && !page.userStore.isLoadingMessagesTicket
        verticalLayoutDirection: ListView.BottomToTop
        clip: true
        spacing: UIThemes.units.spacingMedium
        boundsBehavior: Flickable.StopAtBounds
        model: page.userStore ? page.userStore.messageTicketList : null
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Messages")

        NumberAnimation {
            id: scrollToNewest
            target: messages
            property: "contentY"
            to: messages.originY + messages.contentHeight - messages.height
            duration: 200
            easing.type: Easing.InQuad
        }

        // qmllint disable unqualified
        delegate: Item {
            id: entry
            required property string text
            required property string created
            required property var userId
            readonly property bool fromSupport: Number(userId) === 0
            readonly property string time: page.userStore ? page.userStore.chatTime(created) : ""
            width: messages.width - UIThemes.units.spacingSmall
            height: bubble.height + (time ? stamp.height + stamp.anchors.topMargin : 0)
            Accessible.role: Accessible.StaticText
            Accessible.name: (fromSupport ? qsTr("Support") : qsTr("You")) + ": " + text + (time ? ", " + time : "")

            Rectangle {
                id: bubble
                anchors.left: entry.fromSupport ? parent.left : undefined
                anchors.right: entry.fromSupport ? undefined : parent.right
                width: Math.min(body.implicitWidth + 2 * body.x, page.bubbleMaxWidth, entry.width)
                height: body.height + 2 * body.y
                radius: UIThemes.units.radiusMedium
                color: entry.fromSupport ? "#141624" : "#303348"
                // The corner next to the sender is square.
                Rectangle {
                    width: parent.radius
                    height: parent.radius
                    color: parent.color
                    anchors.bottom: parent.bottom
                    anchors.left: entry.fromSupport ? parent.left : undefined
                    anchors.right: entry.fromSupport ? undefined : parent.right
                }
                AppText {
                    id: body
                    // The message reads its text and time out as one.
                    Accessible.ignored: true
                    x: UIThemes.units.spacingLarge
                    y: UIThemes.units.spacingMedium
                    width: Math.min(implicitWidth, page.bubbleMaxWidth - 2 * x)
                    textStyle: UIThemes.CaptionMedium
                    text: entry.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: entry.fromSupport ? "#7C7F90" : "#A0A6C4"
                }
            }
            AppText {
                id: stamp
                Accessible.ignored: true
                anchors.top: bubble.bottom
                anchors.topMargin: UIThemes.units.spacingTiny
                anchors.left: entry.fromSupport ? parent.left : undefined
                anchors.right: entry.fromSupport ? undefined : parent.right
                visible: entry.time.length > 0
                textStyle: UIThemes.Tiny
                text: entry.time
                color: UIThemes.colors.greyColor
            }
        }
        // qmllint enable unqualified
    }

    Item {
        id: inputBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: UIThemes.units.spacingHuge }
        // As high as the one-line input it holds.
        height: input.boxHeight

        AppText {
            objectName: "ticketClosed"
            anchors.centerIn: parent
            visible: page.closed
            textStyle: UIThemes.BodyMedium
            text: qsTr("Ticket was closed")
            color: UIThemes.colors.greyColor
        }
        CustomTextField {
            id: input
            keyName: "chatMessage"
            anchors { left: parent.left; right: send.left; rightMargin: UIThemes.units.spacingMedium; verticalCenter: parent.verticalCenter }
            visible: !page.closed
            hint: qsTr("Message...")
            // Both ways: typing goes to the store, the store's own changes (a sent message) come back.
            readonly property string storeText: page.userStore ? page.userStore.ticketMessageText : ""
            text: storeText
            onStoreTextChanged: if (text !== storeText) text = storeText
            onTextChanged: if (page.userStore && text !== storeText) page.userStore.editTicketMessage(text)
            onSubmitted: if (page.userStore.canSendMessage) page.userStore.sendMessage()
        }
        CustomInkWell {
            id: send
            objectName: "sendMessage"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: UIThemes.units.controlHeight
            height: UIThemes.units.controlHeight
            visible: !page.closed
            enabled: page.userStore !== null && page.userStore.canSendMessage
            accessibleName: qsTr("Send")
            // Qt 6.4 tells no disabled state for an item: the description says an empty message cannot be sent.
            Accessible.description: send.enabled ? "" : qsTr("Unavailable")
            onTapped: if (enabled) page.userStore.sendMessage()

            Rectangle {
                anchors.fill: parent
                radius: UIThemes.units.radiusCompact
                color: UIThemes.colors.buttonPrimaryBackgroundIcon
                opacity: send.enabled || page.userStore.isSendingMessage ? 1 : 0.5
                border.width: send.visualFocus ? UIThemes.units.borderWidth : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            SvgIcon {
                anchors.centerIn: parent
                width: UIThemes.units.iconMedium
                height: UIThemes.units.iconMedium
                visible: !page.userStore || !page.userStore.isSendingMessage
                source: "assets/icons/send.svg"
                color: UIThemes.colors.colorWhite
            }
            LoadingIndicator {
                anchors.centerIn: parent
                size: UIThemes.units.iconMedium
                visible: page.userStore !== null && page.userStore.isSendingMessage
            }
        }
    }
}
