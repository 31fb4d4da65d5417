import QtQuick
import QtQuick.Controls
import Vexil.App

// The balance: the amount, the way to a top-up, and the paid invoices with their search.
RoutePage {
    id: page
    objectName: "balanceScreen"
    readonly property BillingStore billingStore: provided ? provided.billingStore : null
    readonly property var balance: billingStore ? billingStore.userBalance : ({})
    readonly property bool hasHistory: billingStore !== null && billingStore.billingHistoryList.count > 0
    // Without invoices and without a search under way there is nothing to search in.
    readonly property bool onlyEmpty: billingStore !== null && !hasHistory && billingStore.historySearchText === ""
                                      && !billingStore.isSearchingHistory && !loading
    // The first load of the billing data, before there is anything to show.
    readonly property bool loading: billingStore !== null && billingStore.isLoadingBilling && !hasHistory

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Your balance")

    AppBarBalanceWidget {
        id: header
        objectName: "balanceHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: qsTr("Your balance")
        amount: BillingTexts.commaDecimals(page.balance.amount || 0)
        currency: page.balance.currency || ""
    }

    CustomButtonPrimary {
        id: replenish
        objectName: "replenish"
        anchors { left: parent.left; right: parent.right; top: header.bottom; margins: UIThemes.units.spacingHuge; topMargin: UIThemes.units.spacingSmall }
        label: qsTr("Replenish")
        type: ButtonType.blue
        onClicked: if (page.billingStore) page.billingStore.openReplenish(0)
    }

    Item {
        id: history
        anchors { left: parent.left; right: parent.right; top: replenish.bottom; bottom: parent.bottom }
        anchors.topMargin: UIThemes.units.spacingLarge

        ShimmerWidgetList {
            objectName: "historyLoading"
            anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: UIThemes.units.spacingHuge; rightMargin: UIThemes.units.spacingHuge }
            visible: page.loading
            count: 6
        }
        EmptyStateWidget {
            objectName: "historyEmpty"
            anchors.centerIn: parent
            visible: page.onlyEmpty
            text: qsTr("Empty")
        }

        Flickable {
            id: scroller
            objectName: "historyScroller"
            anchors.fill: parent
            anchors.leftMargin: UIThemes.units.spacingHuge
            anchors.rightMargin: UIThemes.units.spacingMedium
            visible: !page.onlyEmpty && !page.loading
            clip: true
            contentWidth: width
            contentHeight: column.height + UIThemes.units.spacingHuge
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: CustomScrollbarWidget {}

            Column {
                id: column
                width: scroller.width - UIThemes.units.spacingMedium
                spacing: UIThemes.units.spacingCompact

                CustomTextField {
                    id: historySearch
                    keyName: "searchPayment"
                    width: parent.width
                    height: UIThemes.units.controlHeight
                    implicitHeight: UIThemes.units.controlHeight
                    hint: qsTr("Search")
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
                        if (page.billingStore && text !== page.billingStore.historySearchText) {
                            page.billingStore.setHistorySearchText(text)
                            page.billingStore.handleBillingHistorySearch(text)
                        }
                    }
                    Binding {
                        target: historySearch
                        property: "text"
                        value: page.billingStore ? page.billingStore.historySearchText : ""
                    }
                }
                ShimmerWidgetList {
                    objectName: "historyShimmer"
                    width: parent.width
                    visible: page.billingStore !== null && page.billingStore.isSearchingHistory
                    count: 10
                }
                EmptyStateWidget {
                    objectName: "historySearchEmpty"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: page.billingStore !== null && !page.billingStore.isSearchingHistory && !page.hasHistory
                    text: qsTr("Empty")
                }
                Column {
                    objectName: "invoices"
                    width: parent.width
                    spacing: UIThemes.units.spacingSmall
                    visible: page.billingStore !== null && !page.billingStore.isSearchingHistory
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Invoices")

                    Repeater {
                        model: page.billingStore ? page.billingStore.billingHistoryList : null
                        delegate: InvoiceCard {
                            required property var model
                            width: parent ? parent.width : 0
                            invoiceId: model.id
                            created: BillingTexts.invoiceTime(model.created)
                            price: (model.currency === "EUR" ? "€" : "") + BillingTexts.invoicePrice(model.price)
                        }
                    }
                }
            }
        }
    }
}
