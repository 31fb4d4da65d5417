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
    readonly property bool discounted: discountedAmount.length > 0

    implicitHeight: column.implicitHeight + 2 * UIThemes.units.spacingLarge

    IconButtonWidget {
        objectName: "back"
        visible: bar.showBack
        anchors { left: parent.left; top: parent.top; margins: UIThemes.units.spacingLarge }
        onTapped: NavigationService.pop()
    }

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: UIThemes.units.spacingLarge }
        // Room for the back arrow, kept on both sides so the lines stay centred.
        anchors.leftMargin: 2 * UIThemes.units.spacingXHuge
        anchors.rightMargin: 2 * UIThemes.units.spacingXHuge
        spacing: UIThemes.units.spacingXSmall

        AppText {
            width: parent.width
            textStyle: UIThemes.Body
            text: bar.title
            color: UIThemes.colors.hintTextColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Row {
            objectName: "amountLine"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: UIThemes.units.spacingSmall
            Accessible.role: Accessible.StaticText
            Accessible.name: (bar.discounted ? bar.amount + " " + bar.discountedAmount : bar.amount) + " " + bar.currency

            AppText {
                objectName: "amount"
                // The line above reads these texts out as one.
                Accessible.ignored: true
                anchors.baseline: currencyText.baseline
                textStyle: bar.discounted ? UIThemes.TitleLarge : UIThemes.Display
                text: bar.amount
                color: bar.discounted ? UIThemes.colors.hintTextColor : UIThemes.colors.colorWhite
                font.strikeout: bar.discounted
            }
            AppText {
                objectName: "discountedAmount"
                Accessible.ignored: true
                visible: bar.discounted
                anchors.baseline: currencyText.baseline
                textStyle: UIThemes.Display
                text: bar.discountedAmount
            }
            AppText {
                id: currencyText
                Accessible.ignored: true
                textStyle: UIThemes.TitleSmall
                text: bar.currency
            }
        }
    }
}
