import QtQuick
import Vexil.App

// The referral earnings side by side: what can be spent now, and everything earned so far.
Row {
    id: earnings
    property var balance: ({})
    spacing: 16

    Repeater {
        model: [
            { caption: qsTr("Balance"), amount: earnings.balance.refAmountAvailable || 0 },
            { caption: qsTr("Your total income"), amount: earnings.balance.refAmount || 0 }
        ]
        delegate: Column {
            required property var modelData
            // qmllint disable unqualified
            width: (earnings.width - earnings.spacing) / 2
            spacing: 4
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.caption + ": " + BillingTexts.commaDecimals(modelData.amount) + " "
                             + (earnings.balance.currency || "")

            Text {
                width: parent.width
                text: parent.modelData.caption
                color: UIThemes.colors.hintTextColor
                font { family: UIThemes.fontFamily; pixelSize: 14 }
                elide: Text.ElideRight
            }
            Row {
                spacing: 6
                Text {
                    id: figure
                    // qmllint disable unqualified
                    text: BillingTexts.commaDecimals(modelData.amount)
                    color: UIThemes.colors.colorWhite
                    font { family: UIThemes.fontFamily; pixelSize: 26; weight: Font.Bold }
                }
                Text {
                    anchors.baseline: figure.baseline
                    text: earnings.balance.currency || ""
                    color: UIThemes.colors.colorWhite
                    font { family: UIThemes.fontFamily; pixelSize: 14; weight: Font.DemiBold }
                }
            }
        }
    }
}
