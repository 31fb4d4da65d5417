import QtQuick
import Vexil.App

// The rounded gradient button of every form. Disabled and loading buttons ignore taps.
Item {
    id: button
    property string label
    property int type: ButtonType.primary
    // A gradient of two colours for a button type that has none of its own.
    property var gradientColors: []
    property font font: Qt.font({ family: UIThemes.fontFamily, pixelSize: 16, weight: Font.DemiBold })
    readonly property bool interactive: type !== ButtonType.disable && type !== ButtonType.loading

    signal pressed()

    implicitWidth: 200
    implicitHeight: 55
    activeFocusOnTab: interactive
    // So screen readers announce a disabled button as such.
    enabled: type !== ButtonType.disable

    Accessible.role: Accessible.Button
    Accessible.name: label
    // Qt 6.4 reports no disabled state for an item, so the description says it.
    Accessible.description: type === ButtonType.loading ? qsTr("Loading")
                            : type === ButtonType.disable ? qsTr("Unavailable") : ""
    Accessible.onPressAction: if (interactive) button.pressed()
    // Space, Return and the keypad's Enter press once; a held key's repeats do nothing more.
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        event.accepted = true
        if (interactive && !event.isAutoRepeat)
            button.pressed()
    }

    function colors() {
        switch (type) {
        case ButtonType.primary: return UIThemes.gradients.buttonGradientPrimary
        case ButtonType.secondary: return UIThemes.gradients.buttonGradientSecondary
        case ButtonType.blue: return UIThemes.gradients.buttonGradientBlue
        case ButtonType.disable: return [UIThemes.colors.buttonBackgroundDisable, UIThemes.colors.buttonBackgroundDisable]
        case ButtonType.loading: return [UIThemes.gradients.buttonGradientBlue[1], UIThemes.gradients.buttonGradientBlue[1]]
        }
        return gradientColors.length === 2 ? gradientColors : UIThemes.gradients.buttonGradientPrimary
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: 12
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.colors()[0] }
            GradientStop { position: 1; color: button.colors()[1] }
        }
        opacity: mouse.pressed && button.interactive ? 0.85 : 1
    }

    Text {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        visible: button.type !== ButtonType.loading
        text: button.label
        font: button.font
        color: UIThemes.colors.colorWhite
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
    }

    LoadingIndicator {
        anchors.centerIn: parent
        visible: button.type === ButtonType.loading
        size: 30
        strokeWidth: 2
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: button.interactive
        cursorShape: button.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: button.pressed()
    }
}
