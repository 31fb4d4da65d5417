import QtQuick
import Vexil.App

// The narrow column at the left of the signed-in area: the home, settings and personal blocks at the top,
// the plans at the bottom. The open block is marked with a bar.
Rectangle {
    id: sidebar
    property var items: []     // Menu.SidebarItems values
    property int selected: Menu.Home

    signal select(int item)

    // Where the two groups of entries sit, as drawn.
    readonly property int topInset: 58
    readonly property int bottomInset: 28
    readonly property int columnWidth: 64

    width: columnWidth
    color: UIThemes.colors.darkBlue

    Rectangle {
        anchors.right: parent.right
        width: UIThemes.units.borderWidth
        height: parent.height
        color: UIThemes.colors.extraDarkBlue
    }

    function nameOf(item) {
        switch (item) {
        case Menu.Home: return qsTr("Home")
        case Menu.SettingsBlock: return qsTr("Settings")
        case Menu.PersonalSettings: return qsTr("Personal account")
        case Menu.VipBlock: return qsTr("VIP")
        }
        return ""
    }
    function iconOf(item) {
        switch (item) {
        case Menu.Home: return "assets/desktop_icons/world.svg"
        case Menu.SettingsBlock: return "assets/desktop_icons/settings.svg"
        case Menu.PersonalSettings: return "assets/desktop_icons/user.svg"
        case Menu.VipBlock: return "qrc:/assets/desktop_images/vip_sidebar.png"
        }
        return ""
    }
    function inTopGroup(item) { return item !== Menu.VipBlock }
    function entriesOf(top) {
        return sidebar.items.filter(item => sidebar.inTopGroup(item) === top).map(item => ({
            item: item, name: sidebar.nameOf(item), icon: sidebar.iconOf(item), selected: item === sidebar.selected }))
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: sidebar.topInset
        width: parent.width
        spacing: UIThemes.units.spacingGiant
        Repeater {
            model: sidebar.entriesOf(true)
            SidebarEntry {
                required property var modelData
                entry: modelData
                onChosen: (item) => sidebar.select(item)
            }
        }
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: sidebar.bottomInset
        width: parent.width
        spacing: UIThemes.units.spacingGiant
        Repeater {
            model: sidebar.entriesOf(false)
            SidebarEntry {
                required property var modelData
                entry: modelData
                onChosen: (item) => sidebar.select(item)
            }
        }
    }

    component SidebarEntry: CustomInkWell {
        id: entryRow
        property var entry: ({})
        signal chosen(int item)
        // The entry's height and its picture's side, as drawn.
        readonly property int side: 32
        // The bar marking the open block, and the corners of the focus ring.
        readonly property size markerSize: Qt.size(6, 20)
        readonly property int ringRadius: 6
        width: parent ? parent.width : 0
        height: side
        accessibleName: entry.name || ""
        Accessible.selected: entry.selected === true
        onTapped: entryRow.chosen(entry.item)

        Rectangle {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: entryRow.markerSize.width
            height: entryRow.markerSize.height
            radius: width / 2
            visible: entryRow.entry.selected === true
            gradient: Gradient {
                GradientStop { position: 0; color: UIThemes.gradients.buttonGradientSecondary[0] }
                GradientStop { position: 1; color: UIThemes.gradients.buttonGradientSecondary[1] }
            }
            Rectangle { // squares off the left side: the bar is rounded on its right only
                width: parent.radius
                height: parent.height
                color: UIThemes.gradients.buttonGradientSecondary[0]
            }
        }
        SvgIcon {
            anchors.centerIn: parent
            visible: String(entryRow.entry.icon).indexOf("svg") >= 0
            width: UIThemes.units.iconXLarge
            height: UIThemes.units.iconXLarge
            source: visible ? entryRow.entry.icon : ""
            color: entryRow.entry.selected === true ? UIThemes.colors.colorWhite : UIThemes.colors.greyColor
        }
        Image {
            anchors.centerIn: parent
            visible: String(entryRow.entry.icon).indexOf("svg") < 0
            width: entryRow.side
            height: entryRow.side
            source: visible ? entryRow.entry.icon : ""
            fillMode: Image.PreserveAspectFit
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            radius: entryRow.ringRadius
            border.width: entryRow.visualFocus ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
    }
}
