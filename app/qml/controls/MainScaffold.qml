import QtQuick
import Vexil.App

// The page frame of the splash and the main area: the background gradient, the decorative picture over the
// lower three quarters, and the content on top.
Item {
    id: scaffold
    default property alias content: holder.data

    MainBackground {
        anchors.fill: parent
    }
    Image {
        objectName: "backgroundImage"
        y: scaffold.height * 0.25
        width: scaffold.width
        height: scaffold.height - y
        source: "qrc:/assets/images/image_background.png"
        // Decoration: decoded off the UI thread so it never delays a frame. The picture comes at the window's
        // width (and twice that for high-density screens), so it is drawn as it is decoded.
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: Image.AlignTop
        clip: true
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
