import QtQuick
import Vexil.App

// A country's flag (4:3) by its two-letter code; an unknown code shows nothing.
Image {
    id: flag
    property string countryCode
    // The picture's width before the flag has one of its own.
    readonly property int fallbackWidth: 64
    source: Flags.source(countryCode)
    visible: source != ""
    fillMode: Image.PreserveAspectFit
    sourceSize.width: width > 0 ? width * 2 : fallbackWidth
    smooth: true
    Accessible.role: Accessible.Graphic
    Accessible.name: countryCode.toUpperCase()
}
