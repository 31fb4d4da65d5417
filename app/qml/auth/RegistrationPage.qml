import QtQuick
import Vexil.App

// A new account: e-mail, the password twice and an optional referral code.
RoutePage {
    id: page
    objectName: "registrationPage"
    readonly property AuthStore store: provided ? provided.authStore : null

    AuthPageFrame {
        anchors.fill: parent
        heading: qsTr("Registration")
        store: page.store

        StoreInputField {
            objectName: "registrationEmail"
            hint: qsTr("Enter your email...")
            storeText: page.store ? page.store.emailText : ""
            errorText: page.store ? page.store.errorMessageEmail : ""
            onChangedByUser: (text) => page.store.editEmail(text)
            onSubmitted: password.forceActiveFocus()
        }
        StoreInputField {
            id: password
            objectName: "registrationPassword"
            hint: qsTr("Enter your password...")
            obscure: true
            toggle: true
            storeText: page.store ? page.store.passwordText : ""
            errorText: page.store ? page.store.errorMessagePassword : ""
            onChangedByUser: (text) => page.store.editPassword(text)
            onSubmitted: repeat.forceActiveFocus()
        }
        StoreInputField {
            id: repeat
            objectName: "registrationRepeatePassword"
            hint: qsTr("Repeat the password...")
            obscure: true
            toggle: true
            storeText: page.store ? page.store.repeatePassword : ""
            errorText: page.store ? page.store.errorMessageRepeatePassword : ""
            onChangedByUser: (text) => page.store.editRepeatPassword(text)
        }
        CustomExpansionTileWidget {
            objectName: "referralCode"
            width: parent.width
            title: qsTr("Referral code")
            StoreInputField {
                objectName: "registrationRefCode"
                hint: qsTr("Code")
                storeText: page.store ? page.store.refCodeText : ""
                errorText: page.store ? page.store.errorMessageRefCode : ""
                onChangedByUser: (text) => page.store.editRefCode(text)
            }
        }
        CustomButtonPrimary {
            objectName: "signUpButton"
            width: parent.width
            label: qsTr("Sign up")
            type: page.store && page.store.methodIsLoading ? ButtonType.loading : ButtonType.blue
            onClicked: if (page.store && !page.store.methodIsLoading) page.store.validateRegistrationRequest()
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: UIThemes.units.spacingSmall
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: UIThemes.Body
                text: qsTr("Already have an account?")
                color: UIThemes.colors.hintTextColor
            }
            InlineLink {
                objectName: "signInLink"
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("Sign in")
                color: UIThemes.colors.activeSwitchColor
                onTapped: if (!page.store.methodIsLoading) { page.forceActiveFocus(); page.store.openAuthScreen() }
            }
        }
    }

    BlurBackdroundDialogWidget {
        objectName: "confirmEmailDialog"
        visible: page.store !== null && page.store.isConfirmEmailDialogShowing
        title: qsTr("Check your email!")
        text: qsTr("A confirmation link has been sent to your email. Check Spam if not received")
        yesLabel: qsTr("Check confirmation")
        showNo: false
        onYes: {
            page.store.setConfirmEmailDialogShowing(false)
            page.store.checkIsApproved()
        }
    }
}
