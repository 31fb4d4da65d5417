import QtQuick
import Vexil.App

// One paid invoice: its number and time, then its amount.
Rectangle {
    id: card
    property var invoiceId
    property string created
    property string price
    // Above and below the lines: a little more than the side margins.
    readonly property int verticalPadding: 14

    implicitHeight: rows.implicitHeight + 2 * verticalPadding
    radius: UIThemes.units.radiusMedium
    color: UIThemes.white(5)
    Accessible.role: Accessible.ListItem
    Accessible.name: "ID " + card.invoiceId + ", " + card.created + ", " + qsTr("Amount") + " " + card.price

    Column {
        id: rows
        // The card already carries these texts as its name.
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: UIThemes.units.spacingLarge }
        spacing: UIThemes.units.spacingSmall

        Item {
            width: parent.width
            height: Math.max(idText.height, createdText.height)
            AppText {
                id: idText
                textStyle: UIThemes.BodyStrong
                text: "ID " + card.invoiceId
                Accessible.ignored: true
            }
            AppText {
                id: createdText
                anchors.right: parent.right
                textStyle: UIThemes.Caption
                text: card.created
                Accessible.ignored: true
                color: UIThemes.colors.hintTextColor
            }
        }
        Item {
            width: parent.width
            height: Math.max(amountLabel.height, priceText.height)
            AppText {
                id: amountLabel
                textStyle: UIThemes.Caption
                text: qsTr("Amount")
                Accessible.ignored: true
                color: UIThemes.colors.hintTextColor
            }
            AppText {
                id: priceText
                anchors.right: parent.right
                textStyle: UIThemes.BodyStrong
                text: card.price
                Accessible.ignored: true
            }
        }
    }
}
