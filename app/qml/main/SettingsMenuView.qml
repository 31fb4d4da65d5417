import QtQuick
import QtQuick.Controls
import Vexil.App

// A menu column: one row per entry, the open one highlighted; placeholders while the area loads.
Item {
    id: view
    property var entries: []          // menu items (Menu.SettingsMenuItems values)
    property int selectedItem: -1
    property bool isLoading: false
    property var extraTextOf: function(item) { return "" }
    property var isAvailable: function(item) { return true }

    signal entryTapped(int item)

    ShimmerWidgetList {
        objectName: "menuPlaceholders"
        anchors.fill: parent
        anchors.margins: UIThemes.units.spacingLarge
        visible: view.isLoading
        count: view.entries.length
        barHeight: UIThemes.units.rowHeight
    }

    Flickable {
        id: list
        objectName: "menuList"
        anchors.fill: parent
        anchors.margins: UIThemes.units.spacingLarge
        visible: !view.isLoading
        clip: true
        contentWidth: width
        contentHeight: rows.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollbarWidget {}

        Column {
            id: rows
            width: list.width
            spacing: UIThemes.units.spacingSmall
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Menu")

            Repeater {
                model: view.entries.map(item => ({ item: item, selected: item === view.selectedItem,
                                                   extraText: view.extraTextOf(item),
                                                   available: view.isAvailable(item) }))
                MenuRow {
                    required property var modelData
                    entry: modelData
                    onChosen: (item) => view.entryTapped(item)
                }
            }
        }
    }

    component MenuRow: MenuItemWidget {
        property var entry: ({})
        signal chosen(int item)
        width: parent ? parent.width : 0
        item: entry.item
        selected: entry.selected === true
        extraText: entry.extraText || ""
        available: entry.available === true
        onTapped: chosen(entry.item)
    }
}
