import QtQuick
import Vexil.App

// One copyable field of the referral screen: its text, a copy icon, and a "+" when the field can add.
// After a copy the clipboard took, the field says so in green for two seconds and offers no copy meanwhile.
Rectangle {
    id: field
    property string text
    // What the copy icon puts on the clipboard.
    property string copyText: text
    property bool canAdd: false
    property bool copied: false
    signal addPressed()

    implicitHeight: UIThemes.units.rowHeightCompact
    radius: UIThemes.units.radiusMedium
    color: UIThemes.colors.buttonPrimaryBackgroundIcon

    function copy() {
        if (field.copied || !Clipboard.copy(field.copyText))
            return
        field.copied = true
        reset.restart()
    }

    component FieldIcon: CustomInkWell {
        id: button
        property string iconSource
        width: UIThemes.units.controlHeightSmall
        height: UIThemes.units.controlHeightSmall

        Rectangle {
            anchors.fill: parent
            radius: UIThemes.units.radiusCompact
            color: "transparent"
            border.width: button.visualFocus ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
        SvgIcon {
            anchors.centerIn: parent
            width: UIThemes.units.iconMedium
            height: UIThemes.units.iconMedium
            source: button.iconSource
            color: UIThemes.colors.colorWhite
        }
    }

    Timer {
        id: reset
        interval: 2000
        onTriggered: field.copied = false
    }

    AppText {
        objectName: "fieldText"
        anchors {
            left: parent.left
            right: icons.left
            verticalCenter: parent.verticalCenter
            leftMargin: UIThemes.units.spacingLarge
            rightMargin: UIThemes.units.spacingSmall
        }
        textStyle: UIThemes.BodyMedium
        text: field.copied ? qsTr("the data is copied") : field.text
        color: field.copied ? UIThemes.colors.greenLightColor : UIThemes.colors.colorWhite
        elide: Text.ElideRight
    }

    Row {
        id: icons
        anchors { right: parent.right; rightMargin: UIThemes.units.spacingSmall; verticalCenter: parent.verticalCenter }
        spacing: UIThemes.units.spacingTiny

        FieldIcon {
            objectName: "copy"
            visible: !field.copied
            iconSource: "assets/icons/copy.svg"
            accessibleName: qsTr("Copy")
            Accessible.description: field.text
            onTapped: field.copy()
        }
        FieldIcon {
            objectName: "add"
            visible: field.canAdd
            iconSource: "assets/desktop_icons/plus.svg"
            accessibleName: qsTr("Add a coupon")
            onTapped: field.addPressed()
        }
    }
}
