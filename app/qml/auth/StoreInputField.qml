import QtQuick
import Vexil.App

// An account form field kept in step with one text of the sign-in store, in both directions: what the user
// types (or a screen reader sets) goes to the store, and the store's own changes (a cleared password) come
// back.
CustomInputField {
    id: field
    property string storeText
    signal changedByUser(string text)

    width: parent ? parent.width : implicitWidth
    fillColor: UIThemes.colors.textFieldBlack
    text: storeText
    onStoreTextChanged: if (text !== storeText) text = storeText
    onTextChanged: if (text !== storeText) changedByUser(text)
}
