import QtQuick

// A button with two looks, "deselected" and "selected", that differ in the picture. The screen decides which
// look it shows; a tap is only reported.
Rectangle {
    id: button
    property string labelText
    property bool selected: false
    property string upPicture
    property string downPicture
    signal tapped()

    height: Math.round(48 * Theme.scale)
    color: selected ? Theme.leaf : "white"
    border.color: Theme.leaf
    border.width: Math.max(1, Math.round(Theme.scale))
    radius: Math.round(4 * Theme.scale)
    Accessible.role: Accessible.Button
    Accessible.name: labelText
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.focusable: true
    Accessible.onPressAction: button.tapped()
    Accessible.onToggleAction: button.tapped()

    Row {
        anchors.centerIn: parent
        spacing: Theme.gap
        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.round(22 * Theme.scale)
            height: width
            sourceSize.width: width
            sourceSize.height: height
            source: Theme.image(button.selected ? button.downPicture : button.upPicture)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.labelText
            color: button.selected ? "white" : Theme.leafDark
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
