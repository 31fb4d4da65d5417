import QtQuick
import Vexil.App

// The wait while the payment page is open in the browser. Leaving this page (the back arrow) makes the billing
// store read the invoice's state.
RoutePage {
    id: page
    objectName: "paymentUrlView"
    readonly property var details: extra && extra.paymentDetails ? extra.paymentDetails : ({})
    readonly property bool hasPage: (details.action || "").length > 0
    readonly property int columnMaxWidth: 460

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Payment")

    MainScaffold {
        anchors.fill: parent

        IconButtonWidget {
            objectName: "back"
            x: UIThemes.units.spacingHuge
            y: UIThemes.units.spacingHuge
            onTapped: NavigationService.pop()
        }

        Column {
            objectName: "paymentWaiting"
            anchors.centerIn: parent
            width: Math.min(page.columnMaxWidth, parent.width - 2 * UIThemes.units.spacingHuge)
            spacing: UIThemes.units.spacingXLarge
            visible: page.hasPage

            LoadingLogo {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            AppText {
                width: parent.width
                textStyle: UIThemes.SubtitleMedium
                text: qsTr("The payment page is open in your browser. Complete the payment there, then come back and press the back arrow.")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            CustomButtonPrimary {
                objectName: "reopenPayment"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(UIThemes.units.buttonMaxWidth, parent.width)
                label: qsTr("Open the payment page again")
                type: ButtonType.secondary
                onClicked: {
                    if (!UrlLauncher.openUrl(page.details.paymentUrl || ""))
                        NavigationService.showSnackBar(qsTr("An error occurred while refill. Please try again later."),
                                                       SnackBarType.error)
                }
            }
        }

        EmptyStateWidget {
            objectName: "paymentError"
            anchors.centerIn: parent
            visible: !page.hasPage
            text: qsTr("An error occurred while refill. Please try again later.")
        }
    }
}
