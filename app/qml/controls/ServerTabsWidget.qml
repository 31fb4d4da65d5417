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

    implicitWidth: 320
    implicitHeight: 44
    radius: 12
    color: UIThemes.colors.darkBlue

    function request(index) {
        if (index !== currentIndex)
            tabRequested(index)
    }

    component Tab: MouseArea {
        id: tab
        property string title
        property string icon
        property bool current: false
        signal chosen()

        cursorShape: current ? Qt.ArrowCursor : Qt.PointingHandCursor
        activeFocusOnTab: true
        onClicked: tab.chosen()
        Keys.onSpacePressed: tab.chosen()
        Keys.onReturnPressed: tab.chosen()
        Keys.onEnterPressed: tab.chosen()

        Accessible.role: Accessible.PageTab
        Accessible.name: title
        Accessible.checkable: true
        Accessible.checked: current
        Accessible.focusable: true
        Accessible.onPressAction: tab.chosen()

        Rectangle {
            anchors.fill: parent
            radius: 9
            color: tab.current ? UIThemes.colors.optionButtonIconGradientStart : "transparent"
            border.width: tab.activeFocus ? 1 : 0
            border.color: UIThemes.white(50)
        }
        Row {
            anchors.centerIn: parent
            spacing: 8
            SvgIcon {
                id: tabIcon
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                visible: tabIcon.valid
                source: tab.icon
                color: label.color
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, tab.width - 42)
                text: tab.title
                textFormat: Text.PlainText
                color: tab.current ? UIThemes.colors.colorWhite : UIThemes.colors.greyLightColor
                elide: Text.ElideRight
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            }
        }
    }

    Row {
        id: tabs
        anchors.fill: parent
        anchors.margins: 4

        Tab {
            objectName: "tab0"
            width: tabs.width / 2
            height: tabs.height
            title: bar.titles[0] || ""
            icon: bar.icons[0] || ""
            current: bar.currentIndex === 0
            onChosen: bar.request(0)
        }
        Tab {
            objectName: "tab1"
            width: tabs.width / 2
            height: tabs.height
            title: bar.titles[1] || ""
            icon: bar.icons[1] || ""
            current: bar.currentIndex === 1
            onChosen: bar.request(1)
        }
    }
}
