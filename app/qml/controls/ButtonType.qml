pragma Singleton
import QtQuick

// The kinds of CustomButtonPrimary (QML enumeration values start with a capital letter).
QtObject {
    readonly property int primary: 0
    readonly property int secondary: 1
    readonly property int disable: 2
    readonly property int loading: 3
    readonly property int blue: 4
}
