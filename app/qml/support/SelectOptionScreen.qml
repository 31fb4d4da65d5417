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
        anchors { left: parent.left; top: parent.top; margins: 24 }
        spacing: 12
        IconButtonWidget {
            objectName: "back"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: NavigationService.pop()
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: page.isPriority ? qsTr("Priority") : page.isDepartment ? qsTr("Department") : ""
            color: UIThemes.colors.colorWhite
            font { family: UIThemes.fontFamily; pixelSize: 20; weight: Font.Bold }
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    ListView {
        objectName: "options"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 24 }
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: page.isPriority ? page.names.priorityCodes : page.isDepartment ? page.names.departmentCodes : []
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: header.children[1].text

        // qmllint disable unqualified
        delegate: CustomInkWell {
            id: option
            required property int modelData
            // While nothing is chosen the first value carries the mark.
            readonly property bool selected: modelData === (page.chosen || 1)
            width: ListView.view.width - 8
            height: 52
            ripple: false
            accessibleName: page.nameOf(modelData)
            activeFocusOnTab: true
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: selected
            onTapped: page.isPriority ? page.userStore.changeSelectedPriority(modelData)
                                      : page.userStore.changeSelectedDepartment(modelData)

            Rectangle {
                anchors.fill: parent
                radius: 12
                color: option.selected ? UIThemes.white(10) : "transparent"
                border.width: option.activeFocus ? 1 : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            Text {
                anchors { left: parent.left; right: check.left; verticalCenter: parent.verticalCenter; margins: 16 }
                text: page.nameOf(option.modelData)
                color: UIThemes.colors.colorWhite
                elide: Text.ElideRight
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: option.selected ? Font.Bold : Font.Medium }
            }
            SvgIcon {
                id: check
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                width: 24
                height: 24
                visible: option.selected
                source: "assets/desktop_icons/checkbox.svg"
            }
        }
        // qmllint enable unqualified
    }
}
