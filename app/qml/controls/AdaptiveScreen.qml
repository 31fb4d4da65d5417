import QtQuick
import Vexil.App

// Picks the variant of a screen for the form factor: desktop, phone, or the fallback for anything else.
Loader {
    property Component desktop: null
    property Component phone: null
    property Component fallback: null
    property string formFactor: PlatformInfo.formFactor

    sourceComponent: (formFactor === "desktop" ? desktop : formFactor === "phone" ? phone : null) || fallback
}
