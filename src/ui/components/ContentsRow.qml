import QtQuick

// A row of a titled list (contents, search results, an author's titles): its label cut with an ellipsis and a
// grey arrow at its end. Pressed, it shades darker towards the bottom and its text turns white. At least 48
// device-independent pixels high.
Rectangle {
    id: row
    property string label
    signal chosen()

    height: Theme.rowHeight
    color: "white"
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: row.chosen()

    Rectangle {
        anchors.fill: parent
        visible: tap.pressed
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.leaf }
            GradientStop { position: 1.0; color: Theme.leafDark }
        }
    }
    Text {
        id: text
        anchors.left: parent.left
        anchors.leftMargin: Theme.pad
        anchors.right: arrow.left
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        elide: Text.ElideRight
        color: tap.pressed ? "white" : Theme.ink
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
