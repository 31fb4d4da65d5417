import QtQuick
import Vexil.App

// The foot of the sign-in pages: a question and the link to the support chat.
Row {
    id: bar
    signal chatRequested()
    spacing: UIThemes.units.spacingXSmall

    AppText {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Have questions?")
        color: UIThemes.colors.hintTextColor
    }
    CustomInkWell {
        id: link
        objectName: "chatLink"
        anchors.verticalCenter: parent.verticalCenter
        width: linkText.implicitWidth
        height: linkText.implicitHeight + UIThemes.units.spacingSmall
        ripple: false
        accessibleName: linkText.text
        accessibleRole: Accessible.Link
        onTapped: bar.chatRequested()

        AppText {
            id: linkText
            anchors.centerIn: parent
            textStyle: UIThemes.BodyStrong
            text: qsTr("24/7 online chat")
            color: UIThemes.colors.activeSwitchColor
            font.underline: link.containsMouse || link.visualFocus
            // The link carries these words as its name.
            Accessible.ignored: true
        }
    }
}
