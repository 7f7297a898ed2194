import QtQuick

// My Library's row in normal mode: the title over the author, the marker that stores the guide for offline
// reading, and the grey arrow.
FavoriteRowFrame {
    id: root

    DownloadIcon {
        height: parent.height
        row: root.row
    }
    Image {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.row && root.row.decorator.length > 0
        source: visible ? Theme.image(root.row.decorator) : ""
        width: Math.round(24 * Theme.scale)
        height: width
        sourceSize.width: width
        sourceSize.height: height
    }
}
