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
        anchors.margins: UIThemes.units.spacingLarge
        spacing: UIThemes.units.spacingLarge

        Row {
            spacing: UIThemes.units.spacingLarge
            IconButtonWidget {
                objectName: "back"
                anchors.verticalCenter: parent.verticalCenter
                onTapped: NavigationService.pop()
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                textStyle: UIThemes.Title
                text: qsTr("Language")
                Accessible.role: Accessible.Heading
            }
        }

        Column {
            width: parent.width
            spacing: UIThemes.units.spacingSmall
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

    component LanguageRow: AppRadioButton {
        id: row
        property int language: 0
        property string name
        property string flag
        property bool selected: false
        signal chosen(int language)

        implicitHeight: UIThemes.units.rowHeight
        ripple: false
        accessibleName: name
        checked: selected
        onTapped: row.chosen(row.language)

        Rectangle {
            anchors.fill: parent
            radius: UIThemes.units.radiusMedium
            color: row.selected ? UIThemes.white(10) : "transparent"
            border.width: row.visualFocus ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
        SvgIcon {
            id: flagIcon
            anchors.left: parent.left
            anchors.leftMargin: UIThemes.units.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            width: UIThemes.units.flagWidth
            height: UIThemes.units.flagHeight
            source: row.flag
        }
        AppText {
            anchors.left: flagIcon.right
            anchors.leftMargin: UIThemes.units.spacingMedium
            anchors.right: check.left
            anchors.rightMargin: UIThemes.units.spacingMedium
            anchors.verticalCenter: parent.verticalCenter
            textStyle: UIThemes.BodyMedium
            font.weight: row.selected ? Font.Bold : Font.Medium
            text: row.name
            // The row already carries this text as its name.
            Accessible.ignored: true
            elide: Text.ElideRight
        }
        SvgIcon {
            id: check
            anchors.right: parent.right
            anchors.rightMargin: UIThemes.units.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            width: UIThemes.units.iconLarge
            height: UIThemes.units.iconLarge
            visible: row.selected
            source: "assets/desktop_icons/checkbox.svg"
        }
    }
}
