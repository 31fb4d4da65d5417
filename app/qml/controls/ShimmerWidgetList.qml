import QtQuick

// A column of placeholder bars while a list loads.
Column {
    id: list
    property int count: 10
    property real barHeight: 48
    spacing: 8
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
