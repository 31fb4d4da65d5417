import QtQuick
import Vexil.App

// The contacts page: three rows of cards. The logo opens the about page; the others reach the product
// outside the program (web site, Telegram channel, mail); the live chat has nothing to open.
RoutePage {
    id: page
    objectName: "contactsScreen"

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Contacts")

    Grid {
        id: cards
        readonly property int largestSide: 160
        readonly property real side: Math.min(largestSide,
                                              (page.width - 2 * UIThemes.units.spacingLarge - columnSpacing) / 2)
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(UIThemes.units.spacingLarge, (page.height - height) / 2)
        columns: 2
        columnSpacing: UIThemes.units.spacingLarge
        rowSpacing: UIThemes.units.spacingLarge

        ContactCardWidget {
            objectName: "aboutCard"
            width: cards.side
            image: "assets/desktop_images/logo_element.png"
            accessibleName: qsTr("About us")
            onTapped: MainStore.setSettingsNavigationMenu(Menu.About)
        }
        ContactCardWidget {
            objectName: "siteCard"
            width: cards.side
            image: "assets/desktop_icons/contacts_browser.svg"
            accessibleName: qsTr("Website")
            Accessible.description: UrlLauncher.siteUrl()
            onTapped: UrlLauncher.openUrl(UrlLauncher.siteUrl())
        }
        ContactCardWidget {
            objectName: "channelCard"
            width: cards.side
            image: "assets/desktop_icons/contacts_tlg.svg"
            accessibleName: qsTr("Telegram channel")
            Accessible.description: UrlLauncher.channelUrl()
            onTapped: UrlLauncher.openUrl(UrlLauncher.channelUrl())
        }
        ContactCardWidget {
            objectName: "chatCard"
            width: cards.side
            image: "assets/desktop_icons/contacts_jivo.svg"
            interactive: false
            accessibleName: qsTr("Live chat")
        }
        ContactCardWidget {
            objectName: "mailCard"
            width: cards.side
            image: "assets/desktop_icons/contacts_mail.svg"
            accessibleName: qsTr("Email")
            Accessible.description: UrlLauncher.supportMail()
            onTapped: UrlLauncher.openMail(UrlLauncher.supportMail())
        }
    }
}
