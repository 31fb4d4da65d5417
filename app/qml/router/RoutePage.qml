import QtQuick

// The root of every routed screen: the outlet hands it the location it stands for and the route's data.
FocusScope {
    id: page
    property string path
    property var extra
    property var provided: ({}) // what the surrounding area hands to its pages

    // A page holds the focus itself once it opens; Qt 6.4's Tab from a focus scope that holds it skips the
    // scope's own children, so Tab and Shift+Tab go on from the place of this first child instead.
    Item { id: tabStart }
    Keys.onTabPressed: (event) => page.moveFocusFromPage(event, true)
    Keys.onBacktabPressed: (event) => page.moveFocusFromPage(event, false)
    function moveFocusFromPage(event, forward) {
        event.accepted = page.Window.activeFocusItem === page
        if (!event.accepted)
            return
        const next = tabStart.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
}
