import QtQuick
import Vexil.App

// The VIP card's choice of country: the chosen country's flag and name, or the world and "Countries"; a tap
// opens the country screen.
OptionsButtonWidget {
    id: button
    property BillingStore billing: null
    property string localeKey: "EN" // the interface language's key into a country's names
    readonly property var country: billing ? billing.vipCountry : ({})
    readonly property bool chosen: country.id !== undefined && country.id !== 0

    objectName: "vipCountryButton"
    width: parent ? parent.width : implicitWidth
    highlighted: chosen
    iconSource: chosen ? (country.flagPathIcon || "").toUpperCase() : "assets/desktop_icons/world.svg"
    title: chosen ? (country.names && country.names[localeKey] !== undefined ? country.names[localeKey] : country.name)
                  : qsTr("Countries")
    accessibleName: chosen ? qsTr("Country: %1").arg(title) : title
    trailing: Component {
        SvgIcon {
            width: UIThemes.units.iconMedium
            height: UIThemes.units.iconMedium
            source: "assets/desktop_icons/tight_arrow_right.svg"
            color: UIThemes.colors.colorWhite
        }
    }
    // Once: a double tap, or the row's press reaching it twice, must not stack the country screen twice.
    onTapped: {
        const router = NavigationService.router
        if (billing && (!router || router.location !== "/select_vip_country"))
            billing.openSelectVipCountryScreen()
    }
}
