import QtQuick
import QtQuick.Controls
import Vexil.App

// The text input of the account forms: a filled rounded box with a hint, an optional prefix, the show/hide
// eye for secret fields (only while there is text), and an error written inside the box at the right.
// Enter submits and gives up the keyboard focus. With more than one line allowed it wraps and grows up to
// that many lines, then scrolls; Enter starts a new line there.
FocusScope {
    id: field
    property string text
    property string hint
    property bool obscure: false          // hidden at first
    property bool toggle: false           // the eye may be shown
    property string errorText
    property color fillColor: UIThemes.colors.textFieldBlack
    property real radius: UIThemes.units.radiusCompact
    property Component prefix: null
    property real innerSpacing: UIThemes.units.spacingLarge
    property color textColor: UIThemes.colors.hintTextColor
    // The named text style of what is typed and of the hint.
    property int textStyle: UIThemes.BodyMedium
    property alias validator: singleLine.validator
    property alias inputMask: singleLine.inputMask
    property alias maximumLength: singleLine.maximumLength
    property int maximumLines: 1
    readonly property bool multiLine: maximumLines > 1 && !obscure
    property bool hidden: obscure         // the current hiding state
    readonly property bool eyeShown: toggle && text.length > 0
    readonly property Item input: multiLine ? lines : singleLine

    signal edited(string text)
    signal submitted(string text)

    onObscureChanged: hidden = obscure
    // A single line's box, and the room above and below the lines of a longer text.
    readonly property int boxHeight: 57
    readonly property int linesMargin: UIThemes.units.spacingLarge

    implicitWidth: UIThemes.units.controlWidth
    implicitHeight: multiLine ? Math.max(boxHeight, scroller.height + 2 * linesMargin) : boxHeight
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: field.radius
        color: field.fillColor
        border.width: field.input.activeFocus ? UIThemes.units.borderWidth : 0
        border.color: UIThemes.white(20)
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: field.innerSpacing
        anchors.rightMargin: field.innerSpacing
        spacing: UIThemes.units.spacingSmall

        Loader {
            id: prefixLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.prefix
        }
        Item {
            width: parent.width - (prefixLoader.item ? prefixLoader.width + UIThemes.units.spacingSmall : 0)
                   - (error.visible ? error.width + UIThemes.units.spacingSmall : 0)
                   - (eye.visible ? eye.width + UIThemes.units.spacingSmall : 0)
            height: parent.height

            TextInput {
                id: singleLine
                objectName: "input"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !field.multiLine
                enabled: !field.multiLine
                focus: !field.multiLine
                text: field.text
                onTextChanged: if (field.text !== text) field.text = text
                clip: true
                color: field.textColor
                selectionColor: UIThemes.selectionColor
                selectedTextColor: UIThemes.colors.colorWhite
                cursorDelegate: Rectangle {
                    width: UIThemes.units.borderWidth
                    color: UIThemes.cursorColor
                    // The delegate is made by the text input it belongs to, so its parent is that input.
                    visible: (parent as TextInput)?.cursorVisible ?? false
                }
                font: field.hidden ? UIThemes.symbolFont(field.textStyle) : UIThemes.font(field.textStyle)
                echoMode: field.hidden ? TextInput.Password : TextInput.Normal
                passwordCharacter: "⦁"
                passwordMaskDelay: 0
                inputMethodHints: field.hidden ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase)
                                               : Qt.ImhNone
                Accessible.role: Accessible.EditableText
                Accessible.name: field.hint
                Accessible.description: field.hint
                onTextEdited: field.edited(text)
                Keys.onReturnPressed: field.submit()
                Keys.onEnterPressed: field.submit()
            }
            Flickable {
                id: scroller
                anchors.left: parent.left
                anchors.right: parent.right
                // Text starts at the top of a box taller than its lines.
                anchors.top: parent.top
                anchors.topMargin: field.linesMargin
                visible: field.multiLine
                height: Math.min(lines.implicitHeight, lines.lineHeight * field.maximumLines)
                contentWidth: width
                contentHeight: lines.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // Keep the cursor in view while typing past the last visible line.
                contentY: Math.max(0, Math.min(lines.cursorRectangle.y, contentHeight - height))
                // A scroll bar once the text is longer than the lines shown.
                ScrollBar.vertical: CustomScrollbarWidget {
                    policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                TextEdit {
                    id: lines
                    objectName: "lines"
                    readonly property real lineHeight: Math.ceil(lineMetrics.lineSpacing)
                    width: scroller.width
                    enabled: field.multiLine
                    focus: field.multiLine
                    // Unused, it holds nothing: a single-line field may be a password, and this editor would
                    // hand it in clear to anyone reading the accessibility tree.
                    text: field.multiLine ? field.text : ""
                    onTextChanged: if (field.multiLine && field.text !== text) { field.text = text; field.edited(text) }
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    color: field.textColor
                    selectionColor: UIThemes.selectionColor
                    selectedTextColor: UIThemes.colors.colorWhite
                    font: UIThemes.font(field.textStyle)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: field.hint
                    Accessible.description: field.hint
                    Accessible.multiLine: true
                    Accessible.ignored: !field.multiLine
                    // A tab character is of no use here, and typed it would trap the keyboard in the field.
                    Keys.onTabPressed: (event) => field.leave(!(event.modifiers & Qt.ShiftModifier))
                }
                FontMetrics {
                    id: lineMetrics
                    font: lines.font
                }
            }
            AppText {
                anchors.fill: field.multiLine ? scroller : singleLine
                verticalAlignment: field.multiLine ? Text.AlignTop : Text.AlignVCenter
                visible: field.text.length === 0 && (field.multiLine ? lines.preeditText : singleLine.preeditText).length === 0
                textStyle: field.textStyle
                text: field.hint
                color: UIThemes.colors.textFieldHintGrey
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        AppText {
            id: error
            objectName: "error"
            anchors.verticalCenter: parent.verticalCenter
            visible: field.errorText.length > 0
            width: Math.min(implicitWidth, field.width * 0.45)
            textStyle: UIThemes.SmallMedium
            text: field.errorText
            color: UIThemes.colors.redAccentColor
            opacity: 0.5
            elide: Text.ElideRight
            Accessible.role: Accessible.AlertMessage
        }
        CustomInkWell {
            id: eye
            objectName: "eye"
            anchors.verticalCenter: parent.verticalCenter
            visible: field.eyeShown
            width: UIThemes.units.iconXLarge
            height: UIThemes.units.iconXLarge
            ripple: false
            // Tab reaches it; a click leaves the keyboard in the password field.
            focusPolicy: Qt.TabFocus
            accessibleName: field.hidden ? qsTr("Show password") : qsTr("Hide password")
            onTapped: field.hidden = !field.hidden
            // The field remembers its last focused part: left, the eye hands that back to the text, so that Tab
            // into the field comes to the text first. Shift+Tab from it goes to the text as well.
            onActiveFocusChanged: if (!activeFocus) field.input.focus = true
            Keys.onBacktabPressed: field.input.forceActiveFocus(Qt.BacktabFocusReason)

            Rectangle {
                anchors.fill: parent
                radius: UIThemes.units.radiusSmall
                color: "transparent"
                visible: eye.visualFocus
                border.width: UIThemes.units.borderWidth
                border.color: UIThemes.white(50)
            }

            SvgIcon {
                anchors.centerIn: parent
                width: UIThemes.units.iconMedium
                height: UIThemes.units.iconMedium
                source: field.hidden ? "assets/icons/eye_closed.svg" : "assets/icons/eye.svg"
                color: UIThemes.colors.hintTextColor
            }
        }
    }

    // Tab on from the field: to the next control outside it in Tab order, as a single line does.
    function leave(forward) {
        const inside = function(item) {
            for (let each = item; each; each = each.parent) {
                if (each === field)
                    return true
            }
            return false
        }
        let next = field.nextItemInFocusChain(forward)
        for (let guard = 0; next && inside(next) && guard < 100; ++guard)
            next = next.nextItemInFocusChain(forward)
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }

    function submit() {
        field.submitted(field.text)
        field.input.focus = false
        field.focus = false
        if (field.Window.contentItem)
            field.Window.contentItem.forceActiveFocus()
    }
}
