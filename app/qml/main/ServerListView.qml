import QtQuick
import QtQuick.Controls
import Vexil.App

// The server list beside the home page: the Countries and Favorites tabs, the search, the auto-connect entry
// and the free, premium and VIP sections. Premium servers are out of reach on a free plan.
Item {
    id: view
    property VpnStore vpnStore
    property UserStore userStore

    readonly property bool countriesTab: vpnStore !== null && vpnStore.currentTabVariant === Vpn.Country
    readonly property bool isPlanFree: userStore === null || userStore.isUserPlanFree
    readonly property bool isLoading: vpnStore === null || vpnStore.isSearching || vpnStore.isLoadingInitVPN
                                      || (userStore !== null && userStore.isLoadingInitUser)
    readonly property var freeModel: vpnStore === null ? null
                                     : countriesTab ? vpnStore.freeVPNServers : vpnStore.favouritesFreeVPNServers
    readonly property var premiumModel: vpnStore === null ? null
                                        : countriesTab ? vpnStore.premiumVPNServers
                                                       : vpnStore.favouritesPremiumVPNServers
    readonly property var privateModel: vpnStore === null ? null
                                        : countriesTab ? vpnStore.privateVPNServers
                                                       : vpnStore.favouritesPrivateVPNServers
    readonly property bool isEmpty: freeModel === null
                                    || freeModel.count + premiumModel.count + privateModel.count === 0

    Column {
        id: header
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        ServerTabsWidget {
            objectName: "serverTabs"
            width: parent.width
            titles: [qsTr("Countries"), qsTr("Favorites")]
            icons: ["assets/desktop_icons/world.svg", "assets/desktop_icons/heart.svg"]
            currentIndex: view.countriesTab ? 0 : 1
            onTabRequested: (index) => view.vpnStore.setCurrentTabVariant(index === 0 ? Vpn.Country : Vpn.Favourites)
        }
        CustomInputField {
            objectName: "serverSearch"
            width: parent.width
            height: 40
            implicitHeight: 40
            visible: view.countriesTab
            hint: qsTr("Search")
            text: view.vpnStore ? view.vpnStore.searchText : ""
            prefix: Component {
                SvgIcon {
                    width: 18
                    height: 18
                    source: "assets/desktop_icons/search.svg"
                    color: UIThemes.colors.hintTextColor
                }
            }
            // Any change, not only typing: an assistive tool sets the whole text at once.
            onTextChanged: {
                if (view.vpnStore && text !== view.vpnStore.searchText) {
                    view.vpnStore.setSearchText(text)
                    view.vpnStore.handleServersSearch(text)
                }
            }
        }
        Item {
            id: autoConnect
            objectName: "autoConnect"
            width: parent.width
            height: 44
            visible: view.countriesTab && !view.isEmpty
            opacity: view.isPlanFree ? 0.5 : 1
            Accessible.role: Accessible.Button
            Accessible.name: autoConnectText.text
            Accessible.onPressAction: autoConnect.tap()

            function tap() {
                if (view.isPlanFree)
                    NavigationService.showSnackBar(
                        qsTr("Automatic connection is available for users with the Pro tariff"), SnackBarType.error)
                else
                    view.vpnStore.autoConnected(view.isPlanFree)
            }

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12
                SvgIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    source: "assets/desktop_icons/global.svg"
                    color: UIThemes.colors.colorWhite
                }
                Text {
                    id: autoConnectText
                    anchors.verticalCenter: parent.verticalCenter
                    width: autoConnect.width - 36
                    text: qsTr("Tap to auto-connect")
                    color: UIThemes.colors.colorWhite
                    elide: Text.ElideRight
                    font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.Medium }
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: autoConnect.tap()
            }
        }
    }

    Item {
        id: area
        x: 16
        y: header.y + header.height + 12
        width: parent.width - 32
        height: parent.height - y - 16

        ShimmerWidgetList {
            objectName: "serverPlaceholders"
            anchors.fill: parent
            visible: view.isLoading
            count: 10
            barHeight: 51
        }
        EmptyStateWidget {
            objectName: "serversEmpty"
            anchors.centerIn: parent
            visible: !view.isLoading && view.isEmpty
            text: qsTr("Empty")
        }
        Flickable {
            id: list
            objectName: "serverList"
            anchors.fill: parent
            visible: !view.isLoading && !view.isEmpty
            clip: true
            contentWidth: width
            contentHeight: sections.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}

            // The rows follow the selection and the plan, which live on this view.
            // qmllint disable unqualified
            Column {
                id: sections
                width: list.width
                spacing: 8
                Accessible.role: Accessible.List
                Accessible.name: qsTr("Servers")

                Column {
                    objectName: "freeSection"
                    width: parent.width
                    spacing: 8
                    visible: view.freeModel !== null && view.freeModel.count > 0

                    ServerSectionTitle {
                        width: parent.width
                        title: qsTr("Free servers")
                    }
                    Repeater {
                        model: view.freeModel
                        ServerRow {
                            kind: Vpn.Free
                            selectedId: view.vpnStore ? view.vpnStore.selectedServerId : 0
                            planFree: view.isPlanFree
                            onChosen: (id) => view.vpnStore.selectVpnServer(id)
                            onFavourite: (flag, id, type) => view.vpnStore.setFavourites(flag, id, type)
                        }
                    }
                }
                Column {
                    objectName: "premiumSection"
                    width: parent.width
                    spacing: 8
                    visible: view.premiumModel !== null && view.premiumModel.count > 0

                    ServerSectionTitle {
                        width: parent.width
                        title: qsTr("Premium servers")
                    }
                    Repeater {
                        model: view.premiumModel
                        ServerRow {
                            kind: Vpn.Premium
                            selectedId: view.vpnStore ? view.vpnStore.selectedServerId : 0
                            planFree: view.isPlanFree
                            onChosen: (id) => view.vpnStore.selectVpnServer(id)
                            onFavourite: (flag, id, type) => view.vpnStore.setFavourites(flag, id, type)
                        }
                    }
                }
                Column {
                    objectName: "vipSection"
                    width: parent.width
                    spacing: 8
                    visible: view.privateModel !== null && view.privateModel.count > 0

                    ServerSectionTitle {
                        width: parent.width
                        title: qsTr("VIP servers")
                    }
                    Repeater {
                        model: view.privateModel
                        ServerRow {
                            kind: Vpn.VipServers
                            selectedId: view.vpnStore ? view.vpnStore.selectedServerId : 0
                            planFree: view.isPlanFree
                            onChosen: (id) => view.vpnStore.selectVpnServer(id)
                            onFavourite: (flag, id, type) => view.vpnStore.setFavourites(flag, id, type)
                        }
                    }
                }
                Item { width: 1; height: 8 }
            }
            // qmllint enable unqualified
        }
    }

    component ServerRow: ServerVpnItemButtonWidget {
        required property var model
        property int kind: Vpn.Free
        property var selectedId: 0
        property bool planFree: true
        signal chosen(var id)
        signal favourite(bool flag, var id, int type)
        width: parent ? parent.width : 0
        isoCode: model.isoCode
        title: model.title
        selected: model.id === selectedId
        isVip: kind === Vpn.VipServers
        isFavourite: model.isFavourite
        covered: kind === Vpn.Premium && planFree
        onClicked: chosen(model.id)
        onFavouriteClicked: favourite(!model.isFavourite, model.id, kind)
    }
}
