import QtQuick
import Vexil.App

// The about page: the logo and word mark, the program's version and the publisher's legal details.
RoutePage {
    id: page
    objectName: "aboutUsView"
    // Read once when the page is set up; empty until then.
    property string version: ""
    readonly property int emblemSize: 128
    // The word mark's picture, as drawn at its place.
    readonly property size wordmarkSource: Qt.size(320, 72)
    Component.onCompleted: version = AppInfo.version

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("About us")

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * UIThemes.units.spacingHuge
        spacing: UIThemes.units.spacingLarge

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.emblemSize
            height: page.emblemSize
            source: "qrc:/assets/desktop_images/logo_element.png"
            sourceSize.width: 2 * page.emblemSize
            sourceSize.height: 2 * page.emblemSize
            fillMode: Image.PreserveAspectFit
            smooth: true
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: UIThemes.units.wordmarkWidth
            height: UIThemes.units.wordmarkHeight
            source: "qrc:/assets/images/logo_word.png"
            sourceSize.width: page.wordmarkSource.width
            sourceSize.height: page.wordmarkSource.height
            fillMode: Image.PreserveAspectFit
            smooth: true
            Accessible.role: Accessible.Graphic
            Accessible.name: "VexilVPN"
        }
        AppText {
            objectName: "version"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textStyle: UIThemes.Subtitle
            text: qsTr("Version") + " " + page.version
        }
        AppText {
            objectName: "publisher"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: AppInfo.publisherName + "\n" + AppInfo.registrationNumber
            textFormat: Text.PlainText
            color: UIThemes.colors.hintTextColor
            lineHeight: 1.3
            textStyle: UIThemes.SmallMedium
            Accessible.name: AppInfo.publisherName + ", " + AppInfo.registrationNumber
        }
    }
}
