import QtQuick
import Vexil.App

// Shown when this version may no longer be used; there is no way back from it.
RoutePage {
    id: page
    objectName: "forceUpdatePage"

    MainBackground {
        anchors.fill: parent
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 440)
        spacing: 16

        Text {
            width: parent.width
            text: qsTr("Update required")
            color: UIThemes.colors.colorWhite
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font { family: UIThemes.fontFamily; pixelSize: 24; weight: Font.Bold }
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: qsTr("Your version of the app is no longer supported. Please update to continue using the VPN.")
            color: UIThemes.colors.greyLightColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font { family: UIThemes.fontFamily; pixelSize: 16 }
        }
    }
    CustomButtonPrimary {
        objectName: "update"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width - 48, 440)
        label: qsTr("Update")
        type: ButtonType.blue
        onPressed: SplashStore.launchStore()
    }
}
