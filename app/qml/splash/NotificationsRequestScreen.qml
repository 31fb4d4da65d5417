import QtQuick
import Vexil.App

// The last first-run page: asks to allow notifications, then goes back to the splash.
RoutePage {
    id: page
    objectName: "notificationsRequestScreen"
    readonly property int columnMaxWidth: 520
    // The bell, and how far it may rise above the window on a short one.
    readonly property int emblemSize: 140
    readonly property int emblemRiseLimit: 120

    MainScaffold {
        anchors.fill: parent

        CircleWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(-page.emblemRiseLimit, (page.height - bottomBlock.height) / 2 - height / 2 - UIThemes.units.spacingGiant)
            SvgIcon {
                width: page.emblemSize
                height: page.emblemSize
                source: "assets/icons/notification.svg"
                color: UIThemes.colors.colorWhite
                Accessible.ignored: true
            }
        }

        Column {
            id: bottomBlock
            anchors.bottom: parent.bottom
            anchors.bottomMargin: UIThemes.units.spacingGiant
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.columnMaxWidth)
            spacing: UIThemes.units.spacingXLarge

            AppText {
                width: parent.width
                textStyle: UIThemes.Headline
                text: qsTr("Enable notifications")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
            }
            AppText {
                width: parent.width
                textStyle: UIThemes.BodyLarge
                text: qsTr("Enable notifications so you don’t miss important events.")
                color: UIThemes.colors.greyLightColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            CustomButtonPrimary {
                objectName: "continue"
                width: parent.width
                label: qsTr("Continue")
                type: ButtonType.blue
                onClicked: SplashStore.requestPermissions()
            }
        }
    }
}
