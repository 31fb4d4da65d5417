import QtQuick
import Vexil.App

// The account: its name, the way to a new password, and the start of its deletion (the main area confirms it).
RoutePage {
    id: page
    objectName: "accountView"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property var currentUser: userStore ? userStore.currentUser : ({})

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingHuge }
        spacing: UIThemes.units.spacingSmall

        AppText {
            width: parent.width
            text: qsTr("Your username")
            color: UIThemes.colors.hintTextColor
        }
        AppText {
            objectName: "username"
            width: parent.width
            textStyle: UIThemes.HeadlineSmall
            text: page.currentUser.username || ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { width: 1; height: UIThemes.units.spacingLarge }
        CustomButtonPrimary {
            objectName: "changePassword"
            width: parent.width
            label: qsTr("Change password")
            type: ButtonType.blue
            onClicked: if (page.userStore) page.userStore.openRecoveryView()
        }
    }

    CustomButtonPrimary {
        objectName: "deleteAccount"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: UIThemes.units.spacingHuge }
        label: qsTr("Delete account")
        type: page.userStore && page.userStore.isDeletingAccount ? ButtonType.loading : ButtonType.secondary
        onClicked: MainStore.setIsShowDeleteAccountDialog()
    }
}
