import QtQuick
import QtQuick.Controls
import Vexil.App

// The plans the balance can buy: the VIP card (a personal server: its period and country are chosen here)
// and the premium plans. A purchase the balance does not cover asks for a top-up instead.
RoutePage {
    id: page
    objectName: "subscriptionsListPage"
    // A placeholder card while the plans load, and the spinner of a purchase.
    readonly property int placeholderHeight: 120
    readonly property int spinnerSize: 48
    readonly property int spinnerStroke: 3
    readonly property BillingStore billing: provided ? provided.billingStore : null
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property LocaleStore locale: LocaleStore {}
    readonly property bool russian: locale.selectLocalization.toLowerCase() === "ru"
    readonly property var activeUserPlan: userStore ? userStore.activeUserPlan : ({})
    readonly property var currentPlan: activeUserPlan.activePlanDetails || ({})
    readonly property var vipCountry: billing ? billing.vipCountry : ({})
    readonly property bool loading: billing === null || billing.isLoadingBilling
    readonly property bool empty: !loading && billing.premiumPlansList.count === 0

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Subscriptions")

    ShimmerWidgetList {
        objectName: "plansLoading"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingLarge }
        visible: page.loading
        count: 4
        barHeight: page.placeholderHeight
    }

    EmptyStateWidget {
        objectName: "plansEmpty"
        anchors.centerIn: parent
        visible: page.empty
        text: qsTr("Empty")
    }

    Flickable {
        id: scroller
        objectName: "plansList"
        anchors.fill: parent
        anchors.margins: UIThemes.units.spacingLarge
        visible: !page.loading && !page.empty
        clip: true
        contentHeight: plans.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollbarWidget {}

        // A control that takes the keyboard focus (Tab, or a screen reader's focus) is scrolled into view.
        function reveal(item) {
            let ancestor = item
            while (ancestor && ancestor !== plans)
                ancestor = ancestor.parent
            if (!ancestor)
                return
            const top = plans.mapFromItem(item, 0, 0).y
            if (top < contentY)
                contentY = Math.max(0, top - UIThemes.units.spacingLarge)
            else if (top + item.height > contentY + height)
                contentY = Math.min(contentHeight - height, top + item.height - height + UIThemes.units.spacingLarge)
        }
        Connections {
            target: page.Window.window
            function onActiveFocusItemChanged() { scroller.reveal(page.Window.activeFocusItem) }
        }

        Column {
            id: plans
            width: scroller.width - UIThemes.units.spacingMedium
            spacing: UIThemes.units.spacingLarge

            PlanWidget {
                objectName: "vipPlan"
                width: parent.width
                visible: page.billing !== null && page.billing.vipPlansList.count > 0
                plan: page.billing ? page.billing.vipPlan : ({})
                currentPlan: page.currentPlan
                periodModel: page.billing ? page.billing.vipPlansList : null
                russian: page.russian
                extraControl: vipCountryButton
                onPeriodChosen: (planId) => page.billing.setVipPlan(planId)
                // Without a chosen country there is nothing to buy yet.
                onBuy: if (page.vipCountry.id) page.billing.setNewPlan(plan.id, true)
            }

            // qmllint disable unqualified
            Repeater {
                model: page.billing ? page.billing.premiumPlansList : 0
                PlanWidget {
                    required property var model
                    width: parent ? parent.width : 0
                    visible: model.translations !== undefined && model.translations.length > 0
                    plan: model
                    currentPlan: page.currentPlan
                    russian: page.russian
                    onBuy: page.billing.setNewPlan(model.id, false)
                }
            }
            // qmllint enable unqualified
        }
    }

    // qmllint disable unqualified
    Component {
        id: vipCountryButton
        VipCountryButton {
            billing: page.billing
            localeKey: page.locale.selectLocalization.toUpperCase()
        }
    }
    // qmllint enable unqualified

    BlurBackgroundWidget {
        objectName: "buyingPlan"
        visible: page.billing !== null && page.billing.isBuyingPlan
        Accessible.role: Accessible.Animation
        Accessible.name: qsTr("Buying the plan...")
        LoadingIndicator { size: page.spinnerSize; strokeWidth: page.spinnerStroke }
    }

    BlurBackdroundDialogWidget {
        objectName: "fewBalanceDialog"
        visible: page.billing !== null && page.billing.fewBalanceAmount !== 0
        title: qsTr("Replenish your balance!")
        text: qsTr("There are not enough funds in your personal account to make a purchase.")
        yesLabel: qsTr("Replenish")
        noLabel: qsTr("Cancel")
        boxWidth: Math.min(UIThemes.units.dialogWidth, page.width - 2 * UIThemes.units.spacingLarge)
        onYes: {
            // The top-up lives in the personal block; leaving this page must not lose the store or the amount.
            const store = page.billing
            const amount = store.fewBalanceAmount
            MainStore.setNavigationBlock(Menu.PersonalSettings, MainStore.sidebarItems.indexOf(Menu.PersonalSettings))
            store.openReplenish(amount)
        }
        onNo: page.billing.setIsFewBalance(0)
    }
}
