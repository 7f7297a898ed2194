import QtQuick
import QtQuick.Controls

// The Delete button of a library row in edit mode. It acts as the finger goes down, and the row under it is
// not chosen. Its touch area is a finger high though its drawing is smaller.
Button {
    id: control
    objectName: "deleteButton"
    required property var button

    text: button ? button.label : "Delete"
    height: Math.round(48 * Theme.scale)
    topInset: Math.round(6 * Theme.scale)
    bottomInset: Math.round(6 * Theme.scale)
    leftPadding: Theme.pad
    rightPadding: Theme.pad
    font.family: Theme.sans
    font.pixelSize: Theme.fontSmall + Math.round(Theme.scale)
    font.bold: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (control.button) control.button.press()
    onPressed: if (control.button) control.button.press()

    contentItem: Text {
        text: control.text
        font: control.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: Math.round(4 * Theme.scale)
        color: control.down ? "#8c1d17" : Theme.danger
    }
}
