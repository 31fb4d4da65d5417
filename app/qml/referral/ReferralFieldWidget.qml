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

    implicitHeight: 52
    radius: 12
    color: UIThemes.colors.buttonPrimaryBackgroundIcon

    function copy() {
        if (field.copied || !Clipboard.copy(field.copyText))
            return
        field.copied = true
        reset.restart()
    }

    component FieldIcon: CustomInkWell {
        id: button
        property string icon
        width: 36
        height: 36
        activeFocusOnTab: true

        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: button.activeFocus ? 1 : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
        SvgIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            source: button.icon
            color: UIThemes.colors.colorWhite
        }
    }

    Timer {
        id: reset
        interval: 2000
        onTriggered: field.copied = false
    }

    Text {
        objectName: "fieldText"
        anchors { left: parent.left; right: icons.left; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 8 }
        text: field.copied ? qsTr("the data is copied") : field.text
        color: field.copied ? UIThemes.colors.greenLightColor : UIThemes.colors.colorWhite
        font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.Medium }
        elide: Text.ElideRight
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Row {
        id: icons
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 4

        FieldIcon {
            objectName: "copy"
            visible: !field.copied
            icon: "assets/icons/copy.svg"
            accessibleName: qsTr("Copy")
            Accessible.description: field.text
            onTapped: field.copy()
        }
        FieldIcon {
            objectName: "add"
            visible: field.canAdd
            icon: "assets/desktop_icons/plus.svg"
            accessibleName: qsTr("Add a coupon")
            onTapped: field.addPressed()
        }
    }
}
