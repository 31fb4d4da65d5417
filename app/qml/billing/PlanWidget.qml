import QtQuick
import Vexil.App

// One plan card: the logo and title, the highlighted description with the feature lines, an optional extra
// control, the period choice, the price and the buy button. `plan` and `currentPlan` are plan records as the
// stores give them; `periodModel` lists the plans to choose the period from (none for premium plans).
Rectangle {
    id: card
    property var plan: ({})
    property var currentPlan: ({})
    property var periodModel: null
    property Component extraControl: null
    property bool russian: false

    signal buy()
    signal periodChosen(var planId)

    readonly property var translation: plan && plan.translations && plan.translations.length > 0
                                       ? plan.translations[0] : null
    readonly property string title: translation ? (translation.priceDesc || "") : ((plan && plan.description) || "")
    readonly property string logoSource: translation && translation.logo
                                         ? PlanCardHelper.logoSource(translation.logo) : ""
    readonly property int button: PlanCardHelper.planButton(plan && plan.typE ? plan.typE : 0,
                                                            currentPlan && currentPlan.typE ? currentPlan.typE : 0)
    readonly property bool hasPeriods: periodModel !== null && periodModel.count > 0
    readonly property real price: plan && plan.price ? plan.price : 0
    readonly property int duration: plan && plan.duration ? plan.duration : 0

    readonly property int cardWidth: 360

    implicitWidth: cardWidth
    implicitHeight: body.implicitHeight + 2 * UIThemes.units.spacingXLarge
    radius: UIThemes.units.radiusRounded
    color: UIThemes.colors.darkBlue
    border.width: UIThemes.units.borderWidth
    border.color: UIThemes.white(8)
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Column {
        id: body
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingXLarge }
        spacing: UIThemes.units.spacingLarge

        // Name bar.
        Row {
            width: parent.width
            spacing: UIThemes.units.spacingMedium
            Image {
                id: logo
                objectName: "logo"
                anchors.verticalCenter: parent.verticalCenter
                visible: card.logoSource.length > 0 && status === Image.Ready
                width: UIThemes.units.iconHuge
                height: UIThemes.units.iconHuge
                sourceSize { width: 2 * UIThemes.units.iconHuge; height: 2 * UIThemes.units.iconHuge }
                fillMode: Image.PreserveAspectFit
                source: card.logoSource
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (logo.visible ? logo.width + parent.spacing : 0)
                textStyle: UIThemes.TitleSmall
                font.weight: Font.Bold
                text: card.title
                maximumLineCount: 1
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
        }

        // The highlighted description and the feature lines.
        Column {
            width: parent.width
            spacing: UIThemes.units.spacingCompact
            visible: card.translation !== null && (card.translation.desc || "").length > 0

            Rectangle {
                width: parent.width
                height: badge.implicitHeight + 2 * UIThemes.units.spacingSmall
                radius: UIThemes.units.radiusCompact
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: UIThemes.gradients.buttonGradientBlue[0] }
                    GradientStop { position: 1; color: UIThemes.gradients.buttonGradientBlue[1] }
                }
                AppText {
                    id: badge
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: UIThemes.units.spacingMedium }
                    textStyle: UIThemes.BodyStrong
                    text: card.translation ? (card.translation.desc || "") : ""
                    wrapMode: Text.Wrap
                }
            }

            Repeater {
                model: card.translation && card.translation.featuresItems ? card.translation.featuresItems : []
                Row {
                    id: feature
                    required property var modelData
                    readonly property string icon: modelData.icon || ""
                    readonly property string remote: AppInfo.panelAsset(icon)
                    width: parent ? parent.width : 0
                    spacing: UIThemes.units.spacingCompact

                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: feature.icon.length > 0
                        width: UIThemes.units.iconMedium
                        height: UIThemes.units.iconMedium
                        // The panel's icon; the local check mark when it cannot be had.
                        Image {
                            id: remoteIcon
                            anchors.fill: parent
                            visible: status === Image.Ready
                            sourceSize { width: 2 * UIThemes.units.iconMedium; height: 2 * UIThemes.units.iconMedium }
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            source: feature.remote
                        }
                        SvgIcon {
                            anchors.fill: parent
                            visible: feature.remote.length === 0 || remoteIcon.status === Image.Error
                            source: visible ? "assets/desktop_icons/checkbox.svg" : ""
                        }
                    }
                    AppText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - (feature.icon.length > 0 ? UIThemes.units.iconMedium + feature.spacing : 0)
                        textStyle: UIThemes.Body
                        text: feature.modelData.text || ""
                        color: UIThemes.colors.greyLightColor
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        Loader {
            width: parent.width
            active: card.extraControl !== null
            visible: active
            sourceComponent: card.extraControl
        }

        // Period choice: one cell per plan of the list, or the shown plan's own cell.
        Flow {
            width: parent.width
            spacing: UIThemes.units.spacingSmall
            // qmllint disable unqualified
            Repeater {
                model: card.hasPeriods ? card.periodModel : 0
                PeriodCell {
                    required property var model
                    objectName: "period" + model.index
                    label: PlanCardHelper.periodLabel(model.duration, card.russian)
                    selected: model.productId === (card.plan ? card.plan.productId : undefined)
                    tappable: true
                    onTapped: card.periodChosen(model.id)
                }
            }
            // qmllint enable unqualified
            PeriodCell {
                objectName: "ownPeriod"
                visible: !card.hasPeriods
                label: PlanCardHelper.periodLabel(card.duration, card.russian)
                selected: true
                tappable: false
            }
        }

        // Price.
        Column {
            objectName: "price"
            width: parent.width
            spacing: UIThemes.units.spacingTiny
            visible: card.price !== 0
            Accessible.role: Accessible.StaticText
            Accessible.name: priceLine.text + " " + currencyLine.text + (totalLine.visible ? ", " + totalLine.text : "")

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: UIThemes.units.spacingXSmall
                AppText {
                    id: priceLine
                    // The price column reads these texts out as one.
                    Accessible.ignored: true
                    textStyle: UIThemes.Headline
                    text: PlanCardHelper.priceText(card.price)
                }
                AppText {
                    id: currencyLine
                    Accessible.ignored: true
                    anchors.baseline: priceLine.baseline
                    textStyle: UIThemes.Label
                    text: card.plan.currency || ""
                }
            }
            AppText {
                id: totalLine
                Accessible.ignored: true
                objectName: "total"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: card.plan && card.plan.fakePrice ? card.plan.fakePrice !== 0 : false
                textStyle: UIThemes.Caption
                text: PlanCardHelper.totalText(card.price, card.duration, card.plan.currency || "", card.russian)
                color: UIThemes.colors.hintTextColor
            }
        }

        CustomButtonPrimary {
            id: buyButton
            objectName: "planButton"
            width: parent.width
            label: card.button === PlanCardHelper.Current ? qsTr("Current tariff")
                   : card.button === PlanCardHelper.Switch ? qsTr("Switch") : qsTr("Buy")
            type: card.button === PlanCardHelper.Current || card.button === PlanCardHelper.NotForSale
                  ? ButtonType.disable : ButtonType.blue
            // Several cards have a "Buy": the plan's title tells them apart.
            Accessible.name: qsTr("%1: %2").arg(label).arg(card.title)
            onClicked: card.buy()
        }
    }

    component PeriodCell: CustomInkWell {
        id: cell
        property string label
        property bool selected: false
        property bool tappable: false
        readonly property int cellMinWidth: 72
        readonly property int cellPadding: 14

        implicitWidth: Math.max(cellMinWidth, cellText.implicitWidth + 2 * cellPadding)
        implicitHeight: UIThemes.units.controlHeightCompact
        enabled: tappable
        ripple: tappable
        cursorShape: tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        accessibleName: label
        accessibleRole: tappable ? Accessible.Button : Accessible.StaticText
        Accessible.description: selected ? qsTr("Selected") : ""

        Rectangle {
            anchors.fill: parent
            radius: UIThemes.units.radiusCompact
            color: cell.selected ? UIThemes.colors.activeSwitchColor : UIThemes.white(6)
            border.width: cell.visualFocus ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.colors.colorWhite
        }
        AppText {
            id: cellText
            anchors.centerIn: parent
            textStyle: cell.selected ? UIThemes.BodyStrong : UIThemes.Body
            text: cell.label
            // The cell already carries its label as its name.
            Accessible.ignored: true
        }
    }
}
