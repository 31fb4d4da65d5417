import QtQuick
import Vexil.App

// A routed page for the router tests: shows its path, counts how often such pages were built.
RoutePage {
    objectName: "page:" + path
    Rectangle { anchors.fill: parent; color: "#202040" }
    Text { text: parent.path; color: "white" }
}
