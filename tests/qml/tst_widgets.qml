import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 600
    height: 700

    Component {
        id: optionsComponent
        OptionsButtonWidget { width: 300; title: "Countries" }
    }
    Component {
        id: tileComponent
        CustomExpansionTileWidget {
            width: 300
            title: "Referral code"
            Rectangle { width: 300; height: 80; color: "red" }
        }
    }
    Component {
        id: alertComponent
        CustomPCAlertDialog { Text { text: "Sign out?" } }
    }
    Component {
        id: plainButton
        AppButton { width: 60; height: 30 }
    }
    Component {
        id: errorScreenComponent
        ErrorScreen { width: 400; height: 700 }
    }
    Component {
        id: adaptiveComponent
        AdaptiveScreen {
            desktop: Component { Item { objectName: "desktop" } }
            phone: Component { Item { objectName: "phone" } }
            fallback: Component { Item { objectName: "fallback" } }
        }
    }
    Component {
        id: bottomBarComponent
        CustomBottomBarWidget {}
    }
    Component {
        id: iconComponent
        SvgIcon { width: 48; height: 48 }
    }
    SignalSpy { id: spy }
    SignalSpy { id: otherSpy }

    TestCase {
        name: "Widgets"
        when: windowShown

        function iconOf(row) {
            const items = []
            const walk = function(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.visible && child.countryCode !== undefined)
                        items.push("flag")
                    if (child.visible && child.valid !== undefined && child.source !== undefined && child.valid)
                        items.push("vector")
                    walk(child)
                }
            }
            walk(row)
            return items.join(",")
        }

        function test_optionsRowIcon_data() {
            return [
                { tag: "vector icon", icon: "assets/desktop_icons/world.svg", shown: "vector" },
                { tag: "flag by code", icon: "fi", shown: "flag" },
                { tag: "unknown code", icon: "zz", shown: "" },
                { tag: "nothing", icon: "", shown: "" },
            ]
        }
        function test_optionsRowIcon(data) {
            const row = createTemporaryObject(optionsComponent, root, { iconSource: data.icon })
            compare(iconOf(row), data.shown)
            compare(row.Accessible.name, "Countries")
        }

        function test_anInterceptedRowReportsTheAlternativeTap() {
            const row = createTemporaryObject(optionsComponent, root)
            spy.target = row
            spy.signalName = "tapped"
            otherSpy.target = row
            otherSpy.signalName = "alternativeTapped"
            spy.clear()
            otherSpy.clear()
            mouseClick(row)
            compare(spy.count, 1)
            row.intercepted = true
            mouseClick(row)
            compare(spy.count, 1)
            compare(otherSpy.count, 1)
            // The keys report it once each, as the pointer does.
            row.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(spy.count, 1)
            compare(otherSpy.count, 3)
        }

        function test_theTileOpensAndClosesOnItsTitle() {
            const tile = createTemporaryObject(tileComponent, root)
            const body = findChild(tile, "body")
            compare(body.height, 0)
            mouseClick(findChild(tile, "header"))
            verify(tile.expanded)
            tryCompare(body, "height", 80)
            mouseClick(findChild(tile, "header"))
            tryCompare(body, "height", 0)
        }

        function test_theAlertBoxShowsNoOnlyWhenAsked() {
            const box = createTemporaryObject(alertComponent, root)
            const yes = findChild(box, "yes")
            const no = findChild(box, "no")
            verify(!no.visible)
            compare(yes.label, "Yes")
            box.showNo = true
            verify(no.visible)
            compare(no.label, "No")
            spy.target = box
            spy.signalName = "no"
            spy.clear()
            mouseClick(no)
            compare(spy.count, 1)
        }

        function test_errorScreenOffersUpdateOnlyAfterAFailure_data() {
            return [
                { tag: "loading", isError: false, isLoading: true, update: false },
                { tag: "failed, retrying", isError: true, isLoading: true, update: false },
                { tag: "failed", isError: true, isLoading: false, update: true },
            ]
        }
        function test_errorScreenOffersUpdateOnlyAfterAFailure(data) {
            const screen = createTemporaryObject(errorScreenComponent, root, { isError: data.isError, isLoading: data.isLoading })
            const update = findChild(screen, "update")
            // The text and the button are not even built while they are not shown.
            compare(update !== null && update.visible, data.update)
            if (!data.update)
                return
            compare(update.label, "Update")
            spy.target = screen
            spy.signalName = "refresh"
            spy.clear()
            mouseClick(update)
            compare(spy.count, 1)
            // The retry hides the button but keeps it, and shows the same one again when the retry fails.
            screen.isLoading = true
            compare(update.visible, false)
            screen.isLoading = false
            compare(findChild(screen, "update"), update)
            compare(update.visible, true)
        }

        // A retry shown while the keyboard rests on nothing takes the focus; one shown while a control holds it
        // leaves it there.
        function test_errorScreenOffersItsRetryToAnIdleKeyboard_data() {
            return [ { tag: "nothing focused", held: false }, { tag: "a control focused", held: true } ]
        }
        function test_errorScreenOffersItsRetryToAnIdleKeyboard(data) {
            const other = createTemporaryObject(plainButton, root, { x: 420 })
            const screen = createTemporaryObject(errorScreenComponent, root, { isError: true, isLoading: true })
            if (data.held)
                other.forceActiveFocus()
            else
                root.Window.contentItem.forceActiveFocus()
            screen.isLoading = false
            const update = findChild(screen, "update")
            tryVerify(function() { return update.visible })
            if (data.held) {
                wait(50)
                verify(other.activeFocus, "the control keeps the keyboard")
            } else {
                tryVerify(function() { return update.activeFocus }, 1000, "the retry takes the keyboard")
                spy.target = screen
                spy.signalName = "refresh"
                spy.clear()
                keyClick(Qt.Key_Space)
                compare(spy.count, 1, "Space retries")
            }
        }

        // The failure's words are read out as one label; with none there is no empty label in the tree.
        function test_errorScreenLabelsOnlyWords_data() {
            return [ { tag: "no words", title: "", message: "", name: "", ignored: true },
                     { tag: "a message", title: "", message: "No internet", name: "No internet", ignored: false },
                     { tag: "both", title: "Error", message: "Try again", name: "Error\nTry again", ignored: false } ]
        }
        function test_errorScreenLabelsOnlyWords(data) {
            const screen = createTemporaryObject(errorScreenComponent, root,
                                                 { isError: true, title: data.title, message: data.message })
            const label = findChild(screen, "failureText")
            verify(label !== null)
            compare(label.Accessible.ignored, data.ignored)
            compare(label.Accessible.name, data.name)
        }

        function test_adaptiveScreenPicksTheVariantOfTheFormFactor() {
            const screen = createTemporaryObject(adaptiveComponent, root)
            compare(screen.item.objectName, "desktop")
            screen.formFactor = "phone"
            compare(screen.item.objectName, "phone")
            screen.formFactor = "watch"
            compare(screen.item.objectName, "fallback")
        }

        function test_theBottomBarLinkAsksForTheChat() {
            const bar = createTemporaryObject(bottomBarComponent, root)
            spy.target = bar
            spy.signalName = "chatRequested"
            spy.clear()
            const link = findChild(bar, "chatLink")
            compare(link.Accessible.name, "24/7 online chat")
            mouseClick(link)
            compare(spy.count, 1)
        }

        function test_anIconIsDrawnInTheColourAskedFor() {
            const icon = createTemporaryObject(iconComponent, root, { source: "assets/desktop_icons/plus.svg", color: "#67D188" })
            verify(icon.valid)
            compare(icon.implicitWidth, 24)
            const image = grabImage(icon)
            compare(image.pixel(24, 24), Qt.color("#67D188"), "the cross's centre in the tint")
            verify(!Qt.colorEqual(image.pixel(2, 2), "#67D188"), "only the strokes are tinted")

            const missing = createTemporaryObject(iconComponent, root, { source: "assets/icons/none.svg" })
            verify(!missing.valid, "a missing icon draws nothing")
        }
    }
}
