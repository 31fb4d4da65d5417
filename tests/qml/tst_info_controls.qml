import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 600
    height: 700

    Component {
        id: faqComponent
        FAQItem { width: 400; question: "How do I connect?"; answer: "Press the large button." }
    }
    Component {
        id: cardComponent
        ContactCardWidget { width: 120; accessibleName: "Website" }
    }
    SignalSpy { id: spy }

    TestCase {
        name: "InfoControls"
        when: windowShown

        function child(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const found = item.children[i].objectName === name ? item.children[i] : child(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        // A tap opens the answer and turns the arrow over in 300 ms; the next tap closes and turns it back.
        function test_faqItemOpensAndClosesItsAnswer() {
            const item = createTemporaryObject(faqComponent, root)
            const header = child(item, "header")
            const answer = child(item, "answer")
            const arrow = child(item, "arrow")
            verify(!answer.visible)
            const closedHeight = item.height

            mouseClick(header)
            verify(arrow.rotation < 180, "the arrow turns rather than jumps")
            verify(answer.visible)
            compare(header.Accessible.checked, true)
            tryVerify(() => item.height > closedHeight, 1000, "the open row makes room for its answer")
            tryCompare(arrow, "rotation", 180, 1000)

            mouseClick(header)
            verify(arrow.rotation > 0, "the arrow turns back rather than jumps")
            verify(!answer.visible)
            tryCompare(item, "height", closedHeight)
            tryCompare(arrow, "rotation", 0, 1000)
        }

        function test_contactCardPicture_data() {
            return [
                { tag: "vector", image: "assets/desktop_icons/contacts_tlg.svg", vector: true, raster: false },
                { tag: "raster", image: "assets/desktop_images/logo_element.png", vector: false, raster: true },
            ]
        }
        function test_contactCardPicture(data) {
            const card = createTemporaryObject(cardComponent, root, { image: data.image })
            compare(child(card, "vectorImage").visible, data.vector)
            compare(child(card, "vectorImage").valid, data.vector)
            compare(child(card, "rasterImage").visible, data.raster)
            if (data.raster)
                tryCompare(child(card, "rasterImage"), "status", Image.Ready)
            compare(card.height, card.width)
        }

        // A card reports a tap anywhere on it; the live chat's card, without an action, reports none.
        function test_contactCardTap_data() {
            return [
                { tag: "with an action", interactive: true, taps: 1 },
                { tag: "without an action", interactive: false, taps: 0 },
            ]
        }
        function test_contactCardTap(data) {
            const card = createTemporaryObject(cardComponent, root, {
                image: "assets/desktop_icons/contacts_jivo.svg", interactive: data.interactive })
            spy.clear()
            spy.target = card
            spy.signalName = "tapped"
            mouseClick(card, 10, card.height - 10)
            compare(spy.count, data.taps)
        }
    }
}
