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
    // Set by a modal host: Tab and Shift+Tab then go round the buttons and never leave the box.
    property bool holdsFocus: false
    readonly property Item firstButton: yesButton
    // The answer that changes nothing, where there is one: a stray Enter must not log out or delete.
    readonly property Item safeButton: showNo ? noButton : yesButton
    // Whether a button holds the focus with its ring, as one reached by keyboard does.
    readonly property bool keyboardFocused: yesButton.visualFocus || noButton.visualFocus

    signal yes()
    signal no()

    function moveFocus(event, from, forward) {
        event.accepted = box.holdsFocus
        if (!box.holdsFocus)
            return
        const order = box.showNo ? [yesButton, noButton] : [yesButton]
        const step = forward ? 1 : order.length - 1
        order[(order.indexOf(from) + step) % order.length].forceActiveFocus(forward ? Qt.TabFocusReason
                                                                                    : Qt.BacktabFocusReason)
    }

    width: UIThemes.units.dialogWidth
    implicitHeight: layout.implicitHeight + 2 * UIThemes.units.spacingHuge
    radius: UIThemes.units.radiusLarge
    color: UIThemes.colors.buttonPrimaryBackgroundIcon
    border.width: UIThemes.units.borderWidthThick
    border.color: accentColor

    Accessible.role: Accessible.Dialog
    Accessible.name: title

    Column {
        id: layout
        anchors.fill: parent
        anchors.margins: UIThemes.units.spacingHuge
        spacing: UIThemes.units.spacingXLarge

        Column {
            id: body
            width: parent.width
            spacing: UIThemes.units.spacingMedium
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: UIThemes.units.spacingHuge
            DialogTextButton {
                id: yesButton
                objectName: "yes"
                label: box.yesLabel
                color: box.accentColor
                onTapped: box.yes()
                Keys.onTabPressed: (event) => box.moveFocus(event, yesButton, !(event.modifiers & Qt.ShiftModifier))
                Keys.onBacktabPressed: (event) => box.moveFocus(event, yesButton, false)
            }
            DialogTextButton {
                id: noButton
                objectName: "no"
                visible: box.showNo
                label: box.noLabel
                color: UIThemes.colors.hintTextColor
                onTapped: box.no()
                Keys.onTabPressed: (event) => box.moveFocus(event, noButton, !(event.modifiers & Qt.ShiftModifier))
                Keys.onBacktabPressed: (event) => box.moveFocus(event, noButton, false)
            }
        }
    }
}
