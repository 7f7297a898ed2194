import QtQuick

// The quick menu over the whole screen: one entry per tab, each showing its pressed picture only between press
// and release. What a press opens is decided by the screen's menu object.
Item {
    id: root
    required property var menu
    anchors.fill: parent
    visible: menu.shown
    z: 900

    Accessible.role: Accessible.PopupMenu
    Accessible.name: "Quick menu"
    Accessible.ignored: !visible

    // Catches taps beside the panel, so the screen below does not take them while the menu is shown.
    MouseArea { anchors.fill: parent }
    Rectangle { anchors.fill: parent; color: "#000000"; opacity: 0.32 }

    // The drop shadow above the panel.
    Rectangle {
        anchors.left: panel.left
        anchors.right: panel.right
        anchors.bottom: panel.top
        height: Theme.gap
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00000000" }
            GradientStop { position: 1.0; color: "#40000000" }
        }
    }
    Rectangle {
        id: panel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: column.height
        color: "white"

        Column {
            id: column
            width: parent.width
            Repeater {
                model: root.menu.entries
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    width: column.width
                    height: Theme.rowHeight
                    color: modelData.isSelected ? Theme.leafLight : "white"

                    Accessible.role: Accessible.MenuItem
                    Accessible.name: modelData.label
                    Accessible.focusable: true
                    Accessible.onPressAction: { root.menu.press(row.modelData.label); root.menu.release(row.modelData.label) }

                    Image {
                        id: icon
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.pad
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.round(32 * Theme.scale)
                        height: width
                        sourceSize.width: width
                        sourceSize.height: height
                        source: Theme.image(row.modelData.currentState === "down" ? row.modelData.downSource : row.modelData.upSource)
                    }
                    Text {
                        anchors.left: icon.right
                        anchors.leftMargin: Theme.pad
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.label
                        color: row.modelData.isSelected ? Theme.leafDark : Theme.ink
                        font.family: Theme.sans
                        font.pixelSize: Theme.fontBody
                        font.bold: row.modelData.isSelected
                    }
                    Rectangle {
                        visible: row.index > 0
                        width: parent.width; height: 1; color: Theme.rule
                    }
                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        onPressed: root.menu.press(row.modelData.label)
                        onReleased: root.menu.release(row.modelData.label)
                        onCanceled: root.menu.release(row.modelData.label)
                        onExited: if (pressed) root.menu.release(row.modelData.label)
                    }
                }
            }
        }
    }
}
