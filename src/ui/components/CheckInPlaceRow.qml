import QtQuick

// A place near the reader: its name and, below it, its category, over the wallpaper. Screen readers get the
// name, with the category as the row's description. As a list's delegate it takes both from the model.
Item {
    id: row
    required property string name
    required property string category
    signal chosen()

    height: Math.max(Theme.rowHeight, texts.implicitHeight + 2 * Theme.gap)
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    Accessible.description: category
    Accessible.focusable: true
    Accessible.onPressAction: row.chosen()

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? Theme.leafLight : "white"
        opacity: tap.pressed ? 1 : 0.92
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.rule
    }
    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: Theme.pad
        anchors.right: parent.right
        anchors.rightMargin: Theme.pad
        anchors.verticalCenter: parent.verticalCenter
        spacing: Math.round(2 * Theme.scale)
        Text {
            width: parent.width
            text: row.name
            elide: Text.ElideRight
            color: Theme.ink
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: row.category
            elide: Text.ElideRight
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontSmall
        }
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: row.chosen()
    }
}
