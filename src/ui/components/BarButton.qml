import QtQuick
import QtQuick.Controls

// An icon-only button of a screen's bottom bar, named for screen readers; a toggle reports its state.
ToolButton {
    id: button
    property string picture
    property string name
    property bool toggle: false
    property bool selected: false

    width: height
    height: parent ? parent.height : Theme.rowHeight
    padding: 0
    // A toggle shows its screen's state: the tap goes to the screen, and the button follows what it decides.
    checkable: toggle
    checked: toggle && selected
    onToggled: checked = Qt.binding(function() { return button.toggle && button.selected })
    Accessible.role: Accessible.Button
    Accessible.name: name
    // A screen reader's press is a tap like any other (left to itself, the control would only flip its look).
    Accessible.onPressAction: if (enabled) clicked()
    Accessible.onToggleAction: if (enabled) clicked()

    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: Math.round(Math.min(button.height * 0.72, 36 * Theme.scale))
            height: width
            sourceSize.width: width
            sourceSize.height: height
            source: Theme.image(button.picture)
        }
    }
    background: Rectangle {
        radius: width / 2
        color: button.down ? Theme.leafLight : "transparent"
    }
}
