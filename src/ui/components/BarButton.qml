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
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.checkable: toggle
    Accessible.checked: toggle && selected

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
