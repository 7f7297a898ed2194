import QtQuick
import QtQuick.Controls

// Where the device has no tab bar, a header carries the menu key as a button.
ToolButton {
    id: button
    visible: !app.tabBarShown
    width: visible ? Theme.headerHeight : 0
    height: Theme.headerHeight
    Accessible.role: Accessible.Button
    Accessible.name: "Menu"
    Accessible.ignored: !visible
    Accessible.onPressAction: app.menuKey()
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            source: Theme.image("images/menu/overflow.svg")
            width: Math.round(24 * Theme.scale)
            height: width
            sourceSize.width: width
            sourceSize.height: height
        }
    }
    background: Rectangle { color: button.down ? Theme.leafDark : "transparent" }
    onClicked: app.menuKey()
}
