import QtQuick
import Vexil.App

// Floating snack bars at the bottom of the window: 3 seconds each, or until swiped sideways.
Item {
    id: host
    anchors.fill: parent
    property Item current: null

    function dismiss() {
        if (current) {
            current.destroy()
            current = null
        }
    }

    Component {
        id: snackBar
        SnackBarContentWidget {
            id: bar
            property int actionId
            // The host decides; a bar only asks to go (swiped away, tapped, or its time is up).
            signal dismissRequested()
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: drag.active ? drag.translation.x : 0
            y: parent.height - height - UIThemes.units.spacingHuge
            opacity: drag.active ? 1 - Math.min(Math.abs(drag.translation.x) / width, 0.7) : 1

            DragHandler {
                id: drag
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onActiveChanged: if (!active && Math.abs(translation.x) > bar.width / 3) bar.dismissRequested()
            }
            TapHandler {
                onTapped: {
                    NavigationService.snackBarTapped(bar.actionId)
                    bar.dismissRequested()
                }
            }
            Timer {
                interval: 3000
                running: true
                onTriggered: bar.dismissRequested()
            }
        }
    }

    Connections {
        target: NavigationService
        function onSnackBarRequested(message, type, actionId) {
            host.dismiss()
            const bar = snackBar.createObject(host, { message: message, type: type, actionId: actionId })
            bar.dismissRequested.connect(function() {
                if (host.current === bar)
                    host.dismiss()
            })
            host.current = bar
        }
    }
}
