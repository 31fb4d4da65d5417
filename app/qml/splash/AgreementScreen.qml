import QtQuick
import QtQuick.Controls
import Vexil.App

// The user agreement as the backend publishes it, under the heading of the document that was asked for.
RoutePage {
    id: page
    objectName: "agreementScreen"
    readonly property bool isPrivacy: extra && extra.is_privacy === true
    readonly property int textMaxWidth: 760
    readonly property int buttonWidth: 400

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
            y: UIThemes.units.spacingXHuge
        }

        LoadingIndicator {
            objectName: "agreementLoading"
            anchors.centerIn: parent
            visible: catalog.isLoadingAgreementData && catalog.agreementData.length === 0
        }

        Flickable {
            id: scroller
            anchors.top: logo.bottom
            anchors.topMargin: UIThemes.units.spacingHuge
            anchors.bottom: back.top
            anchors.bottomMargin: UIThemes.units.spacingLarge
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.textMaxWidth)
            visible: !catalog.isLoadingAgreementData || catalog.agreementData.length > 0
            contentWidth: width
            contentHeight: body.height + UIThemes.units.spacingLarge
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}

            Column {
                id: body
                width: scroller.width - UIThemes.units.spacingLarge
                spacing: UIThemes.units.spacingXLarge

                AppText {
                    width: parent.width
                    textStyle: UIThemes.TitleLarge
                    text: page.isPrivacy ? qsTr("Privacy Policy") : qsTr("Terms of Use")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.Heading
                }
                AppText {
                    objectName: "agreementText"
                    width: parent.width
                    textStyle: UIThemes.Body
                    // Rich text ignores linkColor; a style sheet of our own sets the links' colour.
                    text: "<style>a { color: " + UIThemes.colors.activeSwitchColor + "; }</style>" + catalog.agreementData
                    textFormat: Text.RichText
                    wrapMode: Text.WordWrap
                    color: UIThemes.colors.greyLightColor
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
            anchors.bottomMargin: UIThemes.units.spacingHuge
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.buttonWidth)
            label: qsTr("Back")
            type: ButtonType.blue
            onClicked: NavigationService.pop()
        }
    }
}
