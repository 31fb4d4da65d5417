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

    // A message sent: the newest message comes into view. The list is drawn from the bottom up, so that is its
    // start.
    function showNewest() { scrollToNewest.restart() }
    Component.onCompleted: if (userStore) userStore.scrollChatToNewest.connect(showNewest)
    Component.onDestruction: if (userStore) userStore.scrollChatToNewest.disconnect(showNewest)

    Row {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 12
        IconButtonWidget {
            objectName: "back"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: NavigationService.pop()
        }
        Text {
            objectName: "chatTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 48
            text: page.ticket.name || ""
            textFormat: Text.PlainText
            color: UIThemes.colors.colorWhite
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font { family: UIThemes.fontFamily; pixelSize: 20; weight: Font.Bold }
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    // Five bubbles, left and right by turns, while the chat loads.
    Column {
        objectName: "chatLoading"
        anchors { left: parent.left; right: parent.right; bottom: inputBar.top; margins: 24 }
        spacing: 12
        visible: page.userStore !== null && page.userStore.isLoadingMessagesTicket
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Loading")
        Repeater {
            model: 5
            Item {
                required property int index
                width: parent.width
                height: 48
                ShimmerWidget {
                    width: Math.min(parent.width * 0.6, 320)
                    barHeight: 48
                    anchors.right: parent.index % 2 === 0 ? undefined : parent.right
                }
            }
        }
    }

    ListView {
        id: messages
        objectName: "messages"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: inputBar.top; margins: 24 }
        visible: page.userStore !== null && !page.userStore.isLoadingMessagesTicket
        verticalLayoutDirection: ListView.BottomToTop
        clip: true
        spacing: 12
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
            width: messages.width - 8
            height: bubble.height + (time ? stamp.height + 4 : 0)
            Accessible.role: Accessible.StaticText
            Accessible.name: (fromSupport ? qsTr("Support") : qsTr("You")) + ": " + text + (time ? ", " + time : "")

            Rectangle {
                id: bubble
                anchors.left: entry.fromSupport ? parent.left : undefined
                anchors.right: entry.fromSupport ? undefined : parent.right
                width: Math.min(body.implicitWidth + 32, 320, entry.width)
                height: body.height + 24
                radius: 12
                color: entry.fromSupport ? "#141624" : "#303348"
                // The corner next to the sender is square.
                Rectangle {
                    width: 12
                    height: 12
                    color: parent.color
                    anchors.bottom: parent.bottom
                    anchors.left: entry.fromSupport ? parent.left : undefined
                    anchors.right: entry.fromSupport ? undefined : parent.right
                }
                Text {
                    id: body
                    x: 16
                    y: 12
                    width: Math.min(implicitWidth, 320 - 32)
                    text: entry.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: entry.fromSupport ? "#7C7F90" : "#A0A6C4"
                    font { family: UIThemes.fontFamily; pixelSize: 13; weight: Font.Medium }
                }
            }
            Text {
                id: stamp
                anchors.top: bubble.bottom
                anchors.topMargin: 4
                anchors.left: entry.fromSupport ? parent.left : undefined
                anchors.right: entry.fromSupport ? undefined : parent.right
                visible: entry.time.length > 0
                text: entry.time
                color: UIThemes.colors.greyColor
                font { family: UIThemes.fontFamily; pixelSize: 11 }
            }
        }
        // qmllint enable unqualified
    }

    Item {
        id: inputBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        height: 57

        Text {
            objectName: "ticketClosed"
            anchors.centerIn: parent
            visible: page.closed
            text: qsTr("Ticket was closed")
            color: UIThemes.colors.greyColor
            font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.Medium }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CustomTextField {
            id: input
            keyName: "chatMessage"
            anchors { left: parent.left; right: send.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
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
            width: 44
            height: 44
            visible: !page.closed
            enabled: page.userStore !== null && page.userStore.canSendMessage
            accessibleName: qsTr("Send")
            activeFocusOnTab: true
            onTapped: if (enabled) page.userStore.sendMessage()

            Rectangle {
                anchors.fill: parent
                radius: 10
                color: UIThemes.colors.buttonPrimaryBackgroundIcon
                opacity: send.enabled || page.userStore.isSendingMessage ? 1 : 0.5
                border.width: send.activeFocus ? 1 : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            SvgIcon {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: !page.userStore || !page.userStore.isSendingMessage
                source: "assets/icons/send.svg"
                color: UIThemes.colors.colorWhite
            }
            LoadingIndicator {
                anchors.centerIn: parent
                size: 20
                visible: page.userStore !== null && page.userStore.isSendingMessage
            }
        }
    }
}
