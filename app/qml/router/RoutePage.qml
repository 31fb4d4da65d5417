import QtQuick

// The root of every routed screen: the outlet hands it the location it stands for and the route's data.
FocusScope {
    property string path
    property var extra
    property var provided: ({}) // what the surrounding area hands to its pages
}
