import QtQuick
import Vexil.App

// What was sent: a confirmation link (with the button that checks it) or a password recovery link.
RoutePage {
    id: page
    objectName: "mailConfirmationPage"
    readonly property AuthStore store: provided ? provided.authStore : null
    readonly property bool isPasswordRecovery: extra === true
    readonly property int columnMaxWidth: 420
    // The round badge behind the envelope.
    readonly property int badgeSize: 72
    readonly property int cardRadius: 20

    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.columnMaxWidth)
        spacing: UIThemes.units.spacingXLarge

        Rectangle {
            width: parent.width
            height: card.height + 2 * UIThemes.units.spacingHuge
            radius: page.cardRadius
            color: UIThemes.colors.colorWhite

            Column {
                id: card
                anchors.centerIn: parent
                width: parent.width - 2 * UIThemes.units.spacingHuge
                spacing: UIThemes.units.spacingXLarge

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.badgeSize
                    height: page.badgeSize
                    radius: width / 2
                    color: UIThemes.colors.greenLightColor
                    SvgIcon {
                        anchors.centerIn: parent
                        width: UIThemes.units.iconHuge
                        height: UIThemes.units.iconHuge
                        source: "assets/icons/mail.svg"
                        color: UIThemes.colors.colorWhite
                    }
                }
                AppText {
                    width: parent.width
                    textStyle: UIThemes.SubtitleMedium
                    text: page.isPasswordRecovery ? qsTr("Password recovery link sent")
                                                  : qsTr("A confirmation link has been sent to your email. Check Spam if not received")
                    color: UIThemes.colors.textBlack
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                CustomButtonPrimary {
                    objectName: "checkConfirmation"
                    visible: !page.isPasswordRecovery
                    width: parent.width
                    label: qsTr("Check confirmation")
                    type: !page.store || page.store.statusButtonLoading ? ButtonType.loading : ButtonType.blue
                    onClicked: if (page.store) page.store.checkIsApproved()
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
