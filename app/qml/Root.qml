import QtQuick
import Vexil.App

// The layout-scaling layer: everything below sizes itself through LayoutScale.
Item {
    VexilVPN {
        anchors.fill: parent
    }
}
