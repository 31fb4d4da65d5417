import QtQuick
import Vexil.App

// The rounded gradient button of every form. Disabled and loading buttons ignore taps.
AppButton {
    id: button
    property string label
    property int type: ButtonType.primary
    // A gradient of two colours for a button type that has none of its own.
    property var gradientColors: []
    readonly property bool interactive: type !== ButtonType.disable && type !== ButtonType.loading

    // The smallest a long label shrinks to, and the spinner's size.
    readonly property int minimumLabelSize: 10
    readonly property int spinnerSize: 30
    // The size it takes when its owner sets none.
    readonly property size naturalSize: Qt.size(200, 55)

    implicitWidth: naturalSize.width
    implicitHeight: naturalSize.height
    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    busy: type === ButtonType.loading
    // So screen readers announce a disabled button as such.
    enabled: type !== ButtonType.disable

    Accessible.name: label
    // Qt 6.4 reports no disabled state for an item, so the description says it.
    Accessible.description: type === ButtonType.loading ? qsTr("Loading")
                            : type === ButtonType.disable ? qsTr("Unavailable") : ""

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
        id: face
        anchors.fill: parent
        radius: UIThemes.units.radiusMedium
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.colors()[0] }
            GradientStop { position: 1; color: button.colors()[1] }
        }
        opacity: button.pressed && button.interactive ? 0.85 : 1
        border.width: button.visualFocus ? UIThemes.units.focusRingWidth : 0
        border.color: UIThemes.colors.activeSwitchColor
    }

    AppText {
        anchors.fill: parent
        anchors.leftMargin: UIThemes.units.spacingMedium
        anchors.rightMargin: UIThemes.units.spacingMedium
        visible: button.type !== ButtonType.loading
        textStyle: UIThemes.Subtitle
        text: button.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: button.minimumLabelSize
        // The button carries the label as its name.
        Accessible.ignored: true
    }

    LoadingIndicator {
        anchors.centerIn: parent
        visible: button.type === ButtonType.loading
        size: button.spinnerSize
    }

    HoverHandler { cursorShape: button.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor }
}
