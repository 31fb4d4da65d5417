import QtQuick
import Vexil.App

// The top-up: the header with the amount (and its discounted value under a coupon), the current step below
// it, the wait while an invoice is checked, and the dialog of the invoice's state.
RouteShell {
    id: shell
    objectName: "refillBalanceScreen"
    readonly property BillingStore billingStore: provided ? provided.billingStore : null
    readonly property var topExtra: entries.length > 0 ? entries[entries.length - 1].extra : undefined
    readonly property bool isBack: topExtra !== undefined && topExtra !== null && topExtra.isBack === true
    readonly property var couponResult: billingStore ? billingStore.checkCouponResult : ({})
    readonly property var balance: billingStore ? billingStore.userBalance : ({})
    readonly property int paymentState: billingStore ? billingStore.statePayment : -1

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("The amount of the deposit")

    AppBarBalanceWidget {
        id: header
        objectName: "refillHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        showBack: shell.isBack
        title: qsTr("The amount of the deposit")
        amount: shell.billingStore ? BillingTexts.refillAmount(shell.billingStore.refillAmountText) : ""
        discountedAmount: shell.billingStore
                          ? BillingTexts.discountedAmount(shell.couponResult.discount || 0,
                                                          shell.billingStore.refillAmountText)
                          : ""
        currency: shell.balance.currency || ""
    }

    RouterOutlet {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        entries: shell.entries
        level: shell.level
        provided: shell.provided
    }

    BlurBackgroundWidget {
        objectName: "checkingPayment"
        visible: shell.billingStore !== null && shell.billingStore.isCheckingPayment
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Checking the payment...")
        LoadingIndicator {}
    }

    // Unknown (0) and closed (3) tell what went wrong; paid (2) leads back to the balance; pending (1) and none
    // show nothing.
    BlurBackdroundDialogWidget {
        objectName: "paymentStateDialog"
        visible: shell.paymentState === 0 || shell.paymentState === 2 || shell.paymentState === 3
        title: shell.paymentState === 2 ? qsTr("Payment completed successfully, the request is being processed")
                                 : qsTr("Attention!")
        text: shell.paymentState === 0 ? qsTr("An error occurred while refill. Please try again later.")
            : shell.paymentState === 3 ? qsTr("This payment link has expired. Please create a new payment link and try again.")
                                : ""
        yesLabel: shell.paymentState === 2 ? qsTr("On main") : qsTr("Close")
        showNo: false
        boxWidth: Math.min(UIThemes.units.dialogWidth, shell.width - 2 * UIThemes.units.spacingLarge)
        onYes: {
            if (shell.paymentState === 2)
                shell.billingStore.openMainBalanceScreen()
            else
                shell.billingStore.setStatePayment(-1)
        }
    }
}
