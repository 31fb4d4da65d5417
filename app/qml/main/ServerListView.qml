import QtQuick
import QtQuick.Controls
import Vexil.App

// The server list beside the home page: the Countries and Favorites tabs, the search, the auto-connect entry
// and the free, premium and VIP sections. Premium servers are out of reach on a free plan.
Item {
    id: view
    property VpnStore vpnStore
    property UserStore userStore

    // A placeholder bar while the list loads, as high as a row.
    readonly property int placeholderHeight: 51
    readonly property bool countriesTab: vpnStore !== null && vpnStore.currentTabVariant === Vpn.Country
    readonly property bool isPlanFree: userStore === null || userStore.isUserPlanFree
    readonly property bool isLoading: vpnStore === null || vpnStore.isSearching || vpnStore.isLoadingInitVPN
                                      || (userStore !== null && userStore.isLoadingInitUser)
    // The free, premium and VIP servers of the open tab, one section after another.
    readonly property var sections: vpnStore === null ? null
                                    : countriesTab ? vpnStore.countrySections : vpnStore.favouriteSections
    readonly property bool isEmpty: sections === null || sections.count === 0

    Column {
        id: header
        x: UIThemes.units.spacingLarge
        y: UIThemes.units.spacingLarge
        width: parent.width - 2 * UIThemes.units.spacingLarge
        spacing: UIThemes.units.spacingMedium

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
            height: UIThemes.units.controlHeightCompact
            implicitHeight: UIThemes.units.controlHeightCompact
            visible: view.countriesTab
            hint: qsTr("Search")
            text: view.vpnStore ? view.vpnStore.searchText : ""
            prefix: Component {
                SvgIcon {
                    width: UIThemes.units.iconCompact
                    height: UIThemes.units.iconCompact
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
        CustomInkWell {
            id: autoConnect
            objectName: "autoConnect"
            width: parent.width
            height: UIThemes.units.controlHeight
            visible: view.countriesTab && !view.isEmpty
            opacity: view.isPlanFree ? 0.5 : 1
            ripple: false
            accessibleName: autoConnectText.text
            onTapped: {
                if (view.isPlanFree)
                    NavigationService.showSnackBar(
                        qsTr("Automatic connection is available for users with the Pro tariff"), SnackBarType.error)
                else
                    view.vpnStore.autoConnected(view.isPlanFree)
            }

            Rectangle {
                anchors.fill: parent
                radius: UIThemes.units.radiusMedium
                color: "transparent"
                border.width: autoConnect.visualFocus ? UIThemes.units.borderWidth : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            Row {
                id: autoConnectContent
                anchors.verticalCenter: parent.verticalCenter
                spacing: UIThemes.units.spacingMedium
                SvgIcon {
                    id: autoConnectIcon
                    anchors.verticalCenter: parent.verticalCenter
                    width: UIThemes.units.iconLarge
                    height: UIThemes.units.iconLarge
                    source: "assets/desktop_icons/global.svg"
                    color: UIThemes.colors.colorWhite
                }
                AppText {
                    id: autoConnectText
                    anchors.verticalCenter: parent.verticalCenter
                    width: autoConnect.width - autoConnectIcon.width - autoConnectContent.spacing
                    textStyle: UIThemes.BodyMedium
                    text: qsTr("Tap to auto-connect")
                    elide: Text.ElideRight
                    // The row already carries this text as its name.
                    Accessible.ignored: true
                }
            }
        }
    }

    Item {
        id: area
        x: UIThemes.units.spacingLarge
        y: header.y + header.height + UIThemes.units.spacingMedium
        width: parent.width - 2 * UIThemes.units.spacingLarge
        height: parent.height - y - UIThemes.units.spacingLarge

        ShimmerWidgetList {
            objectName: "serverPlaceholders"
            anchors.fill: parent
            visible: view.isLoading
            count: 10
            barHeight: view.placeholderHeight
        }
        EmptyStateWidget {
            objectName: "serversEmpty"
            anchors.centerIn: parent
            visible: !view.isLoading && view.isEmpty
            text: qsTr("Empty")
        }
        // One list view over the three sections: only the rows on screen exist, however long the list.
        ListView {
            id: list
            objectName: "serverList"
            anchors.fill: parent
            visible: !view.isLoading && !view.isEmpty
            clip: true
            spacing: UIThemes.units.spacingSmall
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Servers")
            model: view.sections
            section.property: "kind"
            section.delegate: ServerSectionTitle {
                required property string section
                width: ListView.view ? ListView.view.width : 0
                title: section === String(Vpn.Premium) ? qsTr("Premium servers")
                       : section === String(Vpn.VipServers) ? qsTr("VIP servers") : qsTr("Free servers")
            }
            footer: Item { width: 1; height: UIThemes.units.spacingSmall }
            // The rows follow the selection and the plan, which live on this view.
            // qmllint disable unqualified
            delegate: ServerRow {
                width: ListView.view ? ListView.view.width : 0
                selectedId: view.vpnStore ? view.vpnStore.selectedServerId : 0
                planFree: view.isPlanFree
                onChosen: (id) => view.vpnStore.selectVpnServer(id)
                onFavourite: (flag, id, type) => view.vpnStore.setFavourites(flag, id, type)
            }
            // qmllint enable unqualified
        }
    }

    component ServerRow: ServerVpnItemButtonWidget {
        id: serverRow
        required property var model
        required property int index
        readonly property int kind: model.kind
        property var selectedId: 0
        property bool planFree: true
        signal chosen(var id)
        signal favourite(bool flag, var id, int type)
        isoCode: model.isoCode
        title: model.title
        selected: model.id === selectedId
        isVip: kind === Vpn.VipServers
        isFavourite: model.isFavourite
        covered: kind === Vpn.Premium && planFree
        onClicked: chosen(model.id)
        onFavouriteClicked: favourite(!model.isFavourite, model.id, kind)
        onFocusEntered: if (ListView.view) ListView.view.positionViewAtIndex(serverRow.index, ListView.Contain)
    }
}
