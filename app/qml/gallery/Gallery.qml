import QtQuick
import QtQuick.Controls
import Vexil.App

// Every shared control in each of its states, for review (develop builds: VexilVPN --gallery).
// With extra.screenshots set to a folder, it renders itself there in both languages and quits.
RoutePage {
    id: gallery
    objectName: "gallery"

    LocaleStore { id: locale }

    MainScaffold {
        anchors.fill: parent

        Flickable {
            id: scroller
            anchors.fill: parent
            contentWidth: width
            contentHeight: sheet.height + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}

            // Painted, so that a screenshot of the whole sheet has the window's background.
            MainBackground {
                id: canvas
                width: scroller.width
                height: sheet.height + 48

            Column {
                id: sheet
                x: 24
                y: 24
                width: scroller.width - 48
                spacing: 16

                Row {
                    spacing: 12
                    LogoWithNameWidget {}
                    OptionsButtonWidget {
                        objectName: "languageRussian"
                        width: 170
                        title: "Русский"
                        iconSource: "assets/languages_flags/ru_pc.svg"
                        highlighted: locale.selectedLanguage === 0
                        onTapped: locale.changeLocalization(0)
                    }
                    OptionsButtonWidget {
                        objectName: "languageEnglish"
                        width: 170
                        title: "English"
                        iconSource: "assets/languages_flags/us_pc.svg"
                        highlighted: locale.selectedLanguage !== 0
                        onTapped: locale.changeLocalization(1)
                    }
                }

                Flow {
                    id: board
                    width: parent.width
                    spacing: 16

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
                                SvgIcon { width: 16; height: 16; source: "assets/desktop_icons/tight_arrow_right.svg" }
                            }
                        }
                        OptionsButtonWidget {
                            width: parent.width
                            title: "Nederland"
                            iconSource: "nl"
                            highlighted: true
                            trailing: Component { SvgIcon { width: 22; height: 22; source: "assets/desktop_icons/checkbox.svg" } }
                        }
                        OptionsButtonWidget { width: parent.width; title: qsTr("Tap to auto-connect"); iconSource: ""; intercepted: true }
                        Row {
                            spacing: 16
                            IconButtonWidget {}
                            CustomInkWell {
                                width: 180
                                height: 36
                                accessibleName: qsTr("Copy")
                                Rectangle { anchors.fill: parent; radius: 10; color: UIThemes.colors.darkBlue }
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 8
                                    SvgIcon { width: 18; height: 18; source: "assets/icons/copy.svg" }
                                    Text {
                                        text: qsTr("Copy")
                                        color: UIThemes.colors.colorWhite
                                        font { family: UIThemes.fontFamily; pixelSize: 14 }
                                    }
                                }
                            }
                        }
                    }

                    GallerySection {
                        title: "AnimatedToggle · LoadingIndicator · LoadingLogo"
                        Row {
                            spacing: 16
                            AnimatedToggle {
                                id: toggleDemo
                                value: true
                                accessibleName: qsTr("Kill switch")
                                onChangeRequested: (value) => toggleDemo.value = value
                            }
                            AnimatedToggle { value: false; accessibleName: qsTr("Auto-connect") }
                            LoadingIndicator { size: 30 }
                            LoadingIndicator { size: 20; color: UIThemes.colors.greenLightColor }
                        }
                        LoadingLogo { anchors.horizontalCenter: parent.horizontalCenter; height: 160 }
                    }

                    GallerySection {
                        title: "ShimmerWidget · ShimmerWidgetList · EmptyStateWidget"
                        ShimmerWidget { width: parent.width }
                        ShimmerWidgetList { width: parent.width; count: 3; barHeight: 24 }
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
                            Text {
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: qsTr("Choose a server and press the connect button.")
                                color: UIThemes.colors.greyLightColor
                                font { family: UIThemes.fontFamily; pixelSize: 13 }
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
                            Text {
                                width: parent.width
                                text: qsTr("Sign out?")
                                color: UIThemes.colors.colorWhite
                                horizontalAlignment: Text.AlignHCenter
                                font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                            }
                        }
                        CustomPCAlertDialog {
                            width: parent.width
                            title: qsTr("Feedback sent")
                            accentColor: UIThemes.colors.greenLightColor
                            Text {
                                width: parent.width
                                text: qsTr("Feedback sent")
                                color: UIThemes.colors.colorWhite
                                horizontalAlignment: Text.AlignHCenter
                                font { family: UIThemes.fontFamily; pixelSize: 16; weight: Font.DemiBold }
                            }
                        }
                    }

                    GallerySection {
                        title: "BlurBackdroundDialogWidget"
                        Item {
                            width: parent.width
                            height: 220
                            clip: true
                            EmptyStateWidget { anchors.centerIn: parent; text: qsTr("Empty") }
                            BlurBackdroundDialogWidget {
                                title: qsTr("Delete account?")
                                text: qsTr("This cannot be undone.")
                                accentColor: UIThemes.colors.redAccentColor
                                boxWidth: 320
                            }
                        }
                    }

                    GallerySection {
                        title: "ErrorScreen · dialogs"
                        Row {
                            spacing: 8
                            ErrorScreen { width: 182; height: 500; isError: true; isLoading: false }
                            ErrorScreen { width: 182; height: 500; isError: true; isLoading: true }
                        }
                        CustomButtonPrimary {
                            objectName: "showErrorDialog"
                            width: parent.width
                            height: 44
                            type: ButtonType.blue
                            label: "ErrorAlertDialog"
                            onClicked: gallery.showErrorAlert()
                        }
                        CustomButtonPrimary {
                            objectName: "showNoInternetDialog"
                            width: parent.width
                            height: 44
                            type: ButtonType.blue
                            label: "NoInternetDialog"
                            onClicked: gallery.showNoInternet()
                        }
                    }

                    GallerySection {
                        title: "ConnectButtonWidget · CurvedProgressArc"
                        width: 824
                        Row {
                            spacing: 16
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
                        width: 824
                        // The tunnel's conditions as the home screen shows them in its narrowest column, the
                        // button in the state each belongs to.
                        Flow {
                            width: parent.width
                            spacing: 16
                            Repeater {
                                model: [{ vpnState: Vpn.Connected, condition: Vpn.NoTraffic, progress: 0.99 },
                                        { vpnState: Vpn.Connecting, condition: Vpn.Reconnecting, progress: 0.6 },
                                        { vpnState: Vpn.Connecting, condition: Vpn.Blocked, progress: 0.6 }]
                                Column {
                                    required property var modelData
                                    width: 332
                                    spacing: 17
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
                            spacing: 24
                            Repeater {
                                model: [Vpn.Disconnected, Vpn.Connecting, Vpn.Connected, Vpn.Disconnecting, Vpn.Error]
                                ConnectionStatusLine {
                                    required property int modelData
                                    width: 250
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
                            height: 120
                            clip: true
                            model: ["de", "FI", "fr", "GB", "nl", "US", "xx"]
                            spacing: 6
                            ScrollBar.vertical: CustomScrollbarWidget {}
                            delegate: Row {
                                id: flagRow
                                spacing: 12
                                required property string modelData
                                CountryFlag { width: 32; height: 24; countryCode: flagRow.modelData }
                                Text {
                                    text: flagRow.modelData
                                    color: UIThemes.colors.colorWhite
                                    font { family: UIThemes.fontFamily; pixelSize: 13 }
                                }
                            }
                        }
                        AdaptiveScreen {
                            width: parent.width
                            height: 24
                            desktop: Component {
                                Text {
                                    text: qsTr("Desktop layout")
                                    color: UIThemes.colors.greenLightColor
                                    font { family: UIThemes.fontFamily; pixelSize: 13 }
                                }
                            }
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
