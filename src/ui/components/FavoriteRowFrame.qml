import QtQuick

// What both kinds of My Library row share: the row picture repeated over the whole row, the title over the
// author, each on one line and cut to the width the controls at the right leave, and the tap that chooses the
// row. The controls at the right (the marker and arrow, or the Delete button) go into `trailing`. Rows are
// named by their title for screen readers, with the author as their description.
Item {
    id: frame
    required property var row
    property bool selected: false
    // The arrow brings its own margin; a button at the end keeps the row's padding.
    property int trailingMargin: Theme.gap
    default property alias trailing: trailingRow.data
    signal chosen()

    height: Math.max(Theme.rowHeight, texts.implicitHeight + 2 * Theme.gap)
    Accessible.role: Accessible.ListItem
    Accessible.name: row ? row.label : ""
    Accessible.description: row ? row.message : ""
    Accessible.focusable: true
    Accessible.onPressAction: frame.chosen()

    Image {
        anchors.fill: parent
        source: frame.row ? Theme.image(frame.row.bgBitmapDataSource) : ""
        sourceSize.height: height
        fillMode: Image.TileHorizontally
        smooth: true
    }
    Rectangle {
        anchors.fill: parent
        visible: tap.pressed || frame.selected
        color: Theme.leafLight
    }
    // Under the controls, so that a control which declines a touch passes it on to the row.
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: frame.chosen()
    }
    Column {
        id: texts
        anchors.left: parent.left
        anchors.leftMargin: Theme.pad
        anchors.right: trailingRow.left
        anchors.rightMargin: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        spacing: Math.round(2 * Theme.scale)
        Text {
            width: parent.width
            text: frame.row ? frame.row.label : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.ink
            font.family: Theme.serif
            font.pixelSize: Theme.fontBody
            font.bold: true
        }
        Text {
            width: parent.width
            visible: text.length > 0
            text: frame.row ? frame.row.message : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontSmall
        }
    }
    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: frame.trailingMargin
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }
}
