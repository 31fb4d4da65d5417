import QtQuick
import Vexil.App

// The plain input of the ticket screens: never hidden, no error, no eye; 12-pixel text.
CustomInputField {
    property string keyName
    objectName: keyName
    obscure: false
    toggle: false
    errorText: ""
    pixelSize: 12
}
