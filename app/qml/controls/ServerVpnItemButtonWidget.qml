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

    implicitWidth: 320
    implicitHeight: 51
    height: 51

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
            radius: 10
            color: row.hovered ? Qt.lighter(UIThemes.colors.darkBlue, 1.15) : UIThemes.colors.darkBlue
            border.width: item.selected ? 1 : 0
            border.color: UIThemes.colors.optionButtonIconGradientStart
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 12
            color: "transparent"
            visible: row.visualFocus
            border.width: 1
            border.color: UIThemes.white(50)
        }

        AssetPicture {
            id: flag
            objectName: "flag"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 27
            height: 27
            radius: 8
            source: Flags.source(item.isoCode)
        }
        Text {
            anchors.left: flag.right
            anchors.leftMargin: 12
            anchors.right: trailing.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: item.title
            textFormat: Text.PlainText // the name comes from the backend's catalogue
            color: UIThemes.colors.colorWhite
            elide: Text.ElideRight
            maximumLineCount: 1
            font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.Medium }
        }

        Row {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Image {
                objectName: "vip"
                anchors.verticalCenter: parent.verticalCenter
                visible: item.isVip
                width: 20
                height: 11
                source: "qrc:/assets/images/private_vpn.png"
                sourceSize.width: 80
                sourceSize.height: 44
                fillMode: Image.PreserveAspectCrop
                smooth: true
            }
            AssetPicture {
                objectName: "signal"
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                source: "qrc:/assets/images/high_level_connection.png"
                color: "#363656"
            }
            AppButton {
                id: heart
                objectName: "heart"
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                onClicked: item.favouriteClicked()
                onActiveFocusChanged: if (activeFocus) item.focusEntered()

                        Accessible.name: item.isFavourite ? qsTr("Remove from favorites") : qsTr("Add to favorites")
                Accessible.description: item.covered ? qsTr("Unavailable") : ""

                HoverHandler { cursorShape: Qt.PointingHandCursor }

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: "transparent"
                    visible: heart.visualFocus
                    border.width: 1
                    border.color: UIThemes.white(50)
                }
                SvgIcon {
                    objectName: "heartIcon"
                    anchors.centerIn: parent
                    width: 22
                    height: 22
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
            radius: 10
            color: UIThemes.colors.buttonPrimaryBackgroundIcon
            opacity: 0.6
        }
    }
}
