import QtQuick
import Vexil.App

// The applied coupon, highlighted.
Rectangle {
    id: box
    property string coupon
    implicitHeight: UIThemes.units.controlHeightLarge
    radius: UIThemes.units.radiusCompact
    color: UIThemes.white(8)
    border.width: UIThemes.units.borderWidth
    border.color: UIThemes.colors.activeSwitchColor
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Discount coupon") + ": " + box.coupon

    AppText {
        objectName: "appliedCoupon"
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: UIThemes.units.spacingLarge }
        textStyle: UIThemes.Label
        text: box.coupon
        color: UIThemes.colors.activeSwitchColor
        elide: Text.ElideRight
    }
}
