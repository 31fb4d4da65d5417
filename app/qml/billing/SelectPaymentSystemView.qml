import QtQuick
import Vexil.App

// The first top-up step: the amount (unless it is fixed), the coupon, and the payment system.
RoutePage {
    id: page
    objectName: "selectPaymentSystemView"
    readonly property BillingStore billingStore: provided ? provided.billingStore : null
    readonly property bool amountFixed: extra !== undefined && extra !== null && Number(extra.amount || 0) !== 0
    readonly property var couponResult: billingStore ? billingStore.checkCouponResult : ({})
    readonly property var balance: billingStore ? billingStore.userBalance : ({})
    readonly property var system: billingStore ? billingStore.selectedPaymentSystem : ({})
    readonly property bool couponApplied: couponResult.canApply === true
    readonly property bool hasCouponText: billingStore !== null && billingStore.couponText.length > 0

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Payment systems")

    Column {
        id: form
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingHuge; topMargin: UIThemes.units.spacingSmall }
        spacing: UIThemes.units.spacingLarge

        BlockRefillBuilder {
            width: parent.width
            visible: !page.amountFixed
            title: qsTr("The amount of the deposit")

            CustomTextField {
                id: amountField
                keyName: "refillAmount"
                width: parent.width
                height: UIThemes.units.controlHeightLarge
                implicitHeight: UIThemes.units.controlHeightLarge
                hint: qsTr("The amount of the deposit")
                textColor: UIThemes.colors.colorWhite
                textStyle: UIThemes.BodyMedium
                prefix: page.balance.currency === "EUR" ? euro : null
                // Only the leading run of digits stays: a whole number or nothing. Its leading zeros go, so
                // that digits typed after the "0" the field starts with are the amount ("25", not "025").
                onTextChanged: {
                    const digits = /^\d+/.exec(text)
                    const kept = digits ? digits[0].replace(/^0+(?=\d)/, "") : ""
                    if (page.billingStore && kept !== page.billingStore.refillAmountText)
                        page.billingStore.setRefillAmountText(kept)
                    if (kept !== text)
                        text = kept
                }
                // The store's text reaches the field whenever it changes (an emptied field left becomes "0");
                // a Binding element, unlike a property binding, survives the field's own edits.
                Binding {
                    target: amountField
                    property: "text"
                    value: page.billingStore ? page.billingStore.refillAmountText : ""
                }
                Connections {
                    target: amountField.input
                    function onActiveFocusChanged() {
                        if (!amountField.input.activeFocus && page.billingStore)
                            page.billingStore.refillAmountFocusLost()
                    }
                }
                Component {
                    id: euro
                    AppText {
                        textStyle: UIThemes.BodyMedium
                        text: "€"
                    }
                }
            }
        }

        BlockRefillBuilder {
            width: parent.width
            title: qsTr("Discount coupon")

            CouponText {
                visible: page.couponApplied
                width: parent.width
                coupon: page.billingStore ? page.billingStore.appliedCoupon : ""
            }
            CustomTextField {
                id: couponField
                keyName: "coupon"
                visible: !page.couponApplied
                width: parent.width
                height: UIThemes.units.controlHeightLarge
                implicitHeight: UIThemes.units.controlHeightLarge
                hint: qsTr("Discount coupon")
                textColor: UIThemes.colors.colorWhite
                textStyle: UIThemes.BodyMedium
                onTextChanged: if (page.billingStore && text !== page.billingStore.couponText)
                                   page.billingStore.setCouponText(text)
                // A checked coupon empties the store's text, and the field with it.
                Binding {
                    target: couponField
                    property: "text"
                    value: page.billingStore ? page.billingStore.couponText : ""
                }
            }
        }

        AppText {
            id: systemsTitle
            width: parent.width
            textStyle: UIThemes.Subtitle
            text: qsTr("Payment systems")
            Accessible.role: Accessible.Heading
        }
    }

    BillingListBuilder {
        objectName: "paymentSystems"
        anchors { left: parent.left; right: parent.right; top: form.bottom; bottom: parent.bottom }
        anchors.leftMargin: UIThemes.units.spacingHuge
        anchors.rightMargin: UIThemes.units.spacingMedium
        anchors.topMargin: UIThemes.units.spacingCompact
        listName: qsTr("Payment systems")
        model: page.billingStore ? page.billingStore.paymentSystemList : null
        selectedName: page.system.name || ""
        onItemTapped: (row) => page.billingStore.selectPaymentSystem(row)
    }

    ActionRefillButtonBuilder {
        objectName: "refillAction"
        label: page.hasCouponText ? qsTr("Apply the coupon") : qsTr("Replenish")
        kind: page.hasCouponText ? ButtonType.primary : ButtonType.blue
        busy: page.billingStore !== null && page.billingStore.isLoadingRefill
        onPressed: {
            if (!page.billingStore)
                return
            if (page.hasCouponText)
                page.billingStore.checkCoupon()
            else
                page.billingStore.openSelectPaymentOptional()
        }
    }
}
