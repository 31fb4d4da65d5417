import QtQuick
import Vexil.App

// The body of a snack bar: the message on the dark panel, edged red for an error and green for a success.
Rectangle {
    id: content
    property string message
    property int type: NavigationService.Error
    readonly property bool isError: type !== NavigationService.Success

    // The widest a message grows, and the room around it.
    readonly property int maxWidth: 560
    readonly property int horizontalPadding: UIThemes.units.spacingHuge
    readonly property int verticalPadding: 14

    implicitWidth: Math.min(text.implicitWidth + 2 * horizontalPadding, maxWidth)
    implicitHeight: text.implicitHeight + 2 * verticalPadding
    radius: UIThemes.units.radiusMedium
    color: UIThemes.colors.buttonPrimaryBackgroundIcon
    border.width: UIThemes.units.borderWidthThick
    border.color: isError ? UIThemes.colors.redAccentColor : UIThemes.colors.greenLightColor

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    AppText {
        id: text
        anchors.centerIn: parent
        width: parent.width - 2 * content.horizontalPadding
        text: content.message
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        // The bar says the message as its name.
        Accessible.ignored: true
    }
}
