import QtQuick
import Vexil.App

// Asked once at start-up when automatic connection is on but nothing has been connected yet. The result is
// "yes" or "no"; closing it any other way means no.
AppDialog {
    id: dialog
    escapeButton: noButton
    property var countryNames: ({})
    property string countryName

    readonly property LocaleStore localeStore: LocaleStore {}
    readonly property string shownName: {
        const key = dialog.localeStore.selectLocalization.toUpperCase()
        return dialog.countryNames[key] !== undefined ? dialog.countryNames[key] : dialog.countryName
    }

    readonly property int boxWidth: 330

    width: boxWidth
    title: qsTr("First autoconnection")
    message: qsTr("Connect to server %1?").arg(dialog.shownName)

    DialogTextButton {
        id: noButton
        objectName: "no"
        label: qsTr("No")
        onTapped: dialog.finish("no")
    }
    DialogTextButton {
        objectName: "yes"
        label: qsTr("Yes")
        onTapped: dialog.finish("yes")
    }
}
