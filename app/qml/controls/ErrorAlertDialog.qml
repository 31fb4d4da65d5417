import QtQuick
import Vexil.App

// A compact modal alert: the title (when there is one), the message, and "OK", which runs `action` or,
// without one, closes the alert. A tap outside closes it too.
AppDialog {
    id: dialog
    property var action: null

    accessibleName: title.length > 0 ? title : message

    DialogTextButton {
        objectName: "ok"
        label: "OK"
        onTapped: {
            const run = dialog.action
            if (typeof run === "function")
                run()
            else
                dialog.finish("ok")
        }
    }
}
