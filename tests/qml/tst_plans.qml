import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 500
    height: 900

    // A logo as the backend sends it: an SVG in a data address.
    readonly property string goodLogo: "data:image/svg+xml;base64," + Qt.btoa(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\"/></svg>")

    function plan(fields) {
        return Object.assign({ id: 7, typE: 2, productId: "pro", price: 4.5, duration: 3, fakePrice: 5,
                               currency: "EUR", description: "Plain name",
                               translations: [{ priceDesc: "Pro", desc: "Fast servers", logo: root.goodLogo,
                                                featuresItems: [{ text: "Ten devices", icon: "" }] }] }, fields)
    }

    // The VIP plans as the store's list gives them ("id" cannot be a ListElement's role).
    ListModel {
        id: periods
        Component.onCompleted: {
            append({ id: 11, duration: 1, productId: "vip_1m" })
            append({ id: 12, duration: 6, productId: "vip_6m" })
            append({ id: 13, duration: 0, productId: "vip_forever" })
        }
    }

    Component {
        id: cardComponent
        PlanWidget { width: 400 }
    }
    SignalSpy { id: buySpy; signalName: "buy" }
    SignalSpy { id: periodSpy; signalName: "periodChosen" }

    TestCase {
        name: "PlanWidget"
        when: windowShown

        function makeCard(properties) {
            const card = createTemporaryObject(cardComponent, root, properties)
            buySpy.target = card
            buySpy.clear()
            periodSpy.target = card
            periodSpy.clear()
            return card
        }

        function test_button_follows_the_current_plan_data() {
            return [
                { tag: "current", type: 2, current: 2, label: "Current tariff", kind: ButtonType.disable, buys: 0 },
                { tag: "current even for VIP", type: 4, current: 4, label: "Current tariff", kind: ButtonType.disable,
                  buys: 0 },
                { tag: "not for sale", type: 0, current: 2, label: "Buy", kind: ButtonType.disable, buys: 0 },
                { tag: "switch to free", type: 1, current: 2, label: "Switch", kind: ButtonType.blue, buys: 1 },
                { tag: "buy", type: 3, current: 2, label: "Buy", kind: ButtonType.blue, buys: 1 },
            ]
        }
        function test_button_follows_the_current_plan(data) {
            const card = makeCard({ plan: root.plan({ typE: data.type }), currentPlan: { typE: data.current } })
            const button = findChild(card, "planButton")
            compare(button.label, data.label)
            compare(button.type, data.kind)
            compare(button.Accessible.name, data.label + ": Pro")
            mouseClick(button)
            compare(buySpy.count, data.buys)
        }

        function test_price_block_data() {
            return [
                { tag: "with total", price: 4.5, fake: 5, price_shown: true, total_shown: true },
                { tag: "no fake price", price: 4.5, fake: 0, price_shown: true, total_shown: false },
                { tag: "free", price: 0, fake: 5, price_shown: false, total_shown: false },
            ]
        }
        function test_price_block(data) {
            const card = makeCard({ plan: root.plan({ price: data.price, fakePrice: data.fake }) })
            compare(findChild(card, "price").visible, data.price_shown)
            compare(findChild(card, "total").visible, data.total_shown)
            if (data.total_shown)
                compare(findChild(card, "total").text, "13.50 EUR for 3 months")
        }

        function test_logo_and_title() {
            let card = makeCard({ plan: root.plan({}) })
            tryCompare(findChild(card, "logo"), "visible", true)
            compare(card.title, "Pro")
            card = makeCard({ plan: root.plan({ translations: [{ priceDesc: "Pro", logo: "data:image/svg+xml;base64,@@" }] }) })
            wait(50)
            compare(findChild(card, "logo").visible, false)
            card = makeCard({ plan: root.plan({ translations: [] }) })
            compare(card.title, "Plain name")
            compare(findChild(card, "logo").visible, false)
        }

        function test_periods_choose_a_plan() {
            const card = makeCard({ plan: root.plan({ productId: "vip_6m", duration: 6 }), periodModel: periods })
            compare(findChild(card, "ownPeriod").visible, false)
            const labels = [findChild(card, "period0").label, findChild(card, "period1").label,
                            findChild(card, "period2").label]
            compare(labels, ["1 month", "6 months", "∞"])
            compare(findChild(card, "period1").selected, true)
            compare(findChild(card, "period0").selected, false)
            mouseClick(findChild(card, "period2"))
            compare(periodSpy.count, 1)
            compare(periodSpy.signalArguments[0][0], 13)
        }

        function test_a_plan_without_periods_shows_its_own_untappable_cell() {
            const card = makeCard({ plan: root.plan({ duration: 12 }) })
            const own = findChild(card, "ownPeriod")
            compare(own.visible, true)
            compare(own.label, "12 months")
            mouseClick(own)
            compare(periodSpy.count, 0)
        }
    }
}
