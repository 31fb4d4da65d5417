import QtQuick
import Vexil.App

// What was sent: a confirmation link (with the button that checks it) or a password recovery link.
RoutePage {
    id: page
    objectName: "mailConfirmationPage"
    readonly property AuthStore store: provided ? provided.authStore : null
    readonly property bool isPasswordRecovery: extra === true

    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 420)
        spacing: 20

        Rectangle {
            width: parent.width
            height: card.height + 48
            radius: 20
            color: UIThemes.colors.colorWhite

            Column {
                id: card
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 20

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72
                    height: 72
                    radius: 36
                    color: "#67D188"
                    SvgIcon {
                        anchors.centerIn: parent
                        width: 36
                        height: 36
                        source: "assets/icons/mail.svg"
                        color: UIThemes.colors.colorWhite
                    }
                }
                Text {
                    width: parent.width
                    text: page.isPasswordRecovery ? qsTr("Password recovery link sent")
                                                  : qsTr("A confirmation link has been sent to your email. Check Spam if not received")
                    color: "#101010"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.Medium }
                }
                CustomButtonPrimary {
                    objectName: "checkConfirmation"
                    visible: !page.isPasswordRecovery
                    width: parent.width
                    label: qsTr("Check confirmation")
                    type: !page.store || page.store.statusButtonLoading ? ButtonType.loading : ButtonType.blue
                    onPressed: if (page.store) page.store.checkIsApproved()
                }
            }
        }
        InlineLink {
            objectName: "signInLink"
            visible: page.isPasswordRecovery
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTr("Sign in")
            onTapped: {
                page.forceActiveFocus()
                page.store.openAuthScreen()
            }
        }
    }
}
