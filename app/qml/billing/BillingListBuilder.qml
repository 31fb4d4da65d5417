import QtQuick
import QtQuick.Controls
import Vexil.App

// A scrolling list of choices (payment systems or options): placeholder rows while busy, "Empty" for none,
// else one row per item with its icon from the web panel, its name and the check mark on the chosen one.
// The last row keeps room below it for the floating button.
Item {
    id: builder
    property var model: null
    property string selectedName
    property bool busy: false
    property string listName

    signal itemTapped(int row)

    ShimmerWidgetList {
        objectName: "billingListShimmer"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: builder.busy
        count: 10
    }

    EmptyStateWidget {
        objectName: "billingListEmpty"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 24
        visible: !builder.busy && (builder.model === null || builder.model.count === 0)
        text: qsTr("Empty")
    }

    ListView {
        id: list
        objectName: "billingList"
        anchors.fill: parent
        visible: !builder.busy && builder.model !== null && builder.model.count > 0
        clip: true
        spacing: 8
        boundsBehavior: Flickable.StopAtBounds
        model: builder.model
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: builder.listName
        footer: Item { width: 1; height: 104 }

        delegate: OptionsButtonWidget {
            id: choice
            required property int index
            // The row's values through the model object: a role named "icon" would hide the row's own icon.
            required property var model
            // qmllint disable unqualified
            readonly property bool isSelected: model.name === builder.selectedName
            width: ListView.view.width - 12
            title: BillingTexts.capitalizeFirstLetter(model.name || "")
            imageSource: AppInfo.panelAsset(model.icon || "")
            highlighted: isSelected
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: isSelected
            trailing: Component {
                SvgIcon {
                    // qmllint disable unqualified
                    visible: choice.isSelected
                    width: 20
                    height: 20
                    source: "assets/desktop_icons/checkbox.svg"
                    color: UIThemes.colors.activeSwitchColor
                }
            }
            onTapped: builder.itemTapped(index)
        }
    }
}
