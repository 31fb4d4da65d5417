import QtQuick
import QtQuick.Controls
import Vexil.App

// A new ticket: subject, priority, department and message. Send is enabled once all four are given.
RoutePage {
    id: page
    objectName: "createTicketView"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property SupportNames names: SupportNames {}

    TapHandler { onTapped: page.forceActiveFocus() }

    component FieldLabel: AppText {
        textStyle: UIThemes.BodyMedium
        color: UIThemes.colors.hintTextColor
    }

    // A choice: the chosen name in white, or the placeholder name in grey while nothing is chosen.
    component ChoiceRow: CustomInkWell {
        id: choice
        property string title
        property string chosenName
        property string placeholderName
        width: parent ? parent.width : 0
        height: UIThemes.units.rowHeightCompact
        accessibleName: title + ": " + (chosenName || placeholderName)

        Rectangle {
            anchors.fill: parent
            radius: UIThemes.units.radiusCompact
            color: UIThemes.colors.textFieldBlack
            border.width: choice.visualFocus ? UIThemes.units.borderWidth : 0
            border.color: UIThemes.colors.activeSwitchColor
        }
        AppText {
            anchors { left: parent.left; right: chevron.left; verticalCenter: parent.verticalCenter; margins: UIThemes.units.spacingLarge }
            textStyle: UIThemes.BodyMedium
            text: choice.chosenName || choice.placeholderName
            color: choice.chosenName ? UIThemes.colors.colorWhite : UIThemes.colors.greyColor
            elide: Text.ElideRight
            // The choice already names the chosen option.
            Accessible.ignored: true
        }
        SvgIcon {
            id: chevron
            anchors { right: parent.right; rightMargin: UIThemes.units.spacingLarge; verticalCenter: parent.verticalCenter }
            width: UIThemes.units.iconTiny
            height: UIThemes.units.iconTiny
            source: "assets/desktop_icons/tight_arrow_right.svg"
            color: UIThemes.colors.colorWhite
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.height + 2 * UIThemes.units.spacingHuge
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollbarWidget {}

        Column {
            id: form
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingHuge }
            spacing: UIThemes.units.spacingMedium

            Row {
                spacing: UIThemes.units.spacingMedium
                IconButtonWidget {
                    objectName: "back"
                    anchors.verticalCenter: parent.verticalCenter
                    onTapped: NavigationService.pop()
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: UIThemes.Title
                    text: qsTr("New ticket")
                    Accessible.role: Accessible.Heading
                }
            }
            FieldLabel { text: qsTr("Subject") }
            CustomTextField {
                id: subject
                keyName: "ticketSubject"
                width: parent.width
                fillColor: UIThemes.colors.textFieldBlack
                hint: qsTr("Subject")
                // Both ways: typing goes to the store, the store's own changes (a cleared form) come back.
                readonly property string storeText: page.userStore ? page.userStore.ticketSubjectText : ""
                text: storeText
                onStoreTextChanged: if (text !== storeText) text = storeText
                onTextChanged: if (page.userStore && text !== storeText) page.userStore.editTicketSubject(text)
            }
            FieldLabel { text: qsTr("Priority") }
            ChoiceRow {
                objectName: "ticketPriority"
                title: qsTr("Priority")
                chosenName: page.userStore ? page.names.priorityName(page.userStore.selectedPriority) : ""
                placeholderName: page.names.priorityName(1)
                onTapped: page.userStore.openSelectOption("PriorityFeedback")
            }
            FieldLabel { text: qsTr("Department") }
            ChoiceRow {
                objectName: "ticketDepartment"
                title: qsTr("Department")
                chosenName: page.userStore ? page.names.departmentName(page.userStore.selectedDepartment) : ""
                placeholderName: page.names.departmentName(1)
                onTapped: page.userStore.openSelectOption("SupportDepartmentType")
            }
            FieldLabel { text: qsTr("Message") }
            CustomInputField {
                id: message
                objectName: "ticketMessage"
                width: parent.width
                readonly property int fieldHeight: 140
                height: fieldHeight
                fillColor: UIThemes.colors.textFieldBlack
                textStyle: UIThemes.SmallMedium
                maximumLines: 6
                hint: qsTr("Message")
                // Both ways: typing goes to the store, the store's own changes (a cleared form) come back.
                readonly property string storeText: page.userStore ? page.userStore.ticketMessageText : ""
                text: storeText
                onStoreTextChanged: if (text !== storeText) text = storeText
                onTextChanged: if (page.userStore && text !== storeText) page.userStore.editTicketMessage(text)
            }
            CustomButtonPrimary {
                objectName: "sendTicket"
                width: parent.width
                label: qsTr("Send")
                type: page.userStore && page.userStore.isCreatingTicket ? ButtonType.loading
                      : page.userStore && page.userStore.canCreateTicket ? ButtonType.blue : ButtonType.disable
                onClicked: if (interactive) page.userStore.createTicket(() => MainStore.setIsShowSentFeedbackDialog(true))
            }
        }
    }
}
