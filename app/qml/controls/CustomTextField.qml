import QtQuick
import Vexil.App

// The plain input of the ticket screens: never hidden, no error, no eye; small text.
CustomInputField {
    property string keyName
    objectName: keyName
    obscure: false
    toggle: false
    errorText: ""
    textStyle: UIThemes.SmallMedium
}
