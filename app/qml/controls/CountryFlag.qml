import QtQuick
import Vexil.App

// A country's flag (4:3) by its two-letter code; an unknown code shows nothing.
Image {
    id: flag
    property string countryCode
    source: Flags.source(countryCode)
    visible: source != ""
    fillMode: Image.PreserveAspectFit
    sourceSize.width: width > 0 ? width * 2 : 64
    smooth: true
    Accessible.role: Accessible.Graphic
    Accessible.name: countryCode.toUpperCase()
}
