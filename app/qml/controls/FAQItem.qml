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

    // The room above and below a question that wraps.
    readonly property int questionPadding: 14

    implicitWidth: UIThemes.units.controlWidth
    implicitHeight: content.height
    radius: UIThemes.units.radiusMedium
    color: UIThemes.colors.buttonPrimaryBackgroundIcon

    Column {
        id: content
        width: parent.width

        CustomInkWell {
            id: header
            objectName: "header"
            width: parent.width
            height: Math.max(UIThemes.units.rowHeightCompact, questionText.implicitHeight + 2 * item.questionPadding)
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
                border.width: header.visualFocus ? UIThemes.units.borderWidth : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            AppText {
                id: questionText
                anchors.left: parent.left
                anchors.leftMargin: UIThemes.units.spacingLarge
                anchors.right: arrow.left
                anchors.rightMargin: UIThemes.units.spacingMedium
                anchors.verticalCenter: parent.verticalCenter
                textStyle: UIThemes.BodyStrong
                text: item.question
                textFormat: Text.PlainText // from the backend
                wrapMode: Text.WordWrap
                // The header carries the question as its name.
                Accessible.ignored: true
            }
            SvgIcon {
                id: arrow
                objectName: "arrow"
                anchors.right: parent.right
                anchors.rightMargin: UIThemes.units.spacingLarge
                anchors.verticalCenter: parent.verticalCenter
                width: UIThemes.units.iconLarge
                height: UIThemes.units.iconLarge
                source: "assets/icons/faq_arrow.svg"
                color: UIThemes.colors.colorWhite
                rotation: item.expanded ? 180 : 0
                Behavior on rotation { NumberAnimation { duration: 300 } }
            }
        }
        AppText {
            objectName: "answer"
            x: UIThemes.units.spacingLarge
            width: parent.width - 2 * UIThemes.units.spacingLarge
            visible: item.expanded
            bottomPadding: UIThemes.units.spacingLarge
            textStyle: UIThemes.Small
            text: item.answer
            textFormat: Text.PlainText
            color: UIThemes.colors.hintTextColor
            wrapMode: Text.WordWrap
        }
    }
}
