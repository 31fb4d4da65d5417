import QtQuick
import Vexil.App

// The language choice, pushed over the settings page: one row per language under its own name, the chosen
// one checked. A choice applies at once; the page stays open.
RoutePage {
    id: page
    objectName: "languageChangeView"
    readonly property LocaleStore locale: LocaleStore {}

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Row {
            spacing: 16
            IconButtonWidget {
                objectName: "back"
                anchors.verticalCenter: parent.verticalCenter
                onTapped: NavigationService.pop()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Language")
                color: UIThemes.colors.colorWhite
                font { family: UIThemes.fontFamily; pixelSize: 20; weight: Font.Bold }
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Column {
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Language")

            // A fixed number of rows: a choice changes their marks, never the rows, so the keyboard focus
            // stays on the row just chosen.
            // qmllint disable unqualified
            Repeater {
                model: page.locale.languages.length
                LanguageRow {
                    required property int index
                    readonly property var entry: page.locale.languages[index]
                    width: parent ? parent.width : 0
                    language: entry.language
                    name: entry.name
                    flag: entry.flag
                    selected: entry.selected
                    onChosen: (language) => page.locale.changeLocalization(language)
                }
            }
            // qmllint enable unqualified
        }
    }

    component LanguageRow: CustomInkWell {
        id: row
        property int language: 0
        property string name
        property string flag
        property bool selected: false
        signal chosen(int language)

        implicitHeight: 56
        ripple: false
        accessibleName: name
        activeFocusOnTab: true
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: selected
        onTapped: row.chosen(row.language)

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: row.selected ? UIThemes.white(10) : "transparent"
            border.width: row.activeFocus ? 1 : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
        SvgIcon {
            id: flagIcon
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 20
            source: row.flag
        }
        Text {
            anchors.left: flagIcon.right
            anchors.leftMargin: 12
            anchors.right: check.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            color: UIThemes.colors.colorWhite
            elide: Text.ElideRight
            font { family: UIThemes.fontFamily; pixelSize: 14; weight: row.selected ? Font.Bold : Font.Medium }
        }
        SvgIcon {
            id: check
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            visible: row.selected
            source: "assets/desktop_icons/checkbox.svg"
        }
    }
}
