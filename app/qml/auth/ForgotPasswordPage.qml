import QtQuick
import Vexil.App

// Password reset: the e-mail, and the button that waits out its countdown before sending again.
RoutePage {
    id: page
    objectName: "forgotPasswordPage"
    readonly property AuthStore store: provided ? provided.authStore : null
    readonly property bool ready: store !== null && (store.isButtonForgetShowed || store.isTimerFinished)

    AuthPageFrame {
        anchors.fill: parent
        heading: qsTr("Password reset")
        store: page.store

        StoreInputField {
            objectName: "forgotEmail"
            hint: qsTr("Enter your email...")
            storeText: page.store ? page.store.emailText : ""
            errorText: page.store ? page.store.errorMessageEmail : ""
            onChangedByUser: (text) => page.store.editEmail(text)
            onSubmitted: reset.clicked()
        }
        CustomButtonPrimary {
            id: reset
            objectName: "resetButton"
            width: parent.width
            label: !page.store || page.store.isButtonForgetShowed ? qsTr("Reset password")
                   : page.store.isTimerFinished ? qsTr("Send again")
                   : qsTr("Send again") + " " + qsTr("in") + " " + page.store.secondsRemaining + " " + qsTr("sec")
            type: page.store && page.store.methodIsLoading ? ButtonType.loading
                  : page.ready ? ButtonType.blue : ButtonType.disable
            onClicked: if (page.ready && !page.store.methodIsLoading) page.store.forgotPassword()
        }
        Item {
            width: parent.width
            height: UIThemes.units.spacingXHuge
            InlineLink {
                objectName: "signUp"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("Sign up")
                color: UIThemes.colors.activeSwitchColor
                onTapped: if (!page.store.methodIsLoading) { page.forceActiveFocus(); page.store.openRegistrationScreen() }
            }
            InlineLink {
                objectName: "signInLink"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("Sign in")
                color: UIThemes.colors.activeSwitchColor
                onTapped: {
                    page.forceActiveFocus()
                    page.store.clearTimer()
                    page.store.openAuthScreen()
                }
            }
        }
    }

    BlurBackdroundDialogWidget {
        objectName: "resetSentDialog"
        visible: page.store !== null && page.store.isConfirmDialogShowing
        title: qsTr("Check your email!")
        text: qsTr("A password recovery link has been sent to the email address you specified.")
        yesLabel: qsTr("Ok")
        showNo: false
        onYes: page.store.setConfirmDialogShowing(false)
    }
}
