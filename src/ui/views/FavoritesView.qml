import QtQuick
import QtQuick.Controls
import Brightleaf

// My Library: the edit toggle at the left of the title bar, the kept guides with their markers (or their
// Delete buttons while editing), and the loading and empty states. The screen object decides; this file binds
// and forwards taps.
Rectangle {
    id: screen
    required property var view
    readonly property var list: view ? view.list : null
    color: Theme.paper

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.view.title
    }
    // The edit toggle: a tap goes to the screen, and the toggle shows the mode the screen is in. Its drawing
    // is smaller than the finger-high area that takes the tap.
    Item {
        id: editButton
        objectName: "editButton"
        anchors.left: header.left
        anchors.verticalCenter: header.verticalCenter
        width: editFace.width + 2 * Theme.gap
        height: Math.round(48 * Theme.scale)
        Accessible.role: Accessible.Button
        Accessible.name: screen.view.editCaption
        Accessible.checkable: true
        Accessible.checked: screen.view.editSelected
        Accessible.focusable: true
        Accessible.onPressAction: screen.view.editButtonClicked()
        Accessible.onToggleAction: screen.view.editButtonClicked()

        Rectangle {
            id: editFace
            anchors.centerIn: parent
            width: Math.max(Math.round(64 * Theme.scale), editText.implicitWidth + 2 * Theme.pad - Theme.gap)
            height: Math.round(32 * Theme.scale)
            radius: Math.round(4 * Theme.scale)
            color: screen.view.editSelected ? "white" : (editTap.pressed ? Theme.leafDark : "transparent")
            border.color: "white"
            border.width: Math.max(1, Math.round(Theme.scale))
            Text {
                id: editText
                anchors.centerIn: parent
                text: screen.view.editCaption
                color: screen.view.editSelected ? Theme.leafDark : "white"
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                font.bold: true
            }
        }
        MouseArea {
            id: editTap
            anchors.fill: parent
            onClicked: screen.view.editButtonClicked()
        }
    }

    ListView {
        id: rows
        objectName: "libraryList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: screen.list
        visible: !screen.view.loading && screen.list && screen.list.count > 0
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.role: Accessible.List
        Accessible.name: screen.view.title
        Accessible.ignored: !visible
        delegate: Item {
            id: cell
            objectName: "libraryRow" + index
            required property int index
            required property var row
            required property string kind
            width: rows.width
            height: shown.item ? shown.item.height : Theme.rowHeight
            Loader {
                id: shown
                width: parent.width
                sourceComponent: cell.kind === "FavoriteDeleteItemRenderer2" ? deleteRow : readingRow
            }
            Component {
                id: readingRow
                FavoritesRootItemRenderer {
                    row: cell.row
                    selected: screen.view.selectedRow === cell.index
                    onChosen: screen.view.onItemSelected(cell.index)
                }
            }
            Component {
                id: deleteRow
                FavoriteDeleteItemRenderer2 {
                    row: cell.row
                    selected: screen.view.selectedRow === cell.index
                    onChosen: screen.view.onItemSelected(cell.index)
                }
            }
        }
    }

    StateMessage {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: screen.view.loading
        busy: visible
        message: "Opening your library…"
    }

    // Nothing kept yet: a picture and what to do.
    Column {
        anchors.centerIn: rows
        width: parent.width - 2 * Theme.pad
        spacing: Theme.pad
        visible: !screen.view.loading && screen.list && screen.list.count === 0
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: Theme.image("images/library/empty.svg")
            width: Math.round(96 * Theme.scale)
            height: width
            sourceSize.width: width
            sourceSize.height: height
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "No guides kept yet"
            color: Theme.ink
            font.family: Theme.sans
            font.pixelSize: Theme.fontTitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Open a guide from Brightleaf or Search and press Keep on its contents. It will be listed here, ready to store for reading offline."
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !parent.visible
        }
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
