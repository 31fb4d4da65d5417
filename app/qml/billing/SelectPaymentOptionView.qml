import QtQuick
import Vexil.App

// The second top-up step: the applied coupon, and the chosen system's payment options with their search.
RoutePage {
    id: page
    objectName: "selectPaymentOptionView"
    readonly property BillingStore billingStore: provided ? provided.billingStore : null
    readonly property var couponResult: billingStore ? billingStore.checkCouponResult : ({})
    readonly property var system: billingStore ? billingStore.selectedPaymentSystem : ({})
    readonly property var option: billingStore ? billingStore.selectedPaymentOption : ({})
    readonly property bool couponApplied: couponResult.canApply === true
    readonly property string systemName: BillingTexts.capitalizeFirstLetter(system.name || "")

    Accessible.role: Accessible.Pane
    Accessible.name: systemName

    Column {
        id: form
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingHuge; topMargin: UIThemes.units.spacingSmall }
        spacing: UIThemes.units.spacingLarge

        BlockRefillBuilder {
            width: parent.width
            visible: page.couponApplied
            title: qsTr("Discount coupon")
            CouponText {
                width: parent.width
                coupon: page.billingStore ? page.billingStore.appliedCoupon : ""
            }
        }

        BlockRefillBuilder {
            width: parent.width
            title: page.systemName

            CustomTextField {
                id: optionSearch
                keyName: "searchPaymentsOption"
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
                onTextChanged: {
                    if (page.billingStore && text !== page.billingStore.paymentOptionSearchText) {
                        page.billingStore.setPaymentOptionSearchText(text)
                        page.billingStore.handlePaymentsOptionSearch(text)
                    }
                }
                Binding {
                    target: optionSearch
                    property: "text"
                    value: page.billingStore ? page.billingStore.paymentOptionSearchText : ""
                }
            }
        }
    }

    BillingListBuilder {
        objectName: "paymentOptions"
        anchors { left: parent.left; right: parent.right; top: form.bottom; bottom: parent.bottom }
        anchors.leftMargin: UIThemes.units.spacingHuge
        anchors.rightMargin: UIThemes.units.spacingMedium
        anchors.topMargin: UIThemes.units.spacingCompact
        listName: page.systemName
        model: page.billingStore ? page.billingStore.paymentOptionsList : null
        selectedName: page.option.name || ""
        busy: page.billingStore !== null && page.billingStore.isSearchingPaymentOptions
        onItemTapped: (row) => page.billingStore.selectPaymentOption(row)
    }

    ActionRefillButtonBuilder {
        objectName: "refillAction"
        label: qsTr("Replenish")
        kind: ButtonType.blue
        busy: page.billingStore !== null && page.billingStore.isLoadingRefill
        onPressed: if (page.billingStore) page.billingStore.fetchPaymentUrl()
    }
}
