import QtQuick
import QtQuick.Controls
import Vexil.App

// Every shared control in each of its states, for review (develop builds: VexilVPN --gallery).
// With extra.screenshots set to a folder, it renders itself there in both languages and quits.
RoutePage {
    id: gallery
    objectName: "gallery"

    LocaleStore { id: locale }

    // The sheet's own geometry: the sizes its demonstrations are shown at.
    readonly property int languageButtonWidth: 170
    readonly property int checkMarkSize: 22
    readonly property int copyButtonWidth: 180
    readonly property size errorScreenSize: Qt.size(182, 500)
    readonly property int statusColumnWidth: 332
    readonly property int statusLineWidth: 250
    readonly property size flagSize: Qt.size(32, 24)
    readonly property int flagListHeight: 120
    readonly property int logoHeight: 160
    readonly property int dialogDemoHeight: 220
    readonly property int statusGap: 17
    readonly property int shimmerBarHeight: 24
    readonly property int layoutDemoHeight: 24
    readonly property int cardSide: 96

    MainScaffold {
        anchors.fill: parent

        Flickable {
            id: scroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: sheet.height + 2 * UIThemes.units.spacingHuge
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}

            // Painted, so that a screenshot of the whole sheet has the window's background.
            MainBackground {
                id: canvas
                width: scroller.width
                height: sheet.height + 2 * UIThemes.units.spacingHuge

            Column {
                id: sheet
                x: UIThemes.units.spacingHuge
                y: UIThemes.units.spacingHuge
                width: scroller.width - 2 * UIThemes.units.spacingHuge
                spacing: UIThemes.units.spacingLarge

                Row {
                    spacing: UIThemes.units.spacingMedium
                    LogoWithNameWidget {}
                    OptionsButtonWidget {
                        objectName: "languageRussian"
                        width: gallery.languageButtonWidth
                        title: "Русский"
                        iconSource: "assets/languages_flags/ru_pc.svg"
                        highlighted: locale.selectedLanguage === 0
                        onTapped: locale.changeLocalization(0)
                    }
                    OptionsButtonWidget {
                        objectName: "languageEnglish"
                        width: gallery.languageButtonWidth
                        title: "English"
                        iconSource: "assets/languages_flags/us_pc.svg"
                        highlighted: locale.selectedLanguage !== 0
                        onTapped: locale.changeLocalization(1)
                    }
                }

                Flow {
                    id: board
                    width: parent.width
                    spacing: UIThemes.units.spacingLarge

                    GallerySection {
                        title: "CustomButtonPrimary"
                        CustomButtonPrimary { width: parent.width; label: qsTr("Connect"); type: ButtonType.primary }
                        CustomButtonPrimary { width: parent.width; label: qsTr("Update"); type: ButtonType.secondary }
                        CustomButtonPrimary { width: parent.width; label: qsTr("Sign in"); type: ButtonType.blue }
                        CustomButtonPrimary { width: parent.width; label: qsTr("Sign in"); type: ButtonType.disable }
                        CustomButtonPrimary { width: parent.width; label: qsTr("Sign in"); type: ButtonType.loading }
                    }

                    GallerySection {
                        title: "CustomInputField · CustomTextField"
                        CustomInputField { width: parent.width; hint: qsTr("Enter your email...") }
                        CustomInputField {
                            width: parent.width
                            hint: qsTr("Enter your password...")
                            text: "secret-password"
                            obscure: true
                            toggle: true
                        }
                        CustomInputField {
                            width: parent.width
                            hint: qsTr("Enter your email...")
                            text: "name@example"
                            errorText: qsTr("Invalid email")
                        }
                        CustomTextField { width: parent.width; keyName: "gallerySearch"; hint: qsTr("Search") }
                        CustomTextField {
                            width: parent.width
                            keyName: "galleryMessage"
                            hint: qsTr("Message")
                            maximumLines: 4
                            text: "Hello!\nThe connection drops every few minutes on the Helsinki server."
                        }
                    }

                    GallerySection {
                        title: "OptionsButtonWidget · IconButtonWidget · CustomInkWell"
                        OptionsButtonWidget {
                            width: parent.width
                            title: qsTr("Countries")
                            iconSource: "assets/desktop_icons/world.svg"
                            trailing: Component {
                                SvgIcon {
                                    width: UIThemes.units.iconSmall
                                    height: UIThemes.units.iconSmall
                                    source: "assets/desktop_icons/tight_arrow_right.svg"
                                }
                            }
                        }
                        OptionsButtonWidget {
                            width: parent.width
                            title: "Nederland"
                            iconSource: "nl"
                            highlighted: true
                            // qmllint disable unqualified
                            trailing: Component {
                                SvgIcon {
                                    width: gallery.checkMarkSize
                                    height: gallery.checkMarkSize
                                    source: "assets/desktop_icons/checkbox.svg"
                                }
                            }
                            // qmllint enable unqualified
                        }
                        OptionsButtonWidget { width: parent.width; title: qsTr("Tap to auto-connect"); iconSource: ""; intercepted: true }
                        Row {
                            spacing: UIThemes.units.spacingLarge
                            IconButtonWidget {}
                            CustomInkWell {
                                width: gallery.copyButtonWidth
                                height: UIThemes.units.controlHeightSmall
                                accessibleName: qsTr("Copy")
                                Rectangle { anchors.fill: parent; radius: UIThemes.units.radiusCompact; color: UIThemes.colors.darkBlue }
                                Row {
                                    anchors.centerIn: parent
                                    spacing: UIThemes.units.spacingSmall
                                    SvgIcon { width: UIThemes.units.iconCompact; height: UIThemes.units.iconCompact; source: "assets/icons/copy.svg" }
                                    AppText {
                                        text: qsTr("Copy")
                                        // The well carries the word as its name.
                                        Accessible.ignored: true
                                    }
                                }
                            }
                        }
                    }

                    GallerySection {
                        title: "AnimatedToggle · LoadingIndicator · LoadingLogo"
                        Row {
                            spacing: UIThemes.units.spacingLarge
                            AnimatedToggle {
                                id: toggleDemo
                                value: true
                                accessibleName: qsTr("Kill switch")
                                onChangeRequested: (value) => toggleDemo.value = value
                            }
                            AnimatedToggle { value: false; accessibleName: qsTr("Auto-connect") }
                            LoadingIndicator {}
                            LoadingIndicator { size: UIThemes.units.iconMedium; color: UIThemes.colors.greenLightColor }
                        }
                        LoadingLogo { anchors.horizontalCenter: parent.horizontalCenter; height: gallery.logoHeight }
                    }

                    GallerySection {
                        title: "ShimmerWidget · ShimmerWidgetList · EmptyStateWidget"
                        ShimmerWidget { width: parent.width }
                        ShimmerWidgetList { width: parent.width; count: 3; barHeight: gallery.shimmerBarHeight }
                        EmptyStateWidget { anchors.horizontalCenter: parent.horizontalCenter; text: qsTr("Empty") }
                    }

                    GallerySection {
                        title: "SnackBarContentWidget"
                        SnackBarContentWidget { width: parent.width; message: qsTr("Copied"); type: SnackBarType.success }
                        SnackBarContentWidget { width: parent.width; message: qsTr("Unknown error"); type: SnackBarType.error }
                    }

                    GallerySection {
                        title: "CustomExpansionTileWidget · CustomBottomBarWidget"
                        CustomExpansionTileWidget {
                            width: parent.width
                            title: qsTr("Referral code")
                            CustomInputField { width: parent.width; hint: qsTr("Code") }
                        }
                        CustomExpansionTileWidget {
                            width: parent.width
                            title: qsTr("How do I connect?")
                            expanded: true
                            AppText {
                                width: parent.width
                                textStyle: UIThemes.Caption
                                wrapMode: Text.WordWrap
                                text: qsTr("Choose a server and press the connect button.")
                                color: UIThemes.colors.greyLightColor
                            }
                        }
                        CustomBottomBarWidget {}
                    }

                    GallerySection {
                        title: "CustomPCAlertDialog"
                        CustomPCAlertDialog {
                            width: parent.width
                            title: qsTr("Sign out?")
                            accentColor: UIThemes.colors.redAccentColor
                            showNo: true
                            AppText {
                                width: parent.width
                                textStyle: UIThemes.Subtitle
                                text: qsTr("Sign out?")
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                        CustomPCAlertDialog {
                            width: parent.width
                            title: qsTr("Feedback sent")
                            accentColor: UIThemes.colors.greenLightColor
                            AppText {
                                width: parent.width
                                textStyle: UIThemes.Subtitle
                                text: qsTr("Feedback sent")
                                horizontalAlignment: Text.AlignHCenter
                            }
                        }
                    }

                    GallerySection {
                        title: "BlurBackdroundDialogWidget"
                        Item {
                            width: parent.width
                            height: gallery.dialogDemoHeight
                            clip: true
                            EmptyStateWidget { anchors.centerIn: parent; text: qsTr("Empty") }
                            // Shown in place among the others: it must not take the keyboard.
                            BlurBackdroundDialogWidget {
                                modal: false
                                title: qsTr("Delete account?")
                                text: qsTr("This cannot be undone.")
                                accentColor: UIThemes.colors.redAccentColor
                                boxWidth: UIThemes.units.controlWidth
                            }
                        }
                    }

                    GallerySection {
                        title: "ErrorScreen · dialogs"
                        Row {
                            spacing: UIThemes.units.spacingSmall
                            ErrorScreen {
                                width: gallery.errorScreenSize.width
                                height: gallery.errorScreenSize.height
                                isError: true
                                isLoading: false
                            }
                            ErrorScreen {
                                width: gallery.errorScreenSize.width
                                height: gallery.errorScreenSize.height
                                isError: true
                                isLoading: true
                            }
                        }
                        CustomButtonPrimary {
                            objectName: "showErrorDialog"
                            width: parent.width
                            height: UIThemes.units.controlHeight
                            type: ButtonType.blue
                            label: "ErrorAlertDialog"
                            onClicked: gallery.showErrorAlert()
                        }
                        CustomButtonPrimary {
                            objectName: "showNoInternetDialog"
                            width: parent.width
                            height: UIThemes.units.controlHeight
                            type: ButtonType.blue
                            label: "NoInternetDialog"
                            onClicked: gallery.showNoInternet()
                        }
                    }

                    GallerySection {
                        title: "ConnectButtonWidget · CurvedProgressArc"
                        wide: true
                        Row {
                            spacing: UIThemes.units.spacingLarge
                            Repeater {
                                model: [0, 0.6, 0.99]
                                ConnectButtonWidget {
                                    required property real modelData
                                    targetProgress: modelData
                                    accessibleName: qsTr("Connect")
                                }
                            }
                        }
                    }

                    GallerySection {
                        objectName: "statusSection"
                        title: "ConnectionStatusLine"
                        wide: true
                        // The tunnel's conditions as the home screen shows them in its narrowest column, the
                        // button in the state each belongs to.
                        Flow {
                            width: parent.width
                            spacing: UIThemes.units.spacingLarge
                            Repeater {
                                model: [{ vpnState: Vpn.Connected, condition: Vpn.NoTraffic, progress: 0.99 },
                                        { vpnState: Vpn.Connecting, condition: Vpn.Reconnecting, progress: 0.6 },
                                        { vpnState: Vpn.Connecting, condition: Vpn.Blocked, progress: 0.6 }]
                                Column {
                                    required property var modelData
                                    // qmllint disable unqualified
                                    width: gallery.statusColumnWidth
                                    spacing: gallery.statusGap
                                    // qmllint enable unqualified
                                    ConnectButtonWidget {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        targetProgress: parent.modelData.progress
                                        accessibleName: qsTr("Disconnect")
                                    }
                                    ConnectionStatusLine {
                                        width: parent.width
                                        vpnState: parent.modelData.vpnState
                                        condition: parent.modelData.condition
                                    }
                                }
                            }
                        }
                        Flow {
                            width: parent.width
                            spacing: UIThemes.units.spacingHuge
                            Repeater {
                                model: [Vpn.Disconnected, Vpn.Connecting, Vpn.Connected, Vpn.Disconnecting, Vpn.Error]
                                ConnectionStatusLine {
                                    required property int modelData
                                    // qmllint disable unqualified
                                    width: gallery.statusLineWidth
                                    // qmllint enable unqualified
                                    vpnState: modelData
                                }
                            }
                        }
                    }

                    GallerySection {
                        id: serverDemo
                        title: "ServerTabsWidget · ServerSectionTitle · ServerVpnItemButtonWidget"
                        property int tab: 0
                        property string selectedCode: "de"
                        property var favourites: ({ "fi": true })
                        function toggleFavourite(code) {
                            const next = Object.assign({}, favourites)
                            next[code] = !next[code]
                            favourites = next
                        }
                        ServerTabsWidget {
                            width: parent.width
                            titles: [qsTr("Countries"), qsTr("Favorites")]
                            icons: ["assets/desktop_icons/world.svg", "assets/desktop_icons/heart.svg"]
                            currentIndex: serverDemo.tab
                            onTabRequested: (index) => serverDemo.tab = index
                        }
                        ServerSectionTitle { width: parent.width; title: qsTr("Free servers") }
                        ServerVpnItemButtonWidget {
                            width: parent.width
                            isoCode: "de"
                            title: qsTr("Germany")
                            selected: serverDemo.selectedCode === isoCode
                            isFavourite: serverDemo.favourites[isoCode] === true
                            onClicked: serverDemo.selectedCode = isoCode
                            onFavouriteClicked: serverDemo.toggleFavourite(isoCode)
                        }
                        ServerSectionTitle { width: parent.width; title: qsTr("Premium servers") }
                        ServerVpnItemButtonWidget {
                            width: parent.width
                            isoCode: "fi"
                            title: qsTr("Finland")
                            selected: serverDemo.selectedCode === isoCode
                            isFavourite: serverDemo.favourites[isoCode] === true
                            onClicked: serverDemo.selectedCode = isoCode
                            onFavouriteClicked: serverDemo.toggleFavourite(isoCode)
                        }
                        ServerVpnItemButtonWidget {
                            width: parent.width
                            isoCode: "nl"
                            title: qsTr("Netherlands")
                            covered: true
                        }
                        ServerSectionTitle { width: parent.width; title: qsTr("VIP servers") }
                        ServerVpnItemButtonWidget {
                            width: parent.width
                            isoCode: "us"
                            title: qsTr("United States")
                            isVip: true
                            selected: serverDemo.selectedCode === isoCode
                            isFavourite: serverDemo.favourites[isoCode] === true
                            onClicked: serverDemo.selectedCode = isoCode
                            onFavouriteClicked: serverDemo.toggleFavourite(isoCode)
                        }
                    }

                    GallerySection {
                        title: "CustomScrollbarWidget · CountryFlag · AdaptiveScreen"
                        ListView {
                            width: parent.width
                            height: gallery.flagListHeight
                            clip: true
                            model: ["de", "FI", "fr", "GB", "nl", "US", "xx"]
                            spacing: UIThemes.units.spacingXSmall
                            ScrollBar.vertical: CustomScrollbarWidget {}
                            delegate: Row {
                                id: flagRow
                                spacing: UIThemes.units.spacingMedium
                                required property string modelData
                                // qmllint disable unqualified
                                CountryFlag {
                                    width: gallery.flagSize.width
                                    height: gallery.flagSize.height
                                    countryCode: flagRow.modelData
                                }
                                // qmllint enable unqualified
                                AppText {
                                    textStyle: UIThemes.Caption
                                    text: flagRow.modelData
                                }
                            }
                        }
                        AdaptiveScreen {
                            width: parent.width
                            height: gallery.layoutDemoHeight
                            desktop: Component {
                                AppText {
                                    textStyle: UIThemes.Caption
                                    text: qsTr("Desktop layout")
                                    color: UIThemes.colors.greenLightColor
                                }
                            }
                        }
                    }

                    GallerySection {
                        objectName: "linksSection"
                        title: "FAQItem · ContactCardWidget · InlineLink · DialogTextButton"
                        FAQItem {
                            width: parent.width
                            question: qsTr("How do I connect?")
                            answer: qsTr("Choose a server and press the connect button.")
                            expanded: true
                        }
                        FAQItem {
                            width: parent.width
                            question: qsTr("Delete account?")
                            answer: qsTr("This cannot be undone.")
                        }
                        Row {
                            spacing: UIThemes.units.spacingMedium
                            ContactCardWidget {
                                width: gallery.cardSide
                                image: "assets/desktop_images/logo_element.png"
                                accessibleName: qsTr("About us")
                            }
                            ContactCardWidget {
                                width: gallery.cardSide
                                image: "assets/desktop_icons/contacts_tlg.svg"
                                accessibleName: qsTr("Telegram channel")
                            }
                            // Only a picture: no action, not reached by Tab.
                            ContactCardWidget {
                                width: gallery.cardSide
                                image: "assets/desktop_icons/contacts_jivo.svg"
                                interactive: false
                                accessibleName: qsTr("Live chat")
                            }
                        }
                        // A link in running text, and a dialog's flat buttons outside a dialog.
                        Row {
                            spacing: UIThemes.units.spacingMedium
                            InlineLink {
                                anchors.verticalCenter: parent.verticalCenter
                                label: qsTr("Sign up")
                                color: UIThemes.colors.activeSwitchColor
                            }
                            DialogTextButton { label: qsTr("Cancel") }
                            DialogTextButton { label: qsTr("Disconnect"); color: UIThemes.colors.redAccentColor }
                        }
                    }
                }
            }
            }
        }
    }

    function showErrorAlert() {
        NavigationService.showErrorDialog(qsTr("Check your internet connection and try again later"), function() {},
                                          qsTr("Connection to the server lost"))
    }
    function showNoInternet() {
        NavigationService.showAlertDialog("qrc:/Vexil/App/qml/controls/NoInternetDialog.qml",
                                          { title: qsTr("Connection to the server lost"),
                                            message: qsTr("Check your internet connection and try again later") },
                                          function(result) {}, true)
    }

    // Screenshot mode: the gallery, then each dialog, in English and in Russian. Each step calls `then` once
    // what it did is on screen (a grab saved, a dialog fully open or closed), so nothing is cut short.
    property var shotSteps: []
    property int shotStep: 0
    function nextShot() {
        if (shotSteps.length === 0) {
            shotWatchdog.stop()
            Qt.quit()
            return
        }
        const step = shotSteps.shift()
        ++shotStep
        shotWatchdog.restart()
        step(function() { Qt.callLater(nextShot) })
    }
    // A step that never ends (nothing drawn, a dialog that never opens) must not hold the run forever.
    Timer {
        id: shotWatchdog
        interval: 20000
        onTriggered: {
            console.error("screenshot step", gallery.shotStep, "did not finish")
            Qt.exit(1)
        }
    }
    function grab(name, then) {
        const folder = gallery.extra.screenshots
        const target = name === "gallery" ? canvas : gallery.Window.contentItem
        const grabbing = target.grabToImage(function(result) {
            const file = folder + "/" + name + "-" + (locale.selectedLanguage === 0 ? "ru" : "en") + ".png"
            console.info(result.saveToFile(file) ? "saved " + file : "cannot save " + file)
            then()
        })
        if (!grabbing) {
            console.error("cannot grab", name)
            Qt.exit(1)
        }
    }
    // Calls `then` after the first frame of the shown window: before it, nothing can be grabbed.
    Timer {
        id: windowShown
        property var then: null
        interval: 20
        repeat: true
        onTriggered: {
            const window = gallery.Window.window
            if (!window || !window.visible)
                return
            stop()
            const done = then
            then = null
            let fired = false
            window.frameSwapped.connect(function() {
                if (!fired) {
                    fired = true
                    Qt.callLater(done)
                }
            })
            window.update()
        }
    }
    property var shownDialog: null
    function openForShot(file, properties, then) {
        const dialog = Qt.createComponent("qrc:/Vexil/App/qml/controls/" + file).createObject(gallery, properties)
        shownDialog = dialog
        // `opened` is also a property of a Popup, so its signal is reached through the property's change.
        dialog.openedChanged.connect(function() {
            if (dialog.opened)
                then()
        })
        dialog.open()
    }
    function closeShot(then) {
        const dialog = shownDialog
        shownDialog = null
        if (!dialog) {
            then()
            return
        }
        dialog.closed.connect(function() {
            dialog.destroy()
            then()
        })
        dialog.close()
    }
    Component.onCompleted: {
        if (!extra || !extra.screenshots)
            return
        const texts = function() {
            return { title: qsTr("Connection to the server lost"),
                     message: qsTr("Check your internet connection and try again later") }
        }
        const language = function(value) {
            return function(then) { locale.changeLocalization(value); then() }
        }
        const round = [
            function(then) { scroller.contentY = 0; grab("gallery", then) },
            function(then) { openForShot("ErrorAlertDialog.qml", texts(), then) },
            function(then) { grab("error-dialog", then) },
            function(then) { closeShot(then) },
            function(then) { openForShot("NoInternetDialog.qml", texts(), then) },
            function(then) { grab("no-internet-dialog", then) },
            function(then) { closeShot(then) },
        ]
        const firstFrame = function(then) {
            windowShown.then = then
            windowShown.start()
        }
        shotSteps = [firstFrame, language(1)].concat(round).concat([language(0)]).concat(round)
        Qt.callLater(nextShot)
    }
}
