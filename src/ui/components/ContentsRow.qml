import QtQuick

// One entry of a guide's contents: its label and a grey arrow at the end. At least 48 device-independent
// pixels high, growing with a label that wraps.
Rectangle {
    id: row
    property string label
    signal chosen()

    height: Math.max(Theme.rowHeight, text.implicitHeight + 2 * Theme.gap)
    color: tap.pressed ? Theme.leafLight : "white"
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: row.chosen()

    Text {
        id: text
        anchors.left: parent.left
        anchors.leftMargin: Theme.pad
        anchors.right: arrow.left
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        wrapMode: Text.WordWrap
        color: Theme.ink
        font.family: Theme.serif
        font.pixelSize: Theme.fontBody
    }
    Image {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        width: Math.round(24 * Theme.scale)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: Theme.image("images/toc/arrow.svg")
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: Theme.pad
        anchors.right: parent.right
        height: 1
        color: Theme.rule
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: row.chosen()
    }
}
