import QtQuick
import Vexil.App

// A shell for the router tests: a frame with its own outlet.
RouteShell {
    id: shell
    objectName: "shell"
    property int builtAt: Date.now()
    RouterOutlet {
        objectName: "innerOutlet"
        anchors.fill: parent
        anchors.margins: 10
        entries: shell.entries
        level: shell.level
    }
}
