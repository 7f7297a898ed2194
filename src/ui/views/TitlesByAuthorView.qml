import QtQuick
import QtQuick.Controls
import Brightleaf

// The titles of one author, as one titled list.
Rectangle {
    id: screen
    required property var view
    color: Theme.paper

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.view.title
        canGoBack: true
        backCaption: screen.view.backCaption
        onBackClicked: screen.view.goBack()
    }
    TitledListCaption {
        id: caption
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        caption: "Titles"
    }
    ListView {
        id: list
        anchors.top: caption.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: screen.view.list
        Accessible.role: Accessible.List
        Accessible.name: "Titles"
        delegate: ContentsRow {
            required property int index
            required property string title
            width: list.width
            label: title
            onChosen: screen.view.onRowSelected(index)
        }
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
