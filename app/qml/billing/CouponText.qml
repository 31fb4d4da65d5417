import QtQuick
import Vexil.App

// The applied coupon, highlighted.
Rectangle {
    id: box
    property string coupon
    implicitHeight: 48
    radius: 10
    color: UIThemes.white(8)
    border.width: 1
    border.color: UIThemes.colors.activeSwitchColor
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Discount coupon") + ": " + box.coupon

    Text {
        objectName: "appliedCoupon"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        text: box.coupon
        color: UIThemes.colors.activeSwitchColor
        font { family: UIThemes.fontFamily; pixelSize: 15; weight: Font.DemiBold }
        elide: Text.ElideRight
    }
}
