import QtQuick
import QtQuick.Controls
import Vexil.App

// The picker of the new-ticket form: every priority or every department; a click chooses, the page stays.
RoutePage {
    id: page
    objectName: "selectOptionScreen"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property SupportNames names: SupportNames {}
    readonly property string typeOption: extra && extra.typeOption ? extra.typeOption : ""
    readonly property bool isPriority: typeOption === "PriorityFeedback"
    readonly property bool isDepartment: typeOption === "SupportDepartmentType"
    readonly property int chosen: !userStore ? 0 : isPriority ? userStore.selectedPriority
                                                : isDepartment ? userStore.selectedDepartment : 0

    function nameOf(code: int): string {
        return isPriority ? names.priorityName(code) : names.departmentName(code)
    }

    Row {
        id: header
        anchors { left: parent.left; top: parent.top; margins: UIThemes.units.spacingHuge }
        spacing: UIThemes.units.spacingMedium
        IconButtonWidget {
            objectName: "back"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: NavigationService.pop()
        }
        AppText {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            textStyle: UIThemes.Title
            text: page.isPriority ? qsTr("Priority") : page.isDepartment ? qsTr("Department") : ""
            Accessible.role: Accessible.Heading
        }
    }

    ListView {
        objectName: "options"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: UIThemes.units.spacingHuge }
        clip: true
        spacing: UIThemes.units.spacingSmall
        boundsBehavior: Flickable.StopAtBounds
        model: page.isPriority ? page.names.priorityCodes : page.isDepartment ? page.names.departmentCodes : []
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: heading.text

        // qmllint disable unqualified
        delegate: AppRadioButton {
            id: option
            required property int modelData
            // While nothing is chosen the first value carries the mark.
            readonly property bool selected: modelData === (page.chosen || 1)
            width: ListView.view.width - UIThemes.units.spacingSmall
            height: UIThemes.units.rowHeightCompact
            ripple: false
            accessibleName: page.nameOf(modelData)
            checked: selected
            onTapped: page.isPriority ? page.userStore.changeSelectedPriority(modelData)
                                      : page.userStore.changeSelectedDepartment(modelData)

            Rectangle {
                anchors.fill: parent
                radius: UIThemes.units.radiusMedium
                color: option.selected ? UIThemes.white(10) : "transparent"
                border.width: option.visualFocus ? UIThemes.units.borderWidth : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            AppText {
                anchors { left: parent.left; right: check.left; verticalCenter: parent.verticalCenter; margins: UIThemes.units.spacingLarge }
                textStyle: UIThemes.BodyMedium
                font.weight: option.selected ? Font.Bold : Font.Medium
                text: page.nameOf(option.modelData)
                elide: Text.ElideRight
                // The row already carries this text as its name.
                Accessible.ignored: true
            }
            SvgIcon {
                id: check
                anchors { right: parent.right; rightMargin: UIThemes.units.spacingLarge; verticalCenter: parent.verticalCenter }
                width: UIThemes.units.iconLarge
                height: UIThemes.units.iconLarge
                visible: option.selected
                source: "assets/desktop_icons/checkbox.svg"
            }
        }
        // qmllint enable unqualified
    }
}
