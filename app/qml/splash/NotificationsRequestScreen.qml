import QtQuick
import Vexil.App

// The last first-run page: asks to allow notifications, then goes back to the splash.
RoutePage {
    id: page
    objectName: "notificationsRequestScreen"

    MainScaffold {
        anchors.fill: parent

        CircleWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(-120, (page.height - bottomBlock.height) / 2 - height / 2 - 40)
            SvgIcon {
                width: 140
                height: 140
                source: "assets/icons/notification.svg"
                color: UIThemes.colors.colorWhite
                Accessible.ignored: true
            }
        }

        Column {
            id: bottomBlock
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 48, 520)
            spacing: 20

            Text {
                width: parent.width
                text: qsTr("Enable notifications")
                color: UIThemes.colors.colorWhite
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font { family: UIThemes.fontFamily; pixelSize: 28; weight: Font.Bold }
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: qsTr("Enable notifications so you don’t miss important events.")
                color: UIThemes.colors.greyLightColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font { family: UIThemes.fontFamily; pixelSize: 16 }
            }
            CustomButtonPrimary {
                objectName: "continue"
                width: parent.width
                label: qsTr("Continue")
                type: ButtonType.blue
                onPressed: SplashStore.requestPermissions()
            }
        }
    }
}
