import QtQuick
import QtQuick.Controls
import Vexil.App

// The user's support tickets, latest message first, with a search by subject; a row opens its chat, the
// floating button the new-ticket form.
RoutePage {
    id: page
    objectName: "ticketsView"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property bool loading: !userStore || userStore.isLoadingInitUser || userStore.isSearchingTickets

    readonly property SupportNames names: SupportNames {}
    // The floating button's veil at the foot of the page.
    readonly property int buttonRoom: 88

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Support")

    CustomTextField {
        id: search
        keyName: "searchTicket"
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: UIThemes.units.spacingLarge }
        hint: qsTr("Search")
        prefix: Component {
            SvgIcon {
                width: UIThemes.units.iconSmall
                height: UIThemes.units.iconSmall
                source: "assets/desktop_icons/search.svg"
                color: UIThemes.colors.hintTextColor
            }
        }
        // The store keeps the search between visits of the page.
        text: page.userStore ? page.userStore.searchTicketText : ""
        // Every change, typed or set by an assistive tool, searches.
        onTextChanged: if (page.userStore && text !== page.userStore.searchTicketText)
                           page.userStore.handleTaskSearch(text)
    }

    ShimmerWidgetList {
        objectName: "ticketsLoading"
        anchors { left: parent.left; right: parent.right; top: search.bottom; margins: UIThemes.units.spacingLarge }
        count: 6
        barHeight: UIThemes.units.rowHeightCompact
        visible: page.loading
    }

    EmptyStateWidget {
        objectName: "ticketsEmpty"
        anchors.centerIn: parent
        visible: !page.loading && page.userStore.ticketsList.count === 0
        text: qsTr("Empty")
    }

    ListView {
        id: list
        objectName: "ticketsList"
        anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom; margins: UIThemes.units.spacingLarge }
        visible: !page.loading && count > 0
        clip: true
        spacing: UIThemes.units.spacingSmall
        boundsBehavior: Flickable.StopAtBounds
        model: page.userStore ? page.userStore.ticketsList : null
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Tickets")
        // Room below the last row, so the floating button never covers it.
        // qmllint disable unqualified
        footer: Item { width: 1; height: page.buttonRoom }
        // qmllint enable unqualified

        // qmllint disable unqualified
        delegate: CustomInkWell {
            id: row
            required property var model
            readonly property var ticketId: model.id
            readonly property string name: model.name
            readonly property var priority: model.priority
            width: ListView.view.width - UIThemes.units.spacingSmall
            height: UIThemes.units.rowHeightCompact
            accessibleName: name
            // The bell's colour tells the priority to the eye; screen readers hear its name.
            Accessible.description: page.names.priorityName(row.priority || 0)
            onTapped: page.userStore.openDetailsTicket(row.ticketId)

            Rectangle {
                anchors.fill: parent
                radius: UIThemes.units.radiusMedium
                color: UIThemes.colors.textFieldBlack
                border.width: row.visualFocus ? UIThemes.units.borderWidth : 0
                border.color: UIThemes.colors.activeSwitchColor
            }
            AppText {
                anchors { left: parent.left; right: bell.left; verticalCenter: parent.verticalCenter; margins: UIThemes.units.spacingLarge }
                textStyle: UIThemes.BodyMedium
                text: row.name
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                // The row already carries this text as its name.
                Accessible.ignored: true
            }
            SvgIcon {
                id: bell
                anchors { right: parent.right; rightMargin: UIThemes.units.spacingLarge; verticalCenter: parent.verticalCenter }
                width: UIThemes.units.iconMedium
                height: UIThemes.units.iconMedium
                source: "assets/icons/notification.svg"
                color: page.userStore ? page.userStore.priorityColor(row.priority) : "transparent"
            }
        }
        // qmllint enable unqualified
    }

    // The floating button over the list, on a veil that keeps it legible.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: page.buttonRoom
        color: UIThemes.colors.darkBlue
        opacity: 0.8
    }
    CustomButtonPrimary {
        objectName: "openTicket"
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: UIThemes.units.spacingLarge }
        width: Math.min(parent.width - 2 * UIThemes.units.spacingLarge, UIThemes.units.buttonMaxWidth)
        label: qsTr("Open ticket")
        type: ButtonType.blue
        onClicked: if (page.userStore) page.userStore.openCreateTicket()
    }
}
