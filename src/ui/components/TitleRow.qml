import QtQuick

// A row of a subject's list: its first line (a title, or an author) cut with an ellipsis, and an optional
// second line that wraps, over the row picture. Rows are named by their first line for screen readers.
Item {
    id: row
    property string label
    property string message
    property string picture: "images/rows/title-row.svg"
    property bool selected: false
    property bool strong: true
    signal chosen()

    height: Math.max(Theme.rowHeight, texts.implicitHeight + 2 * Theme.gap)
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    Accessible.description: message
    Accessible.focusable: true
    Accessible.onPressAction: row.chosen()

    Image {
        anchors.fill: parent
        source: Theme.image(row.picture)
        fillMode: Image.Stretch
        smooth: true
    }
    Rectangle {
        anchors.fill: parent
        visible: tap.pressed || row.selected
        color: Theme.leafLight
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
            text: row.label
            elide: Text.ElideRight
            color: Theme.ink
            font.family: Theme.serif
            font.pixelSize: Theme.fontBody
            font.bold: row.strong
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: row.message
            wrapMode: Text.WordWrap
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
