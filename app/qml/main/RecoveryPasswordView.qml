import QtQuick
import Vexil.App

// A new password: the current one and the new one twice. The store checks and sends them.
RoutePage {
    id: page
    objectName: "recoveryPasswordView"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property bool filled: userStore !== null && userStore.oldPasswordText.length > 0
                                   && userStore.newPasswordText.length > 0
                                   && userStore.confirmNewPasswordText.length > 0

    // A click beside the fields takes the keyboard focus away from them.
    TapHandler { onTapped: page.forceActiveFocus() }

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingHuge }
        spacing: UIThemes.units.spacingLarge

        Row {
            spacing: UIThemes.units.spacingMedium
            IconButtonWidget {
                objectName: "back"
                anchors.verticalCenter: parent.verticalCenter
                onTapped: NavigationService.pop()
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: UIThemes.Title
                text: qsTr("Account")
                Accessible.role: Accessible.Heading
            }
        }
        StoreInputField {
            objectName: "oldPassword"
            hint: qsTr("Current password")
            obscure: true
            toggle: true
            storeText: page.userStore ? page.userStore.oldPasswordText : ""
            onChangedByUser: (text) => page.userStore.editOldPassword(text)
            onSubmitted: newPassword.forceActiveFocus()
        }
        StoreInputField {
            id: newPassword
            objectName: "newPassword"
            hint: qsTr("New password")
            obscure: true
            toggle: true
            storeText: page.userStore ? page.userStore.newPasswordText : ""
            errorText: page.userStore ? page.userStore.errorMessageNewPassword : ""
            onChangedByUser: (text) => page.userStore.editNewPassword(text)
            onSubmitted: confirmPassword.forceActiveFocus()
        }
        StoreInputField {
            id: confirmPassword
            objectName: "confirmNewPassword"
            hint: qsTr("Confirm new password")
            obscure: true
            toggle: true
            storeText: page.userStore ? page.userStore.confirmNewPasswordText : ""
            errorText: page.userStore ? page.userStore.errorMessageConfirmNewPassword : ""
            onChangedByUser: (text) => page.userStore.editConfirmNewPassword(text)
            onSubmitted: apply.clicked()
        }
        CustomButtonPrimary {
            id: apply
            objectName: "apply"
            width: parent.width
            label: qsTr("Apply")
            type: page.userStore && page.userStore.isChangingPassword ? ButtonType.loading
                  : page.filled ? ButtonType.blue : ButtonType.disable
            onClicked: if (page.filled && interactive) page.userStore.recoveryPassword()
        }
    }
}
