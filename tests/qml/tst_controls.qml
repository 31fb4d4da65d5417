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
    Component {
        id: tabComponent
        Row {
            property alias page: page
            AppButton { objectName: "before"; width: 20; height: 20 }
            RoutePage {
                id: page
                width: 100
                height: 20
                Row {
                    AppButton { objectName: "first"; width: 20; height: 20 }
                    AppButton { objectName: "second"; width: 20; height: 20 }
                }
            }
            AppButton { objectName: "after"; width: 20; height: 20 }
        }
    }
    Component {
        id: exclusivePairComponent
        Row {
            property alias first: first
            property alias second: second
            AppButton { id: first; objectName: "first"; width: 20; height: 20; checkable: true; autoExclusive: true; checked: true }
            AppButton { id: second; objectName: "second"; width: 20; height: 20; checkable: true; autoExclusive: true }
        }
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
            spy.signalName = "clicked"
            spy.target = button
            spy.clear()
            mouseClick(button)
            compare(spy.count, data.taps)
            // The keyboard and the accessibility tree are held back the same way.
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            button.accessiblePressAction()
            compare(spy.count, 4 * data.taps)
            compare(button.Accessible.name, "Connect")
            compare(button.Accessible.role, Accessible.Button)
        }

        // An opened page holds the focus itself: Tab goes into it and Shift+Tab back out of it.
        function test_tabFromAnOpenedPage_data() {
            return [
                { tag: "Tab", modifiers: Qt.NoModifier, key: Qt.Key_Tab, reached: "first" },
                { tag: "Shift+Tab", modifiers: Qt.ShiftModifier, key: Qt.Key_Backtab, reached: "before" },
            ]
        }
        function test_tabFromAnOpenedPage(data) {
            const row = createTemporaryObject(tabComponent, root)
            row.page.forceActiveFocus()
            keyClick(data.key, data.modifiers)
            const focused = row.Window.activeFocusItem
            compare(focused ? focused.objectName : "", data.reached)
            verify(focused.visualFocus, "the ring shows for a focus that came by keyboard")
            keyClick(Qt.Key_Tab)
            compare(row.Window.activeFocusItem.objectName, data.reached === "first" ? "second" : "first")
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

        // Space, Return and the tree's Press agree on an exclusive pair: the checked one stays checked, the other
        // takes the check from it.
        function test_anExclusivePairIsCheckedAlikeByEveryPress_data() {
            return [ { tag: "Space", press: function(button) { button.forceActiveFocus(Qt.TabFocusReason); keyClick(Qt.Key_Space) } },
                     { tag: "Return", press: function(button) { button.forceActiveFocus(Qt.TabFocusReason); keyClick(Qt.Key_Return) } },
                     { tag: "Press action", press: function(button) { button.accessiblePressAction() } },
                     { tag: "Toggle action", press: function(button) { button.accessibleToggleAction() } } ]
        }
        function test_anExclusivePairIsCheckedAlikeByEveryPress(data) {
            const pair = createTemporaryObject(exclusivePairComponent, root)
            spy.signalName = "clicked"
            spy.target = pair.first
            spy.clear()
            data.press(pair.first)
            compare(spy.count, 1)
            compare([pair.first.checked, pair.second.checked], [true, false], "the checked one stays checked")
            data.press(pair.second)
            compare([pair.first.checked, pair.second.checked], [false, true], "the other takes the check")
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
