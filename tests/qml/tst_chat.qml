import QtQuick
import QtTest
import Vexil.App

// A chat's input row without a ticket to send to.
Item {
    id: root
    width: 600
    height: 800

    readonly property UserStore store: UserStore {}
    Component {
        id: chatComponent
        ChatScreen { anchors.fill: parent }
    }

    TestCase {
        name: "ChatInput"
        when: windowShown

        // Qt 6.4 tells no disabled state for a Qt Quick item: a send button that cannot send says so in its
        // description, or a reader (and the keyboard walk) takes it for one Tab skips.
        function test_aSendThatCannotSendSaysItIsUnavailable() {
            const chat = createTemporaryObject(chatComponent, root, { provided: { userStore: root.store } })
            const send = findChild(chat, "sendMessage")
            verify(send !== null && send.visible, "the send button")
            verify(!root.store.canSendMessage && !send.enabled)
            compare(send.Accessible.description, "Unavailable")
        }
    }
}
