import QtQuick

// Makes any content tappable.
MouseArea {
    id: well
    property string accessibleName
    signal tapped()
    cursorShape: Qt.PointingHandCursor
    onClicked: well.tapped()
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: well.tapped()
}
