import QtQuick
import Vexil.App

// A switch whose knob slides in 200 ms. A tap asks for the inverted value; the owner decides.
Item {
    id: toggle
    property bool value: false
    property color offColor: UIThemes.colors.inactiveSwitchColor
    property color onColor: UIThemes.colors.activeSwitchColor
    property string accessibleName

    signal changeRequested(bool value)

    implicitWidth: 64
    implicitHeight: 30
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: accessibleName
    Accessible.checkable: true
    Accessible.checked: value
    Accessible.onToggleAction: toggle.changeRequested(!toggle.value)
    Accessible.onPressAction: toggle.changeRequested(!toggle.value)
    // Space, Return and the keypad's Enter flip it once; a held key's repeats do not flip it back and forth.
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            toggle.changeRequested(!toggle.value)
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: toggle.value ? toggle.onColor : toggle.offColor
        Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }

    Rectangle {
        id: knob
        width: 39
        height: 24
        radius: height / 2
        y: (toggle.height - height) / 2
        x: toggle.value ? toggle.width - width - 3 : 3
        color: UIThemes.colors.colorWhite
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: toggle.changeRequested(!toggle.value)
    }
}
