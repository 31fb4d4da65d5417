import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 600
    height: 700

    Component {
        id: arcComponent
        CurvedProgressArc { width: 200; height: 200 }
    }
    Component {
        id: pictureComponent
        AssetPicture {}
    }
    Component {
        id: buttonComponent
        ConnectButtonWidget { accessibleName: "Connect" }
    }
    Component {
        id: serverComponent
        ServerVpnItemButtonWidget { width: 320; isoCode: "de"; title: "Germany" }
    }
    Component {
        id: tabsComponent
        ServerTabsWidget {
            width: 320
            titles: ["Countries", "Favorites"]
            icons: ["assets/desktop_icons/world.svg", "assets/desktop_icons/heart.svg"]
        }
    }
    Component {
        id: statusComponent
        ConnectionStatusLine { width: 360 }
    }
    SignalSpy { id: spy }
    SignalSpy { id: otherSpy }

    TestCase {
        name: "VpnWidgets"
        when: windowShown

        function listen(target, signalName, otherSignalName) {
            spy.signalName = ""
            spy.target = target
            spy.signalName = signalName
            spy.clear()
            if (otherSignalName) {
                otherSpy.signalName = ""
                otherSpy.target = target
                otherSpy.signalName = otherSignalName
                otherSpy.clear()
            }
        }

        // A point of a 200-pixel ring at `radius` from the centre, `angle` radians clockwise from twelve.
        function ringPoint(angle, radius) {
            return { x: Math.round(100 + radius * Math.sin(angle)), y: Math.round(100 - radius * Math.cos(angle)) }
        }
        // Points are picked off the antialiased edges, so a drawn one has exactly the arc's colour.
        function drawnAt(image, angle, radius) {
            const p = ringPoint(angle, radius)
            return Qt.colorEqual(image.pixel(p.x, p.y), "#67D188")
        }

        // Angles are clockwise from twelve; the band runs between radius 80 and 100.
        function test_theArcCoversExactlyItsSweep_data() {
            return [
                { tag: "zero", progress: 0, shown: 0, drawn: [], blank: [0.3, 1.6, 3.1, 4.7, 6.0] },
                { tag: "negative", progress: -0.5, shown: 0, drawn: [], blank: [0.3, 1.6, 3.1, 6.0] },
                { tag: "NaN", progress: NaN, shown: 0, drawn: [], blank: [0.3, 1.6, 3.1, 6.0] },
                // The square ends reach 10 pixels (0.11 rad on the band's middle) past either end of the sweep.
                { tag: "quarter", progress: 0.25, shown: 0.25, drawn: [-0.03, 0.1, 0.8, 1.5, 1.68], blank: [-0.3, 1.8, 3.1, 4.7] },
                { tag: "most", progress: 0.9, shown: 0.9, drawn: [0.1, 3.1, 5.6], blank: [-0.35] },
                { tag: "full", progress: 1, shown: 1, drawn: [-0.3, 0.3, 1.6, 3.1, 4.7, 6.0], blank: [] },
                { tag: "beyond full", progress: 1.5, shown: 1, drawn: [-0.3, 0.3, 1.6, 3.1, 4.7, 6.0], blank: [] },
            ]
        }
        function test_theArcCoversExactlyItsSweep(data) {
            const arc = createTemporaryObject(arcComponent, root, { progress: data.progress })
            compare(arc.progress, data.shown)
            const image = grabImage(arc)
            for (const angle of data.drawn)
                verify(drawnAt(image, angle, 90), "drawn at " + angle)
            for (const angle of data.blank)
                verify(!drawnAt(image, angle, 90), "blank at " + angle)
        }

        function test_theBandIsTwentyPixelsInsideTheEdgeInItsColour() {
            const arc = createTemporaryObject(arcComponent, root, { progress: 0.5 })
            const image = grabImage(arc)
            const middle = ringPoint(1.0, 90)
            compare(image.pixel(middle.x, middle.y), Qt.color("#67D188"))
            verify(drawnAt(image, 1.0, 98) && drawnAt(image, 1.0, 82), "the band's edges")
            verify(!drawnAt(image, 1.0, 77), "nothing inside the band")
            verify(!drawnAt(image, 0, 50) && !drawnAt(image, 0, 0), "the middle stays empty")

            arc.color = "#3D83FF"
            compare(grabImage(arc).pixel(middle.x, middle.y), Qt.color("#3D83FF"), "redrawn in a new colour")
            verify(!drawnAt(grabImage(arc), 1.0, 90))
        }

        function test_theArcRepaintsWhenTheProgressChanges() {
            const arc = createTemporaryObject(arcComponent, root, { progress: 0 })
            verify(!drawnAt(grabImage(arc), 1.5, 90))
            arc.progress = 0.5
            verify(drawnAt(grabImage(arc), 1.5, 90))
            arc.progress = 0
            verify(!drawnAt(grabImage(arc), 1.5, 90))
        }

        function test_aPictureIsCutToItsCornersAndTinted() {
            const flag = createTemporaryObject(pictureComponent, root, { width: 27, height: 27, radius: 8,
                                                                         source: Flags.source("de") })
            verify(flag.valid)
            let image = grabImage(flag)
            verify(!Qt.colorEqual(image.pixel(0, 0), "black"), "the corner is cut off")
            compare(image.pixel(13, 0), Qt.color("black"), "the top edge is whole")
            compare(image.pixel(13, 13), Qt.color("#FF0000"), "the middle stripe fills the square")

            const signal = createTemporaryObject(pictureComponent, root, { width: 18, height: 18, color: "#363656",
                                                                           source: "qrc:/assets/images/high_level_connection.png" })
            verify(signal.valid)
            image = grabImage(signal)
            compare(image.pixel(16, 10), Qt.color("#363656"), "the tallest bar in the tint")
            verify(!Qt.colorEqual(image.pixel(1, 1), "#363656"), "the space around the bars stays clear")

            const missing = createTemporaryObject(pictureComponent, root, { width: 27, height: 27, source: Flags.source("zz") })
            verify(!missing.valid, "no flag, no picture")
        }

        function test_theCentreShowsTheCrossOnlyWhenFull_data() {
            return [
                { tag: "disconnected", target: 0, icon: "connect" },
                { tag: "connecting", target: 0.6, icon: "connect" },
                { tag: "almost", target: 0.98, icon: "connect" },
                { tag: "connected", target: 0.99, icon: "x" },
                { tag: "over", target: 1, icon: "x" },
            ]
        }
        function test_theCentreShowsTheCrossOnlyWhenFull(data) {
            const button = createTemporaryObject(buttonComponent, root, { targetProgress: data.target })
            const icon = findChild(button, "centreIcon")
            compare(icon.source, "qrc:/assets/icons/" + data.icon + ".svg")
            verify(icon.valid)
            compare(icon.color, Qt.color("#67D188"))
        }

        function test_theRingEasesToItsTargetOverTheLastDurationGiven() {
            const button = createTemporaryObject(buttonComponent, root, { targetProgress: 0, animationDuration: 300 })
            const arc = findChild(button, "arc")
            compare(button.shownProgress, 0)
            // The state changes target and duration together, in either order: the later duration counts.
            button.targetProgress = 0.6
            button.animationDuration = 60000
            wait(200)
            verify(button.shownProgress > 0 && button.shownProgress < 0.3, "still early: " + button.shownProgress)
            compare(arc.progress, button.shownProgress)

            button.animationDuration = 200
            tryCompare(button, "shownProgress", 0.6, 2000)
            button.targetProgress = 0
            tryCompare(button, "shownProgress", 0, 2000)
            compare(arc.progress, 0)
        }

        function test_aButtonMadeAtATargetStartsThere() {
            const button = createTemporaryObject(buttonComponent, root, { targetProgress: 0.99, animationDuration: 500 })
            compare(button.shownProgress, 0.99)
        }

        function test_theRoundFaceAnswersTaps_data() {
            return [
                { tag: "centre", x: 125, y: 125, taps: 1 },
                { tag: "on the ring", x: 125, y: 30, taps: 1 },
                { tag: "near the edge", x: 125, y: 3, taps: 1 },
                { tag: "square's corner", x: 8, y: 8, taps: 0 },
            ]
        }
        function test_theRoundFaceAnswersTaps(data) {
            const button = createTemporaryObject(buttonComponent, root)
            listen(button, "clicked")
            mouseClick(button, data.x, data.y)
            compare(spy.count, data.taps)
        }

        function test_theButtonIsPressedFromTheKeyboardAndByAssistiveTools() {
            const button = createTemporaryObject(buttonComponent, root)
            compare(button.Accessible.role, Accessible.Button)
            compare(button.Accessible.name, "Connect")
            listen(button, "clicked")
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(spy.count, 2)
        }

        // Whether a pixel of the box is (nearly: glyph edges are blended) of the colour.
        function drawnIn(image, left, top, width, height, color) {
            const wanted = Qt.color(color)
            for (let x = Math.floor(left); x < left + width; ++x)
                for (let y = Math.floor(top); y < top + height; ++y) {
                    const p = image.pixel(x, y)
                    if (p.a > 0.9 && Math.abs(p.r - wanted.r) + Math.abs(p.g - wanted.g) + Math.abs(p.b - wanted.b) < 0.08)
                        return true
                }
            return false
        }

        // The existing states keep their words and colours; a condition refines only the state it belongs to.
        function test_theStatusLineTellsTheStateAndTheTunnelsCondition_data() {
            const pending = UIThemes.colors.textColorPendingState
            return [
                { tag: "disconnected", state: Vpn.Disconnected, condition: Vpn.Normal, word: "Not connected", color: "#FF0000", busy: false },
                { tag: "connecting", state: Vpn.Connecting, condition: Vpn.Normal, word: "Connecting...", color: "#FFF600", busy: false },
                { tag: "connected", state: Vpn.Connected, condition: Vpn.Normal, word: "Connected", color: "#14AE5C", busy: false },
                { tag: "disconnecting", state: Vpn.Disconnecting, condition: Vpn.Normal, word: "Disconnecting", color: "#FFF600", busy: false },
                { tag: "error", state: Vpn.Error, condition: Vpn.Normal, word: "Not connected", color: "#FF0000", busy: false },
                { tag: "no traffic", state: Vpn.Connected, condition: Vpn.NoTraffic, word: "Connected, no traffic", color: pending, busy: false },
                { tag: "reconnecting", state: Vpn.Connecting, condition: Vpn.Reconnecting, word: "Reconnecting…", color: pending, busy: true },
                { tag: "blocked", state: Vpn.Connecting, condition: Vpn.Blocked, word: "Blocked until reconnected", color: UIThemes.colors.redAccentColor, busy: true },
                { tag: "late condition, disconnected", state: Vpn.Disconnected, condition: Vpn.Blocked, word: "Not connected", color: "#FF0000", busy: false },
                { tag: "late condition, disconnecting", state: Vpn.Disconnecting, condition: Vpn.Reconnecting, word: "Disconnecting", color: "#FFF600", busy: false },
                { tag: "no traffic while connecting", state: Vpn.Connecting, condition: Vpn.NoTraffic, word: "Connecting...", color: "#FFF600", busy: false },
                { tag: "reconnecting while connected", state: Vpn.Connected, condition: Vpn.Reconnecting, word: "Connected", color: "#14AE5C", busy: false },
            ]
        }
        function test_theStatusLineTellsTheStateAndTheTunnelsCondition(data) {
            const line = createTemporaryObject(statusComponent, root, { vpnState: data.state, condition: data.condition })
            const label = findChild(line, "statusLine")
            compare(label.Accessible.role, Accessible.StaticText)
            compare(label.Accessible.name, "Status: " + data.word)
            compare(line.wordColor, Qt.color(data.color))
            compare(label.text, "Status: <font color=\"" + Qt.color(data.color) + "\">" + data.word + "</font>")
            const spinner = findChild(line, "statusProgress")
            waitForRendering(line)
            const image = grabImage(line)
            compare(spinner.visible, data.busy)
            compare(spinner.Accessible.name, data.word)
            if (data.busy) {
                verify(spinner.width > 0 && spinner.x + spinner.width <= label.x + (label.width - label.contentWidth) / 2,
                       "the spinner before the words")
                const box = spinner.mapToItem(line, 0, 0)
                verify(drawnIn(image, box.x, box.y, spinner.width, spinner.height, data.color),
                       "the spinner is drawn in the words' colour")
            }
            // The words themselves are drawn in their colour, not only named.
            const words = label.mapToItem(line, label.width / 2, 0)
            verify(drawnIn(image, words.x, words.y, label.width / 2, label.height, data.color),
                   "no pixel of " + data.color + " in the words")
        }

        function test_aLongStatusWrapsBesideItsSpinnerInsteadOfOverflowing() {
            const line = createTemporaryObject(statusComponent, root, { width: 180, vpnState: Vpn.Connecting,
                                                                        condition: Vpn.Blocked })
            const label = findChild(line, "statusLine")
            const spinner = findChild(line, "statusProgress")
            verify(label.lineCount > 1, "one line of " + label.contentWidth)
            verify(label.x + label.width <= line.width + 0.5, "the words within the line")
            verify(spinner.x >= -0.5, "the spinner within the line")
            // Beside the wrapped words, not at the line's far edge.
            compare(spinner.x + spinner.width + 8, label.x + (label.width - label.contentWidth) / 2)
            verify(Math.abs(label.x + label.width / 2 - line.width / 2) < 0.5, "the words stay centred")
            verify(line.implicitHeight >= label.contentHeight)
            line.vpnState = Vpn.Connected
            line.condition = Vpn.Normal
            compare(label.lineCount, 1, "a short status stays on one line")
        }

        function test_rowTapsReachOnlyTheirTarget_data() {
            return [
                { tag: "row", covered: false, target: "row", clicked: 1, favourite: 0 },
                { tag: "heart", covered: false, target: "heart", clicked: 0, favourite: 1 },
                { tag: "covered row", covered: true, target: "row", clicked: 0, favourite: 0 },
                { tag: "covered heart", covered: true, target: "heart", clicked: 0, favourite: 0 },
            ]
        }
        function test_rowTapsReachOnlyTheirTarget(data) {
            const server = createTemporaryObject(serverComponent, root, { covered: data.covered })
            listen(server, "clicked", "favouriteClicked")
            const target = findChild(server, data.target)
            mouseClick(target, data.target === "row" ? 60 : target.width / 2, target.height / 2)
            compare(spy.count, data.clicked)
            compare(otherSpy.count, data.favourite)
        }

        function test_keysAndAssistiveToolsPressOnlyAnUncoveredRow() {
            const server = createTemporaryObject(serverComponent, root)
            const row = findChild(server, "row")
            const heart = findChild(server, "heart")
            listen(server, "clicked", "favouriteClicked")
            const pressAll = function() {
                for (const target of [row, heart]) {
                    target.forceActiveFocus()
                    keyClick(Qt.Key_Space)
                    keyClick(Qt.Key_Return)
                    target.accessiblePressAction() // what Qt calls for the tree's Press
                }
            }
            verify(row.enabled && heart.enabled)
            pressAll()
            compare(spy.count, 3)
            compare(otherSpy.count, 3)

            server.covered = true
            verify(!row.enabled && !heart.enabled)
            // What a screen reader is told: Qt 6.4 passes no disabled state on.
            compare(row.Accessible.description, "Unavailable")
            compare(heart.Accessible.description, "Unavailable")
            verify(findChild(server, "cover").visible)
            pressAll()
            compare(spy.count, 3)
            compare(otherSpy.count, 3)
        }

        function test_theHeartShowsAndNamesTheFavouriteState_data() {
            return [
                { tag: "not a favourite", isFavourite: false, icon: "heart", name: "Add to favorites" },
                { tag: "favourite", isFavourite: true, icon: "red_heart", name: "Remove from favorites" },
            ]
        }
        function test_theHeartShowsAndNamesTheFavouriteState(data) {
            const server = createTemporaryObject(serverComponent, root, { isFavourite: data.isFavourite })
            const heart = findChild(server, "heart")
            compare(heart.Accessible.role, Accessible.Button)
            compare(heart.Accessible.name, data.name)
            const icon = findChild(server, "heartIcon")
            compare(icon.source, "qrc:/assets/desktop_icons/" + data.icon + ".svg")
            verify(icon.valid)
        }

        function test_theRowShowsItsStateAndKeepsTheRightSideInOrder_data() {
            return [
                { tag: "plain", selected: false, isVip: false },
                { tag: "selected", selected: true, isVip: false },
                { tag: "vip", selected: false, isVip: true },
            ]
        }
        function test_theRowShowsItsStateAndKeepsTheRightSideInOrder(data) {
            const server = createTemporaryObject(serverComponent, root, { selected: data.selected, isVip: data.isVip })
            compare(server.height, 51)
            const row = findChild(server, "row")
            compare(row.Accessible.name, "Germany")
            compare(row.Accessible.checked, data.selected)
            compare(row.Accessible.description, data.selected ? "Selected" : "")
            const frame = findChild(server, "frame")
            compare(frame.border.width > 0, data.selected)
            compare(frame.border.color, Qt.color("#3D83FF"))
            verify(findChild(server, "flag").valid)

            const vip = findChild(server, "vip")
            const signal = findChild(server, "signal")
            const heart = findChild(server, "heart")
            compare(vip.visible, data.isVip)
            compare(vip.width, 20)
            compare(vip.status, Image.Ready)
            if (data.isVip)
                verify(vip.x + vip.width <= signal.x, "VIP before the signal")
            verify(signal.x + signal.width <= heart.x, "the signal before the heart")
            verify(heart.mapToItem(server, heart.width, 0).x <= server.width, "the heart within the row")
        }

        function test_onlyTheOtherTabIsRequested_data() {
            return [
                { tag: "first selected, tap first", current: 0, tap: 0, requested: [] },
                { tag: "first selected, tap second", current: 0, tap: 1, requested: [1] },
                { tag: "second selected, tap first", current: 1, tap: 0, requested: [0] },
                { tag: "second selected, tap second", current: 1, tap: 1, requested: [] },
            ]
        }
        function test_onlyTheOtherTabIsRequested(data) {
            const tabs = createTemporaryObject(tabsComponent, root, { currentIndex: data.current })
            listen(tabs, "tabRequested")
            mouseClick(findChild(tabs, "tab" + data.tap))
            compare(spy.signalArguments.map(args => args[0]), data.requested)
            compare(tabs.currentIndex, data.current, "the owner moves the selection")
        }

        function test_theSelectedTabIsMarked() {
            const tabs = createTemporaryObject(tabsComponent, root, { currentIndex: 1 })
            const titles = ["Countries", "Favorites"]
            for (let i = 0; i < 2; ++i) {
                const tab = findChild(tabs, "tab" + i)
                compare(tab.Accessible.role, Accessible.PageTab)
                compare(tab.Accessible.name, titles[i])
                compare(tab.Accessible.checked, i === 1)
                compare(tab.Accessible.selected, i === 1, "a page tab is announced selected")
            }
            const image = grabImage(tabs)
            const second = findChild(tabs, "tab1").mapToItem(tabs, 6, 6)
            const first = findChild(tabs, "tab0").mapToItem(tabs, 6, 6)
            compare(image.pixel(second.x, second.y), Qt.color("#3D83FF"), "the selected tab is filled blue")
            verify(!Qt.colorEqual(image.pixel(first.x, first.y), "#3D83FF"), "the other is not")
        }
    }
}
