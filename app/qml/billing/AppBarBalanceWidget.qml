import QtQuick
import Vexil.App

// The header of the balance and refill screens: the title, the amount (struck through before the discounted
// one when there is one) and the currency; optionally a back arrow that pops the current route.
Item {
    id: bar
    property string amount
    property string discountedAmount
    property string title
    property string currency
    property bool showBack: false

    implicitHeight: column.implicitHeight + 32

    IconButtonWidget {
        objectName: "back"
        visible: bar.showBack
        anchors { left: parent.left; top: parent.top; margins: 16 }
        onTapped: NavigationService.pop()
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 16 }
        anchors.leftMargin: 64
        anchors.rightMargin: 64
        spacing: 6

        Text {
            width: parent.width
            text: bar.title
            color: UIThemes.colors.hintTextColor
            font { family: UIThemes.fontFamily; pixelSize: 14 }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            objectName: "amountLine"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Accessible.role: Accessible.StaticText
            Accessible.name: (bar.discountedAmount.length > 0 ? bar.amount + " " + bar.discountedAmount : bar.amount)
                             + " " + bar.currency

            Text {
                objectName: "amount"
                anchors.baseline: currencyText.baseline
                text: bar.amount
                color: bar.discountedAmount.length > 0 ? UIThemes.colors.hintTextColor : UIThemes.colors.colorWhite
                font {
                    family: UIThemes.fontFamily
                    pixelSize: bar.discountedAmount.length > 0 ? 24 : 34
                    weight: Font.Bold
                    strikeout: bar.discountedAmount.length > 0
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "discountedAmount"
                visible: bar.discountedAmount.length > 0
                anchors.baseline: currencyText.baseline
                text: bar.discountedAmount
                color: UIThemes.colors.colorWhite
                font { family: UIThemes.fontFamily; pixelSize: 34; weight: Font.Bold }
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                id: currencyText
                text: bar.currency
                color: UIThemes.colors.colorWhite
                font { family: UIThemes.fontFamily; pixelSize: 18; weight: Font.DemiBold }
            }
        }
    }
}
