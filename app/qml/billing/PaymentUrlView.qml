import QtQuick
import Vexil.App

// The wait while the payment page is open in the browser. Leaving this page (the back arrow) makes the billing
// store read the invoice's state.
RoutePage {
    id: page
    objectName: "paymentUrlView"
    readonly property var details: extra && extra.paymentDetails ? extra.paymentDetails : ({})
    readonly property bool hasPage: (details.action || "").length > 0

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Payment")

    MainScaffold {
        anchors.fill: parent

        IconButtonWidget {
            objectName: "back"
            x: 24
            y: 24
            onTapped: NavigationService.pop()
        }

        Column {
            objectName: "paymentWaiting"
            anchors.centerIn: parent
            width: Math.min(460, parent.width - 48)
            spacing: 20
            visible: page.hasPage

            LoadingLogo {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Text {
                width: parent.width
                text: qsTr("The payment page is open in your browser. Complete the payment there, then come back and press the back arrow.")
                color: UIThemes.colors.colorWhite
                font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.Medium }
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            CustomButtonPrimary {
                objectName: "reopenPayment"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(320, parent.width)
                label: qsTr("Open the payment page again")
                type: ButtonType.secondary
                onPressed: {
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
