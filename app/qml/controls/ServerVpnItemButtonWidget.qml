import QtQuick
import Vexil.App

// One server of the server list: flag, country name, and on the right the VIP mark, the signal picture and
// the favourite heart. `covered` lays a dim layer over the row that takes every tap, so neither the row nor
// its heart reacts, and both are announced as unavailable.
Item {
    id: item
    property string isoCode
    property string title
    property bool selected: false
    property bool isVip: false
    property bool isFavourite: false
    property bool covered: false

    signal clicked()
    signal favouriteClicked()
    // The row or its heart took the keyboard focus: the list brings the row into view.
    signal focusEntered()

    // The row's own geometry: its height, the flag's square, the VIP mark and the heart's touch area.
    readonly property int rowHeight: 51
    readonly property int flagSize: 27
    readonly property size vipSize: Qt.size(20, 11)
    readonly property int heartArea: 34
    readonly property int heartSize: 22

    implicitWidth: UIThemes.units.controlWidth
    implicitHeight: rowHeight
    height: rowHeight

    AppButton {
        id: row
        objectName: "row"
        anchors.fill: parent
        enabled: !item.covered
        onClicked: item.clicked()
        onActiveFocusChanged: if (activeFocus) item.focusEntered()

        Accessible.name: item.title
        // Qt 6.4 reports no disabled state for an item, so the description says a covered row does nothing.
        Accessible.description: item.covered ? qsTr("Unavailable") : item.selected ? qsTr("Selected") : ""
        Accessible.checkable: true
        Accessible.checked: item.selected

        HoverHandler { cursorShape: Qt.PointingHandCursor }

        Rectangle {
            objectName: "frame"
            anchors.fill: parent
            radius: UIThemes.units.radiusCompact
            color: row.hovered ? Qt.lighter(UIThemes.colors.darkBlue, 1.15) : UIThemes.colors.darkBlue
            border.width: item.selected ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.colors.optionButtonIconGradientStart
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -UIThemes.units.focusRingWidth
            radius: UIThemes.units.radiusMedium
            color: "transparent"
            visible: row.visualFocus
            border.width: UIThemes.units.borderWidth
            border.color: UIThemes.white(50)
        }

        AssetPicture {
            id: flag
            objectName: "flag"
            anchors.left: parent.left
            anchors.leftMargin: UIThemes.units.spacingMedium
            anchors.verticalCenter: parent.verticalCenter
            width: item.flagSize
            height: item.flagSize
            radius: UIThemes.units.radiusSmall
            source: Flags.source(item.isoCode)
        }
        AppText {
            anchors.left: flag.right
            anchors.leftMargin: UIThemes.units.spacingMedium
            anchors.right: trailing.left
            anchors.rightMargin: UIThemes.units.spacingMedium
            anchors.verticalCenter: parent.verticalCenter
            textStyle: UIThemes.BodyMedium
            text: item.title
            textFormat: Text.PlainText // the name comes from the backend's catalogue
            elide: Text.ElideRight
            maximumLineCount: 1
            // The row carries the title as its name.
            Accessible.ignored: true
        }

        Row {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: UIThemes.units.spacingXSmall
            anchors.verticalCenter: parent.verticalCenter
            spacing: UIThemes.units.spacingXSmall

            Image {
                objectName: "vip"
                anchors.verticalCenter: parent.verticalCenter
                visible: item.isVip
                width: item.vipSize.width
                height: item.vipSize.height
                source: "qrc:/assets/images/private_vpn.png"
                sourceSize.width: 4 * item.vipSize.width
                sourceSize.height: 4 * item.vipSize.height
                fillMode: Image.PreserveAspectCrop
                smooth: true
            }
            AssetPicture {
                objectName: "signal"
                anchors.verticalCenter: parent.verticalCenter
                width: UIThemes.units.iconCompact
                height: UIThemes.units.iconCompact
                source: "qrc:/assets/images/high_level_connection.png"
                color: "#363656"
            }
            AppButton {
                id: heart
                objectName: "heart"
                anchors.verticalCenter: parent.verticalCenter
                width: item.heartArea
                height: item.heartArea
                onClicked: item.favouriteClicked()
                onActiveFocusChanged: if (activeFocus) item.focusEntered()

                Accessible.name: item.isFavourite ? qsTr("Remove from favorites") : qsTr("Add to favorites")
                Accessible.description: item.covered ? qsTr("Unavailable") : ""

                HoverHandler { cursorShape: Qt.PointingHandCursor }

                Rectangle {
                    anchors.fill: parent
                    radius: UIThemes.units.radiusSmall
                    color: "transparent"
                    visible: heart.visualFocus
                    border.width: UIThemes.units.borderWidth
                    border.color: UIThemes.white(50)
                }
                SvgIcon {
                    objectName: "heartIcon"
                    anchors.centerIn: parent
                    width: item.heartSize
                    height: item.heartSize
                    source: item.isFavourite ? "qrc:/assets/desktop_icons/red_heart.svg"
                                             : "qrc:/assets/desktop_icons/heart.svg"
                    color: UIThemes.colors.greyLightColor
                }
            }
        }
    }

    // Takes every press so nothing beneath reacts; wheel turns still reach the list.
    MouseArea {
        objectName: "cover"
        anchors.fill: parent
        visible: item.covered
        Accessible.ignored: true
        Rectangle {
            anchors.fill: parent
            radius: UIThemes.units.radiusCompact
            color: UIThemes.colors.buttonPrimaryBackgroundIcon
            opacity: 0.6
        }
    }
}
