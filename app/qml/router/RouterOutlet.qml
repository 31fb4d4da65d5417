import QtQuick
import Vexil.App

// Draws a router's stack. Entries in the same shell share one shell item, which draws them with an outlet of
// its own; the top item is shown and the ones below stay alive under it. Routes with the default transition
// slide and fade in and out; the others appear at once.
Item {
    id: outlet
    property Router router: null // set on the outermost outlet only
    property var entries: router ? router.entries : []
    property int level: 0
    // What the area around these pages hands to them (stores, mostly): a map every page and shell receives
    // as `provided`.
    property var provided: ({})
    readonly property Item currentItem: order.length > 0 ? live[order[order.length - 1]] || null : null

    property var live: ({})  // frame key → item
    property var order: []   // frame keys, bottom first
    property var animatedKeys: ({}) // frames whose top route has the default transition
    property string enteringKey: ""
    property string focusedKey: "" // the top frame that was last given the keyboard focus
    // Whether the keyboard made the last change (the focused control showed its ring, or a veil held the keys
    // for it): the page on top then shows its focus as Tab would, a page coming back its control's ring too.
    property bool keyboardCues: false

    onEntriesChanged: sync()
    Component.onCompleted: sync()

    // Consecutive entries inside the same shell at this level form one frame.
    function framesOf(list) {
        const frames = []
        const seen = {}
        for (const entry of list) {
            if (entry.shells.length > level) {
                const shell = entry.shells[level]
                const last = frames.length > 0 ? frames[frames.length - 1] : null
                if (last && last.shell === shell) {
                    last.entries.push(entry)
                    continue
                }
                seen[shell] = (seen[shell] || 0) + 1
                frames.push({ key: "s:" + shell + "#" + seen[shell], shell: shell,
                              source: entry.shellSources[level], entries: [entry] })
            } else {
                frames.push({ key: "p:" + entry.key, shell: "", source: entry.source, entries: [entry] })
            }
        }
        return frames
    }

    function animated(frame) {
        const top = frame.entries[frame.entries.length - 1]
        return top.transition === Router.DefaultTransition
    }

    function sync() {
        keyboardCues = KeyboardFocus.showsKeyboard(outlet.Window.activeFocusItem)
        const frames = framesOf(entries || [])
        const wanted = {}
        for (const frame of frames)
            wanted[frame.key] = frame
        const oldTop = order.length > 0 ? order[order.length - 1] : ""
        const nextLive = {}
        for (const key of order) {
            const item = live[key]
            if (wanted[key] !== undefined)
                nextLive[key] = item
            else if (item)
                leave(item, key === oldTop && animatedKeys[key] === true)
        }
        const nextOrder = []
        const nextAnimated = {}
        for (let i = 0; i < frames.length; ++i) {
            const frame = frames[i]
            const top = frame.entries[frame.entries.length - 1]
            const properties = { path: top.path, extra: top.extra, provided: provided }
            if (frame.shell) {
                properties.entries = frame.entries
                properties.level = level + 1
            }
            let item = nextLive[frame.key]
            if (item) {
                for (const name in properties)
                    item[name] = properties[name]
            } else if (!(frame.key in nextLive)) {
                item = create(frame.source, properties)
                nextLive[frame.key] = item
                if (item && i === frames.length - 1 && oldTop !== "" && animated(frame))
                    enter(item, frame.key)
            }
            if (item)
                item.z = i
            nextAnimated[frame.key] = animated(frame)
            nextOrder.push(frame.key)
        }
        live = nextLive
        order = nextOrder
        animatedKeys = nextAnimated
        settle()
    }

    function create(source, properties) {
        const component = Qt.createComponent(source)
        if (component.status !== Component.Ready) {
            console.warn("route component", source, "cannot be loaded:", component.errorString())
            return null
        }
        properties.width = Qt.binding(function() { return outlet.width })
        properties.height = Qt.binding(function() { return outlet.height })
        const item = component.createObject(outlet, properties)
        if (!item)
            console.warn("route component", source, "cannot be created")
        return item
    }

    // Only the top item is visible once nothing moves; the one it covers stays visible while it slides in.
    function settle() {
        for (let i = 0; i < order.length; ++i) {
            const item = live[order[i]]
            if (!item)
                continue
            const isTop = i === order.length - 1
            const coveredByEntering = i === order.length - 2 && enteringKey === order[order.length - 1]
            item.visible = isTop || coveredByEntering
            // A new top page takes the focus; an update of the same page leaves it where the user put it.
            if (isTop && focusedKey !== order[i]) {
                focusedKey = order[i]
                item.forceActiveFocus(keyboardCues ? Qt.TabFocusReason : Qt.OtherFocusReason)
            }
        }
    }

    function enter(item, key) {
        enteringKey = key
        const animation = enterAnimation.createObject(outlet, { subject: item })
        animation.finished.connect(function() {
            if (!outlet)
                return // the outlet is going away, and its pages and animations with it
            if (enteringKey === key)
                enteringKey = ""
            animation.destroy()
            settle()
        })
        animation.start()
    }

    function leave(item, withAnimation) {
        if (!withAnimation) {
            item.destroy()
            return
        }
        item.visible = true
        item.z = 1000
        const animation = leaveAnimation.createObject(outlet, { subject: item })
        animation.finished.connect(function() {
            if (!outlet)
                return
            item.destroy()
            animation.destroy()
        })
        animation.start()
    }

    Component {
        id: enterAnimation
        ParallelAnimation {
            id: entering
            property Item subject
            NumberAnimation { target: entering.subject; property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
            NumberAnimation { target: entering.subject; property: "x"; from: 32; to: 0; duration: 220; easing.type: Easing.OutCubic }
        }
    }
    Component {
        id: leaveAnimation
        ParallelAnimation {
            id: leaving
            property Item subject
            NumberAnimation { target: leaving.subject; property: "opacity"; to: 0; duration: 180; easing.type: Easing.InCubic }
            NumberAnimation { target: leaving.subject; property: "x"; to: 32; duration: 180; easing.type: Easing.InCubic }
        }
    }
}
