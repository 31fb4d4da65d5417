import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 400
    height: 600

    Component {
        id: buttonComponent
        CustomButtonPrimary { width: 200; label: "Connect" }
    }
    Component {
        id: toggleComponent
        AnimatedToggle {}
    }
    Component {
        id: shimmerComponent
        ShimmerWidgetList { width: 300 }
    }
    SignalSpy { id: spy }

    TestCase {
        name: "Controls"
        when: windowShown

        function test_buttonTypesThatIgnoreTaps_data() {
            return [
                { tag: "primary", type: ButtonType.primary, taps: 1 },
                { tag: "secondary", type: ButtonType.secondary, taps: 1 },
                { tag: "blue", type: ButtonType.blue, taps: 1 },
                { tag: "disable", type: ButtonType.disable, taps: 0 },
                { tag: "loading", type: ButtonType.loading, taps: 0 },
            ]
        }
        function test_buttonTypesThatIgnoreTaps(data) {
            const button = createTemporaryObject(buttonComponent, root, { type: data.type })
            spy.signalName = "pressed"
            spy.target = button
            spy.clear()
            mouseClick(button)
            compare(spy.count, data.taps)
            compare(button.Accessible.name, "Connect")
            compare(button.Accessible.role, Accessible.Button)
        }

        function test_toggleAsksForTheInvertedValue() {
            const toggle = createTemporaryObject(toggleComponent, root, { value: true })
            spy.signalName = "changeRequested"
            spy.target = toggle
            spy.clear()
            mouseClick(toggle)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], false)
            compare(toggle.value, true, "the owner decides the value")
        }

        function test_shimmerListShowsTenBarsByDefault() {
            const list = createTemporaryObject(shimmerComponent, root)
            waitForRendering(list)
            let bars = 0
            for (let i = 0; i < list.children.length; ++i)
                if (list.children[i].barHeight !== undefined)
                    ++bars
            compare(bars, 10)
        }
    }
}
