import QtQuick
import Vexil.App

// The foot of the sign-in pages: a question and the link to the support chat.
Row {
    id: bar
    signal chatRequested()
    spacing: 6

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Have questions?")
        color: UIThemes.colors.hintTextColor
        font { family: UIThemes.fontFamily; pixelSize: 14 }
    }
    CustomInkWell {
        id: link
        objectName: "chatLink"
        anchors.verticalCenter: parent.verticalCenter
        width: linkText.implicitWidth
        height: linkText.implicitHeight + 8
        ripple: false
        accessibleName: linkText.text
        accessibleRole: Accessible.Link
        onTapped: bar.chatRequested()

        Text {
            id: linkText
            anchors.centerIn: parent
            text: qsTr("24/7 online chat")
            color: UIThemes.colors.activeSwitchColor
            font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold; underline: link.containsMouse || link.visualFocus }
        }
    }
}
