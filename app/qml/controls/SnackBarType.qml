pragma Singleton
import QtQuick
import Vexil.App

// The kinds of snack bar: SnackBarType.success and SnackBarType.error.
QtObject {
    readonly property int success: NavigationService.Success
    readonly property int error: NavigationService.Error
}
