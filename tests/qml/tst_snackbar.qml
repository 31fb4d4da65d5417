import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: hostComponent
        SnackBarHost {}
    }

    TestCase {
        name: "SnackBars"
        when: windowShown

        function test_showsForAWhileEdgedByItsType() {
            const host = createTemporaryObject(hostComponent, root)
            NavigationService.showSnackBar("Saved", NavigationService.Success)
            verify(host.current !== null)
            compare(host.current.message, "Saved")
            compare(host.current.border.color, UIThemes.colors.greenLightColor)
            compare(host.current.Accessible.name, "Saved")
            NavigationService.showSnackBar("Failed", NavigationService.Error)
            compare(host.current.message, "Failed", "a new snack bar replaces the old one")
            compare(host.current.border.color, UIThemes.colors.redAccentColor)
            tryVerify(function() { return host.current === null }, 5000, "gone after its 3 seconds")
        }

        function test_aSidewaysSwipeDismisses() {
            const host = createTemporaryObject(hostComponent, root)
            NavigationService.showSnackBar("Swipe me", NavigationService.Error)
            const bar = host.current
            waitForRendering(bar)
            mouseDrag(bar, bar.width / 2, bar.height / 2, bar.width, 0, Qt.LeftButton, Qt.NoModifier, 20)
            tryVerify(function() { return host.current === null }, 1000)
        }

        function test_aRequestBeforeTheViewExistsShowsAfterTheFrame() {
            NavigationService.showSnackBar("Early", NavigationService.Error)
            const host = createTemporaryObject(hostComponent, root)
            tryVerify(function() { return host.current !== null })
            compare(host.current.message, "Early")
        }

        function test_aTapRunsTheActionOfTheBarOnScreenAndDismissesIt() {
            const host = createTemporaryObject(hostComponent, root)
            let first = 0, second = 0
            NavigationService.showSnackBar("First", SnackBarType.error, function() { ++first })
            NavigationService.showSnackBar("Second", SnackBarType.success, function() { ++second })
            const bar = host.current
            waitForRendering(bar)
            mouseClick(bar)
            compare(second, 1)
            compare(first, 0, "the replaced bar's action never runs")
            tryVerify(function() { return host.current === null }, 1000)
        }
    }
}
