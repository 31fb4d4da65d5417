import QtQuick
import Vexil.App

// The server list's two tabs. The selected one is filled blue; tapping the other asks for it through
// tabRequested, tapping the selected one does nothing. The owner moves currentIndex.
Rectangle {
    id: bar
    property var titles: ["", ""]
    property var icons: ["", ""]
    property int currentIndex: 0

    signal tabRequested(int index)

    implicitWidth: UIThemes.units.controlWidth
    implicitHeight: UIThemes.units.controlHeight
    radius: UIThemes.units.radiusMedium
    color: UIThemes.colors.darkBlue

    function request(index) {
        if (index !== currentIndex)
            tabRequested(index)
    }

    component Tab: AppButton {
        id: tab
        property string title
        property string iconSource
        property bool current: false
        // The selected tab's fill inside the bar's rounded edge.
        readonly property int faceRadius: 9
        signal chosen()

        onClicked: tab.chosen()

        accessibleRole: Accessible.PageTab
        Accessible.name: title
        // Shown, never flipped by Qt: the owner moves currentIndex.
        checked: current
        Accessible.checkable: true
        Accessible.checked: current
        Accessible.selected: current
        // Qt 6.4 offers the tree's Press on a page tab only through this handler (the button roles get theirs
        // from AppButton without one, and listing it twice there).
        Accessible.onPressAction: tab.trigger()

        HoverHandler { cursorShape: tab.current ? Qt.ArrowCursor : Qt.PointingHandCursor }

        Rectangle {
            anchors.fill: parent
            radius: tab.faceRadius
            color: tab.current ? UIThemes.colors.optionButtonIconGradientStart : "transparent"
            border.width: tab.visualFocus ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.white(50)
        }
        Row {
            id: tabContent
            anchors.centerIn: parent
            spacing: UIThemes.units.spacingSmall
            SvgIcon {
                id: tabIcon
                anchors.verticalCenter: parent.verticalCenter
                width: UIThemes.units.iconCompact
                height: UIThemes.units.iconCompact
                visible: tabIcon.valid
                source: tab.iconSource
                color: label.color
            }
            AppText {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                // Room for the icon and the gap beside it, and a little air.
                width: Math.min(implicitWidth, tab.width - tabIcon.width - tabContent.spacing - UIThemes.units.spacingLarge)
                textStyle: UIThemes.BodyStrong
                text: tab.title
                textFormat: Text.PlainText
                color: tab.current ? UIThemes.colors.colorWhite : UIThemes.colors.greyLightColor
                elide: Text.ElideRight
                // The tab carries the title as its name.
                Accessible.ignored: true
            }
        }
    }

    Row {
        id: tabs
        anchors.fill: parent
        anchors.margins: UIThemes.units.spacingTiny

        Tab {
            objectName: "tab0"
            width: tabs.width / 2
            height: tabs.height
            title: bar.titles[0] || ""
            iconSource: bar.icons[0] || ""
            current: bar.currentIndex === 0
            onChosen: bar.request(0)
        }
        Tab {
            objectName: "tab1"
            width: tabs.width / 2
            height: tabs.height
            title: bar.titles[1] || ""
            iconSource: bar.icons[1] || ""
            current: bar.currentIndex === 1
            onChosen: bar.request(1)
        }
    }
}
