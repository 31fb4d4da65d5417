import QtQuick
import QtQuick.Controls
import Vexil.App

// The FAQ page: the questions the catalogue loaded, each opening its answer, in the interface language where
// the entry has it. The list is loaded with the signed-in area; this page never reloads it.
RoutePage {
    id: page
    objectName: "faqBodyView"
    readonly property CatalogStore catalog: CatalogStore {}

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("FAQ")

    LoadingLogo {
        objectName: "faqLoading"
        anchors.centerIn: parent
        visible: page.catalog.isLoadingFAQList
    }

    ListView {
        id: list
        objectName: "faqList"
        anchors.fill: parent
        anchors.margins: UIThemes.units.spacingLarge
        visible: !page.catalog.isLoadingFAQList
        clip: true
        spacing: UIThemes.units.spacingSmall
        boundsBehavior: Flickable.StopAtBounds
        model: page.catalog.faqList
        ScrollBar.vertical: CustomScrollbarWidget {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("FAQ")

        delegate: FAQItem {
            required property int index
            required property string localizedQuestion
            required property string localizedAnswer
            width: ListView.view.width - UIThemes.units.spacingSmall
            question: localizedQuestion
            answer: localizedAnswer
            // The keyboard reaches every question: the list scrolls to the one that takes the focus.
            onFocusedByKeyboard: ListView.view.positionViewAtIndex(index, ListView.Contain)
        }
    }
}
