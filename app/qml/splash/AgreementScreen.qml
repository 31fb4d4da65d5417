import QtQuick
import QtQuick.Controls
import Vexil.App

// The user agreement as the backend publishes it, under the heading of the document that was asked for.
RoutePage {
    id: page
    objectName: "agreementScreen"
    readonly property bool isPrivacy: extra && extra.is_privacy === true

    CatalogStore {
        id: catalog
    }
    // Read again on every visit, so the text is in the interface language of now; what is there stays
    // on screen meanwhile.
    Component.onCompleted: catalog.fetchAgreementText()

    MainScaffold {
        anchors.fill: parent

        LogoWithNameWidget {
            id: logo
            anchors.horizontalCenter: parent.horizontalCenter
            y: 32
        }

        LoadingIndicator {
            objectName: "agreementLoading"
            anchors.centerIn: parent
            visible: catalog.isLoadingAgreementData && catalog.agreementData.length === 0
        }

        Flickable {
            id: scroller
            anchors.top: logo.bottom
            anchors.topMargin: 24
            anchors.bottom: back.top
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 48, 760)
            visible: !catalog.isLoadingAgreementData || catalog.agreementData.length > 0
            contentWidth: width
            contentHeight: body.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}

            Column {
                id: body
                width: scroller.width - 16
                spacing: 20

                Text {
                    width: parent.width
                    text: page.isPrivacy ? qsTr("Privacy Policy") : qsTr("Terms of Use")
                    color: UIThemes.colors.colorWhite
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font { family: UIThemes.fontFamily; pixelSize: 24; weight: Font.Bold }
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "agreementText"
                    width: parent.width
                    // Rich text ignores linkColor; a style sheet of our own sets the links' colour.
                    text: "<style>a { color: " + UIThemes.colors.activeSwitchColor + "; }</style>" + catalog.agreementData
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    color: UIThemes.colors.greyLightColor
                    font { family: UIThemes.fontFamily; pixelSize: 14 }
                    onLinkActivated: (link) => UrlLauncher.openUrl(link)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: catalog.agreementData.replace(/<[^>]*>/g, " ").replace(/&nbsp;/g, " ")
                                         .replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
                                         .replace(/&amp;/g, "&").replace(/\s+/g, " ").trim()
                    HoverHandler {
                        cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
                    }
                }
            }
        }

        // Below the text rather than after it, so a long agreement never hides the way back.
        CustomButtonPrimary {
            id: back
            objectName: "back"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 48, 400)
            label: qsTr("Back")
            type: ButtonType.blue
            onPressed: NavigationService.pop()
        }
    }
}
