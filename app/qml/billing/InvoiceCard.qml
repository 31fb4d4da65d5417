import QtQuick
import Vexil.App

// One paid invoice: its number and time, then its amount.
Rectangle {
    id: card
    property var invoiceId
    property string created
    property string price

    implicitHeight: rows.implicitHeight + 28
    radius: 12
    color: UIThemes.white(5)
    Accessible.role: Accessible.ListItem
    Accessible.name: "ID " + card.invoiceId + ", " + card.created + ", " + qsTr("Amount") + " " + card.price

    Column {
        id: rows
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(idText.height, createdText.height)
            Text {
                id: idText
                text: "ID " + card.invoiceId
                color: UIThemes.colors.colorWhite
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            }
            Text {
                id: createdText
                anchors.right: parent.right
                text: card.created
                color: UIThemes.colors.hintTextColor
                font { family: UIThemes.fontFamily; pixelSize: 13 }
            }
        }
        Item {
            width: parent.width
            height: Math.max(amountLabel.height, priceText.height)
            Text {
                id: amountLabel
                text: qsTr("Amount")
                color: UIThemes.colors.hintTextColor
                font { family: UIThemes.fontFamily; pixelSize: 13 }
            }
            Text {
                id: priceText
                anchors.right: parent.right
                text: card.price
                color: UIThemes.colors.colorWhite
                font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            }
        }
    }
}
