import QtQuick
import QtQuick.Controls
import Brightleaf

// A subject's guides: the titles and authors buttons, the list, and the A to Z strip with its band. The screen
// object decides; this file binds and forwards.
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
        backCaption: "Subjects"
        onBackClicked: screen.view.goBack()
    }

    Row {
        id: modes
        anchors.top: header.bottom
        anchors.topMargin: Theme.gap
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap
        TwoStateButton {
            width: (screen.width - 2 * Theme.pad - Theme.gap) / 2
            labelText: "Titles"
            upPicture: "images/rows/titles-up.svg"
            downPicture: "images/rows/titles-down.svg"
            selected: screen.view.titlesSelected
            onTapped: screen.view.showTitles()
        }
        TwoStateButton {
            width: (screen.width - 2 * Theme.pad - Theme.gap) / 2
            labelText: "Authors"
            upPicture: "images/rows/authors-up.svg"
            downPicture: "images/rows/authors-down.svg"
            selected: screen.view.authorsSelected
            onTapped: screen.view.showAuthors()
        }
    }

    ListView {
        id: list
        objectName: "categoryList"
        anchors.top: modes.bottom
        anchors.topMargin: Theme.gap
        anchors.left: parent.left
        anchors.right: strip.left
        anchors.bottom: parent.bottom
        anchors.bottomMargin: screen.view.listBottomMargin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: screen.view.list
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.role: Accessible.List
        Accessible.name: screen.view.authorsSelected ? "Authors" : "Titles"
        delegate: TitleRow {
            required property int index
            required property string title
            required property string author
            required property string rauthor
            width: list.width
            label: screen.view.authorsSelected ? rauthor : title
            message: screen.view.authorsSelected ? "" : author
            picture: screen.view.authorsSelected ? "images/rows/author-row.svg" : "images/rows/title-row.svg"
            strong: !screen.view.authorsSelected
            selected: screen.view.selectedRow === index
            onChosen: screen.view.onRowSelected(index)
        }
        Connections {
            target: screen.view
            // The list scrolls as far as it can towards the row, and no further.
            function onScrollToRow(row) { list.positionViewAtIndex(row, ListView.Beginning) }
        }
    }

    // The band behind the strip while the finger is on it.
    Rectangle {
        anchors.fill: strip
        visible: screen.view.bandShown
        color: Theme.leafLight
    }
    AlphabetStrip {
        id: strip
        anchors.top: list.top
        anchors.right: parent.right
        alphabet: screen.view.alphabet
    }
    BusyIndicator {
        anchors.top: strip.bottom
        anchors.topMargin: Theme.gap
        anchors.horizontalCenter: list.horizontalCenter
        running: screen.view.viewState === "loading"
        visible: running
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading the catalogue"
        Accessible.ignored: !running
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
