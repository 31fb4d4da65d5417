import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 600
    height: 400

    Router { id: router }

    RouterOutlet {
        id: outlet
        anchors.fill: parent
        router: router
    }

    TestCase {
        name: "Router"
        when: windowShown

        function initTestCase() {
            const page = Qt.resolvedUrl("routes/Page.qml")
            verify(router.addShell("area", Qt.resolvedUrl("routes/Shell.qml")))
            verify(router.addRoute("/start", page))
            verify(router.addRoute("/one", page, "area", Router.NoTransition))
            verify(router.addRoute("/two", page, "area", Router.NoTransition))
            verify(router.addRoute("/details", page, "", Router.DefaultTransition))
            verify(router.addRoute("/inside", page, "area", Router.NoTransition))
            verify(router.addRoute("/form", Qt.resolvedUrl("routes/ControlPage.qml"), "", Router.NoTransition))
            verify(router.addRoute("/next", Qt.resolvedUrl("routes/ControlPage.qml"), "", Router.NoTransition))
        }

        function test_aShellLivesWhileTheUserMovesInsideIt() {
            router.go("/one", { email: "a@b.c" })
            const shell = outlet.currentItem
            compare(shell.objectName, "shell")
            const inner = findChild(shell, "innerOutlet")
            compare(inner.currentItem.path, "/one")
            compare(inner.currentItem.extra.email, "a@b.c")
            compare(shell.extra.email, "a@b.c", "the shell sees its current child's data")

            router.go("/two")
            compare(outlet.currentItem, shell, "the same shell, not a new one")
            compare(inner.currentItem.path, "/two")
            verify(inner.currentItem.visible)
            compare(inner.currentItem.opacity, 1, "no transition: shown at once")

            router.push("/inside")
            compare(outlet.currentItem, shell)
            compare(inner.currentItem.path, "/inside", "a page of the same area is pushed inside the shell")
            router.pop()
            compare(inner.currentItem.path, "/two")

            router.go("/start")
            compare(outlet.currentItem.path, "/start")
            tryVerify(function() { return shell === null || shell.parent === null || !shell.visible }, 1000,
                      "the shell is gone once the area is left")
        }

        function test_aPushedPageSlidesInAndReportsItsResult() {
            router.go("/start")
            const below = outlet.currentItem
            let result = "not yet"
            router.push("/details", { id: 7 }, function(value) { result = value })
            const top = outlet.currentItem
            compare(top.path, "/details")
            compare(top.extra.id, 7)
            verify(top.opacity < 1, "the default transition starts transparent")
            verify(below.visible, "the page below shows while the new one slides in")
            tryVerify(function() { return top.opacity === 1 && !below.visible })

            router.pop("done")
            compare(result, "done")
            compare(outlet.currentItem, below)
            verify(below.visible)
            router.pop()
            compare(outlet.currentItem, below, "pop at the root does nothing")
        }

        // A page that comes back gives the focus back to its control that had it; with its ring when the
        // keyboard left the page above (its Back pressed by key), as Tab would have put it there.
        function test_aPageComingBackShowsItsFocusAsTheKeyboardLeftTheOneAbove_data() {
            return [
                { tag: "by keyboard", reason: Qt.TabFocusReason, ring: true },
                { tag: "by pointer", reason: Qt.MouseFocusReason, ring: false },
            ]
        }

        function test_aPageComingBackShowsItsFocusAsTheKeyboardLeftTheOneAbove(data) {
            router.go("/form")
            const below = outlet.currentItem
            const control = findChild(below, "control")
            control.forceActiveFocus(data.reason)
            router.push("/next")
            const above = outlet.currentItem
            compare(above.path, "/next")
            findChild(above, "control").forceActiveFocus(data.reason)
            router.pop()
            compare(outlet.currentItem, below)
            verify(control.activeFocus, "the control that led away has the focus again")
            compare(control.visualFocus, data.ring)
        }
    }
}
