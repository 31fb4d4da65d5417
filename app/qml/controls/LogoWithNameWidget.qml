import QtQuick

// The logo with the product's name.
Item {
    implicitWidth: 210
    implicitHeight: 56
    Accessible.role: Accessible.Graphic
    Accessible.name: "VexilVPN"

    Image {
        anchors.fill: parent
        source: "qrc:/assets/logo/logo_colorfull.png"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 420
        sourceSize.height: 112
        smooth: true
    }
}
