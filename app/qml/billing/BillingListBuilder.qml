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
    // Below the last row: the floating button's strip and a gap.
    readonly property int buttonRoom: 104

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
        anchors.topMargin: UIThemes.units.spacingHuge
        visible: !builder.busy && (builder.model === null || builder.model.count === 0)
        text: qsTr("Empty")
    }

    ListView {
        id: list
        objectName: "billingList"
        anchors.fill: parent
        visible: !builder.busy && builder.model !== null && builder.model.count > 0
        clip: true
        spacing: UIThemes.units.spacingSmall
        boundsBehavior: Flickable.StopAtBounds
        model: builder.model
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: builder.listName
        // qmllint disable unqualified
        footer: Item { width: 1; height: builder.buttonRoom }
        // qmllint enable unqualified

        delegate: OptionsButtonWidget {
            id: choice
            required property int index
            // The row's values through the model object: a role named "icon" would hide the row's own icon.
            required property var model
            // qmllint disable unqualified
            readonly property bool isSelected: model.name === builder.selectedName
            width: ListView.view.width - UIThemes.units.spacingMedium
            title: BillingTexts.capitalizeFirstLetter(model.name || "")
            imageSource: AppInfo.panelAsset(model.icon || "")
            highlighted: isSelected
            accessibleRole: Accessible.RadioButton
            checked: isSelected
            Accessible.checkable: true
            Accessible.checked: isSelected
            trailing: Component {
                SvgIcon {
                    // qmllint disable unqualified
                    visible: choice.isSelected
                    width: UIThemes.units.iconMedium
                    height: UIThemes.units.iconMedium
                    source: "assets/desktop_icons/checkbox.svg"
                    color: UIThemes.colors.activeSwitchColor
                }
            }
            onTapped: builder.itemTapped(index)
        }
    }
}
