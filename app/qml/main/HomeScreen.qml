import QtQuick
import Vexil.App

// The home page of the signed-in area: where the connection leaves to the internet now.
RoutePage {
    id: page
    objectName: "homeScreen"
    readonly property UserStore userStore: provided ? provided.userStore : null

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 12

        LoadingIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.userStore !== null && page.userStore.isLoadingInitUser
        }
        Text {
            objectName: "exitLine"
            width: parent.width
            visible: page.userStore !== null && !page.userStore.isLoadingInitUser
            text: page.userStore ? qsTr("Your IP: %1").arg(page.userStore.currentIp || "—") : ""
            textFormat: Text.PlainText // the address comes from the backend
            color: UIThemes.colors.colorWhite
            horizontalAlignment: Text.AlignHCenter
            font { family: UIThemes.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        CountryFlag {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 36
            visible: page.userStore !== null && !page.userStore.isLoadingInitUser
            countryCode: page.userStore ? page.userStore.currentCountry.toLowerCase() : ""
        }
    }
}
