import QtQuick
import Vexil.App

// The signed-in area: the sidebar, the secondary panel (a menu column, or the server list on the home block)
// and the content panel with the current page; the confirmations of the main store are drawn over them.
// Each entry into the area gets its own user store; the main store lives for the process.
RouteShell {
    id: shell
    objectName: "mainFlow"
    readonly property bool isNotBackground: extra !== undefined && extra !== null && extra.isNotBackground === true

    readonly property UserStore userStore: UserStore {
        emailAfterRegistration: shell.extra && typeof shell.extra.emailAfterRegistration === "string"
                                ? shell.extra.emailAfterRegistration : ""
    }

    readonly property VpnStore vpnStore: VpnStore {}
    // Made at once with the area; the registry owns it, so the balance beside the menu can read it. Untyped:
    // Qt 6.4's compiled binding hands a BillingStore over as a script value that a typed property refuses.
    readonly property var billingStore: BillingFeatureModule.provideMainAreaStore()
    // Placeholders only while something loads, never for want of a selectable server.
    readonly property bool menuLoading: userStore.isLoadingInitUser || vpnStore.isLoadingInitVPN

    Component.onCompleted: MainStore.init()

    MainScaffold {
        anchors.fill: parent

        SidebarWidget {
            id: sidebar
            objectName: "sidebar"
            height: parent.height
            items: MainStore.sidebarItems
            selected: MainStore.navigationOpenBlock
            onSelect: (item) => MainStore.setNavigationBlock(item, MainStore.sidebarItems.indexOf(item))
        }

        Item {
            id: panels
            // The gap around the two panels, as drawn.
            readonly property int margin: 25
            readonly property real panelWidth: (shell.width - sidebar.width - 2 * margin - UIThemes.units.spacingLarge) / 2
            x: sidebar.width + margin
            y: margin
            width: parent.width - x - margin
            height: parent.height - 2 * margin

            Rectangle {
                id: secondary
                objectName: "secondaryPanel"
                width: panels.panelWidth
                height: parent.height
                radius: UIThemes.units.radiusRounded
                color: UIThemes.colors.darkBlue

                ServerListView {
                    objectName: "serverListView"
                    anchors.fill: parent
                    visible: MainStore.navigationOpenBlock === Menu.Home
                    vpnStore: shell.vpnStore
                    userStore: shell.userStore
                }
                SettingsMenuView {
                    objectName: "settingsMenu"
                    anchors.fill: parent
                    visible: MainStore.navigationOpenBlock === Menu.SettingsBlock
                    entries: MainStore.settingsMenuItems
                    selectedItem: MainStore.settingsOpenMenu
                    isLoading: shell.menuLoading
                    extraTextOf: (item) => MainStore.extraText(item)
                    isAvailable: (item) => MainStore.isAvailable(item)
                    onEntryTapped: (item) => MainStore.setSettingsNavigationMenu(item)
                }
                SettingsMenuView {
                    objectName: "personalMenu"
                    anchors.fill: parent
                    visible: MainStore.navigationOpenBlock === Menu.PersonalSettings
                    entries: MainStore.personalMenuItems
                    selectedItem: MainStore.personalSettingsOpenMenu
                    isLoading: shell.menuLoading
                    extraTextOf: (item) => MainStore.extraText(item)
                    isAvailable: (item) => MainStore.isAvailable(item)
                    onEntryTapped: (item) => item === Menu.Exit ? MainStore.setIsShowLogoutDialog()
                                                                : MainStore.setPersonalSettingsNavigationMenu(item)
                }
            }

            Rectangle {
                id: content
                objectName: "contentPanel"
                x: secondary.width + UIThemes.units.spacingLarge
                width: panels.panelWidth
                height: parent.height
                radius: UIThemes.units.radiusRounded
                color: shell.isNotBackground ? "transparent" : UIThemes.colors.darkBlue
                clip: true

                RouterOutlet {
                    id: outlet
                    anchors.fill: parent
                    entries: shell.entries
                    level: shell.level
                    provided: Object.assign({}, shell.provided, { userStore: shell.userStore, vpnStore: shell.vpnStore,
                                                                      billingStore: shell.billingStore })
                }

                BlurBackdroundDialogWidget {
                    objectName: "deleteAccountDialog"
                    visible: MainStore.isShowDeleteAccountDialog
                    title: qsTr("Attention!")
                    text: qsTr("Do you want to delete your account? (The action is irreversible)")
                    accentColor: UIThemes.colors.redAccentColor
                    boxWidth: Math.min(UIThemes.units.dialogWidth, content.width - 2 * UIThemes.units.spacingLarge)
                    onYes: {
                        MainStore.setIsShowDeleteAccountDialog(false)
                        shell.userStore.deleteAccunt()
                    }
                    onNo: MainStore.setIsShowDeleteAccountDialog(false)
                }
            }

            BlurBackdroundDialogWidget {
                objectName: "logoutDialog"
                visible: MainStore.isShowLogoutDialog
                title: qsTr("Logout!")
                text: qsTr("Are you sure you want to log out of your account?")
                onYes: {
                    MainStore.setIsShowLogoutDialog(false)
                    shell.userStore.logout()
                }
                onNo: MainStore.setIsShowLogoutDialog(false)
            }
            // While the VPN store reports a connection being set up, the panels wait under a veil.
            BlurBackgroundWidget {
                objectName: "connectingVeil"
                visible: !MainStore.isShowLogoutDialog && !MainStore.isShowSentFeedbackDialog
                         && shell.vpnStore.isRefreshVPN
                color: UIThemes.black(30)
                Accessible.role: Accessible.Animation
                Accessible.name: qsTr("Connecting...")
                LoadingLogo {}
            }
            BlurBackdroundDialogWidget {
                objectName: "feedbackDialog"
                visible: !MainStore.isShowLogoutDialog && MainStore.isShowSentFeedbackDialog
                title: qsTr("Thank you for contacting us!")
                text: qsTr("Our managers will contact you soon to resolve any issues.")
                showNo: false
                onYes: MainStore.setIsShowSentFeedbackDialog(false)
            }
        }
    }

    RegistrationDialog {
        objectName: "registrationDialog"
        visible: shell.userStore.isShowRegistrationDialog
        leadText: qsTr("You are signed in as \n")
        email: shell.userStore.emailAfterRegistration
        tailText: qsTr(", the account password has been sent to your email.")
        onCloseRequested: shell.userStore.closeRegistrationDialog()
    }
}
