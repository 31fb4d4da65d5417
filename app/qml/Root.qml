import QtQuick
import Vexil.App

// The root under the window. LayoutScale offers the 360 × 690 design's scale factors; the screens size
// themselves through UIThemes.units, in the window's own pixels.
Item {
    VexilVPN {
        anchors.fill: parent
    }
}
