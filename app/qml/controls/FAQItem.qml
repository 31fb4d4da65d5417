import QtQuick
import Vexil.App

// One question of the FAQ in a rounded box: a tap opens the answer below it in smaller grey text and turns
// the arrow over in 300 ms; another tap closes it. The open state belongs to the row alone.
Rectangle {
    id: item
    property string question
    property string answer
    property bool expanded: false
    signal focusedByKeyboard()

    implicitWidth: 320
    implicitHeight: content.height
    radius: 12
    color: UIThemes.colors.buttonPrimaryBackgroundIcon

    Column {
        id: content
        width: parent.width

        CustomInkWell {
            id: header
            objectName: "header"
            width: parent.width
            height: Math.max(52, questionText.implicitHeight + 28)
            ripple: false
            accessibleName: item.question
            onActiveFocusChanged: if (activeFocus) item.focusedByKeyboard()
            // A button with an open state: Qt 6.4 offers the tree's Press only for the button roles.
            Accessible.checkable: true
            Accessible.checked: item.expanded
            onTapped: item.expanded = !item.expanded

            Rectangle {
                anchors.fill: parent
                radius: item.radius
                color: "transparent"
                border.width: header.visualFocus ? 1 : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            Text {
                id: questionText
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: arrow.left
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: item.question
                textFormat: Text.PlainText // from the backend
                color: UIThemes.colors.colorWhite
                wrapMode: Text.WordWrap
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            }
            SvgIcon {
                id: arrow
                objectName: "arrow"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                source: "assets/icons/faq_arrow.svg"
                color: UIThemes.colors.colorWhite
                rotation: item.expanded ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 300 } }
            }
        }
        Text {
            objectName: "answer"
            x: 16
            width: parent.width - 32
            visible: item.expanded
            bottomPadding: 16
            text: item.answer
            textFormat: Text.PlainText
            color: UIThemes.colors.hintTextColor
            wrapMode: Text.WordWrap
            font { family: UIThemes.fontFamily; pixelSize: 12 }
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
