import QtQuick
import Vexil.App

// The account: its name, the way to a new password, and the start of its deletion (the main area confirms it).
RoutePage {
    id: page
    objectName: "accountView"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property var currentUser: userStore ? userStore.currentUser : ({})

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
        spacing: 8

        Text {
            width: parent.width
            text: qsTr("Your username")
            color: UIThemes.colors.hintTextColor
            font { family: UIThemes.fontFamily; pixelSize: 14 }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "username"
            width: parent.width
            text: page.currentUser.username || ""
            color: UIThemes.colors.colorWhite
            font { family: UIThemes.fontFamily; pixelSize: 26; weight: Font.Bold }
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Item { width: 1; height: 16 }
        CustomButtonPrimary {
            objectName: "changePassword"
            width: parent.width
            label: qsTr("Change password")
            type: ButtonType.blue
            onPressed: if (page.userStore) page.userStore.openRecoveryView()
        }
    }

    CustomButtonPrimary {
        objectName: "deleteAccount"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 }
        label: qsTr("Delete account")
        type: page.userStore && page.userStore.isDeletingAccount ? ButtonType.loading : ButtonType.secondary
        onPressed: MainStore.setIsShowDeleteAccountDialog()
    }
}
