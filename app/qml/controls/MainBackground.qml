import QtQuick
import Vexil.App

// The window's deep blue-violet background, top to bottom.
Rectangle {
    gradient: Gradient {
        GradientStop { position: 0; color: UIThemes.gradients.mainBackgroundLinearGradient[0] }
        GradientStop { position: 1; color: UIThemes.gradients.mainBackgroundLinearGradient[1] }
    }
}
