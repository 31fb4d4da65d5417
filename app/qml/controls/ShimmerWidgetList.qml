import QtQuick
import Vexil.App

// A column of placeholder bars while a list loads.
Column {
    id: list
    property int count: 10
    property real barHeight: UIThemes.units.controlHeightLarge
    spacing: UIThemes.units.spacingSmall
    Accessible.role: Accessible.Animation
    Accessible.name: qsTr("Loading")

    Repeater {
        model: list.count
        ShimmerWidget {
            width: parent ? parent.width : 0
        }
        onItemAdded: function(index, item) {
            item.barHeight = Qt.binding(function() { return list.barHeight })
        }
    }
}
