import QtQuick

// The root of a nested area (a shell): it stays alive while the user moves between its child routes and
// draws them with an outlet of its own, e.g. RouterOutlet { entries: shell.entries; level: shell.level }.
FocusScope {
    property string path
    property var extra
    property var provided: ({}) // what the surrounding area hands to its pages
    property var entries: []
    property int level: 0
}
