import QtQuick
import Vexil.App

// The desktop alert box: the content, then "Yes" and, when `showNo` is set, "No". The box is drawn in
// place; BlurBackdroundDialogWidget puts it over a veil.
Rectangle {
    id: box
    default property alias content: body.data
    property string title // for screen readers
    property color accentColor: UIThemes.colors.activeSwitchColor
    property string yesLabel: qsTr("Yes")
    property string noLabel: qsTr("No")
    property bool showNo: false

    signal yes()
    signal no()

    width: 400
    implicitHeight: layout.implicitHeight + 48
    radius: 16
    color: UIThemes.colors.buttonPrimaryBackgroundIcon
    border.width: 2
    border.color: accentColor

    Accessible.role: Accessible.Dialog
    Accessible.name: title

    Column {
        id: layout
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        Column {
            id: body
            width: parent.width
            spacing: 12
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            DialogTextButton {
                objectName: "yes"
                label: box.yesLabel
                color: box.accentColor
                onTapped: box.yes()
            }
            DialogTextButton {
                objectName: "no"
                visible: box.showNo
                label: box.noLabel
                color: UIThemes.colors.hintTextColor
                onTapped: box.no()
            }
        }
    }
}
