import QtQuick

// The logo with the product's name.
Item {
    id: logo
    readonly property size logoSize: Qt.size(210, 56)
    implicitWidth: logoSize.width
    implicitHeight: logoSize.height
    Accessible.role: Accessible.Graphic
    Accessible.name: "VexilVPN"

    Image {
        anchors.fill: parent
        source: "qrc:/assets/logo/logo_colorfull.png"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 2 * logo.logoSize.width
        sourceSize.height: 2 * logo.logoSize.height
        smooth: true
    }
}
