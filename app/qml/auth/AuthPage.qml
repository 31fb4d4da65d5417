import QtQuick
import Vexil.App

// Sign-in with e-mail and password.
RoutePage {
    id: page
    objectName: "authPage"
    readonly property AuthStore store: provided ? provided.authStore : null

    AuthPageFrame {
        anchors.fill: parent
        heading: qsTr("Authorization")
        store: page.store

        StoreInputField {
            objectName: "authEmail"
            hint: qsTr("Enter your email...")
            storeText: page.store ? page.store.emailText : ""
            errorText: page.store ? page.store.errorMessageEmail : ""
            onChangedByUser: (text) => page.store.editEmail(text)
            onSubmitted: password.forceActiveFocus()
        }
        StoreInputField {
            id: password
            objectName: "authPassword"
            hint: qsTr("Enter your password...")
            obscure: true
            toggle: true
            storeText: page.store ? page.store.passwordText : ""
            errorText: page.store ? page.store.errorMessagePassword : ""
            onChangedByUser: (text) => page.store.editPassword(text)
            onSubmitted: signIn.clicked()
        }
        CustomButtonPrimary {
            id: signIn
            objectName: "signIn"
            width: parent.width
            label: qsTr("Sign in")
            type: page.store && page.store.methodIsLoading ? ButtonType.loading : ButtonType.blue
            onClicked: if (page.store && !page.store.methodIsLoading) page.store.validateLoginRequest()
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
                objectName: "resetPassword"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                label: qsTr("Reset password")
                color: UIThemes.colors.activeSwitchColor
                onTapped: if (!page.store.methodIsLoading) { page.forceActiveFocus(); page.store.openForgotPasswordScreen() }
            }
        }
    }
}
