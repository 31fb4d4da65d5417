import QtQuick
import Vexil.App

// One choice of a list that a store owns: announced as a radio button whose mark is `checked`, set by the
// owner. A press only reports `tapped`; the control never checks itself, so the store decides.
CustomInkWell {
    id: choice
    checkable: false
    accessibleRole: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: choice.checked
}
