import QtQuick
import QtQuick.Controls

// A button of a screen's action bar: a white picture over a short caption; screen readers get its full name.
ToolButton {
    id: button
    property string picture
    property string caption
    property string name

    height: parent ? parent.height : Math.round(48 * Theme.scale)
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: clicked()

    contentItem: Row {
        spacing: Theme.gap
        Item { width: Math.max(0, (button.width - icon.width - label.implicitWidth - Theme.gap) / 2); height: 1 }
        Image {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            width: Math.round(24 * Theme.scale)
            height: width
            sourceSize.width: width
            sourceSize.height: height
            source: Theme.image(button.picture)
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.caption
            color: "white"
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
    }
    background: Rectangle { color: button.down ? Theme.leaf : "transparent" }
}
