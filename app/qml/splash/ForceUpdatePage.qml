import QtQuick
import Vexil.App

// Shown when this version may no longer be used; there is no way back from it.
RoutePage {
    id: page
    objectName: "forceUpdatePage"
    readonly property int columnMaxWidth: 440

    MainBackground {
        anchors.fill: parent
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.columnMaxWidth)
        spacing: UIThemes.units.spacingLarge

        AppText {
            width: parent.width
            textStyle: UIThemes.TitleLarge
            text: qsTr("Update required")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
        }
        AppText {
            width: parent.width
            textStyle: UIThemes.BodyLarge
            text: qsTr("Your version of the app is no longer supported. Please update to continue using the VPN.")
            color: UIThemes.colors.greyLightColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
    CustomButtonPrimary {
        objectName: "update"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: UIThemes.units.spacingGiant
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.columnMaxWidth)
        label: qsTr("Update")
        type: ButtonType.blue
        onClicked: SplashStore.launchStore()
    }
}
