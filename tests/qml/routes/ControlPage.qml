import QtQuick
import Vexil.App

// A routed page with one control, for where the focus goes as pages come and go.
RoutePage {
    objectName: "page:" + path
    AppButton {
        objectName: "control"
        width: 120
        height: 40
        text: "Control"
    }
}
