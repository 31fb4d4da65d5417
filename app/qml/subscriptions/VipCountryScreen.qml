import QtQuick
import QtQuick.Controls
import Vexil.App

// The country of the VIP server: the catalogue's VPN countries, the chosen one highlighted. A choice applies at
// once and the screen stays open; the back arrow returns to the plans.
RoutePage {
    id: page
    objectName: "vipCountryScreen"
    readonly property BillingStore billing: provided ? provided.billingStore : null
    readonly property CatalogStore catalog: CatalogStore {}
    readonly property var vipCountry: billing ? billing.vipCountry : ({})
    readonly property var chosenId: vipCountry.id || 0

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Countries")

    Row {
        id: header
        anchors { left: parent.left; top: parent.top; margins: UIThemes.units.spacingLarge }
        spacing: UIThemes.units.spacingLarge
        IconButtonWidget {
            objectName: "back"
            anchors.verticalCenter: parent.verticalCenter
            onTapped: NavigationService.pop()
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: UIThemes.Title
            text: qsTr("Countries")
            Accessible.role: Accessible.Heading
        }
    }

    EmptyStateWidget {
        objectName: "countriesEmpty"
        anchors.centerIn: parent
        visible: page.catalog.vpnCountries.count === 0
        text: qsTr("Empty")
    }

    ListView {
        id: list
        objectName: "vipCountries"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: UIThemes.units.spacingLarge }
        visible: page.catalog.vpnCountries.count > 0
        clip: true
        spacing: UIThemes.units.spacingSmall
        boundsBehavior: Flickable.StopAtBounds
        model: page.catalog.vpnCountries
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Countries")

        // qmllint disable unqualified
        delegate: OptionsButtonWidget {
            id: row
            required property int index
            required property var model
            readonly property bool chosen: page.chosenId !== 0 && model.id === page.chosenId
            width: ListView.view.width - UIThemes.units.spacingSmall
            title: model.localizedName || model.name || ""
            iconSource: (model.flagPathIcon || "").toUpperCase()
            highlighted: chosen
            Accessible.description: chosen ? qsTr("Selected") : ""
            onTapped: if (page.billing) page.billing.setVipCountry(page.catalog.vpnCountries.get(index))
            onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
        }
        // qmllint enable unqualified
    }
}
