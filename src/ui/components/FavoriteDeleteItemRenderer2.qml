import QtQuick

// My Library's row in edit mode: the title over the author and the Delete button; no marker, no arrow.
FavoriteRowFrame {
    id: root
    trailingMargin: Theme.pad

    DeleteButton {
        anchors.verticalCenter: parent.verticalCenter
        button: root.row ? root.row.deleteButton : null
    }
}
