import QtQuick
import Vexil.App

// The referral earnings side by side: what can be spent now, and everything earned so far.
Row {
    id: earnings
    property var balance: ({})
    spacing: UIThemes.units.spacingLarge

    Repeater {
        model: [
            { caption: qsTr("Balance"), amount: earnings.balance.refAmountAvailable || 0 },
            { caption: qsTr("Your total income"), amount: earnings.balance.refAmount || 0 }
        ]
        delegate: Column {
            required property var modelData
            // qmllint disable unqualified
            width: (earnings.width - earnings.spacing) / 2
            spacing: UIThemes.units.spacingTiny
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.caption + ": " + BillingTexts.commaDecimals(modelData.amount) + " "
                             + (earnings.balance.currency || "")

            AppText {
                width: parent.width
                textStyle: UIThemes.Body
                text: parent.modelData.caption
                // The column reads these texts out as one.
                Accessible.ignored: true
                color: UIThemes.colors.hintTextColor
                elide: Text.ElideRight
            }
            Row {
                spacing: UIThemes.units.spacingXSmall
                AppText {
                    id: figure
                    Accessible.ignored: true
                    textStyle: UIThemes.HeadlineSmall
                    // qmllint disable unqualified
                    text: BillingTexts.commaDecimals(modelData.amount)
                }
                AppText {
                    anchors.baseline: figure.baseline
                    textStyle: UIThemes.BodyStrong
                    text: earnings.balance.currency || ""
                    Accessible.ignored: true
                }
            }
        }
    }
}
