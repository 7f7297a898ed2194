import QtQuick
import QtQuick.Controls
import Brightleaf

// Search: the field under the header, then the authors and the titles that contain its text, in one scrolling
// area, or a sentence saying why there is nothing to show. The screen object decides what matches, where the
// focus is and what a tap opens; this file binds and forwards.
Rectangle {
    id: screen
    required property var view
    color: Theme.paper

    // The field holds the input focus exactly while the screen says so; without it the focus rests on the
    // quick menu, so that the on-screen keyboard goes away.
    function followFocus() {
        if (screen.view.fieldFocused)
            field.forceActiveFocus()
        else if (field.activeFocus)
            quickMenu.forceActiveFocus()
    }
    Component.onCompleted: followFocus()

    Connections {
        target: screen.view
        function onFieldFocusedChanged() { screen.followFocus() }
        function onCaretPositionChanged() {
            if (field.cursorPosition !== screen.view.caretPosition)
                field.cursorPosition = screen.view.caretPosition
        }
        // New matches are read from their first row.
        function onSearchTextChanged() { results.contentY = results.originY }
    }
    Connections {
        target: Qt.inputMethod
        function onVisibleChanged() {
            if (!Qt.inputMethod.visible)
                screen.view.keyboardClosed()
        }
    }

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.view.title
    }

    Rectangle {
        id: bar
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: field.height + 2 * Theme.gap
        color: Theme.leaf

        SearchField {
            id: field
            objectName: "searchField"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.gap
            anchors.rightMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            text: screen.view.searchText
            onTextEdited: screen.view.textEdited(text)
            onCursorPositionChanged: screen.view.setCaretPosition(cursorPosition)
            onActiveFocusChanged: screen.view.setFieldFocused(activeFocus)
            onAccepted: Qt.inputMethod.hide()
        }
    }

    Flickable {
        id: results
        objectName: "searchResults"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: screen.view.resultsShown
        clip: true
        contentWidth: width
        contentHeight: authors.height + titles.height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        SearchResultList {
            id: authors
            objectName: "searchAuthors"
            width: results.width
            caption: "Authors"
            labelRole: "author"
            model: screen.view.authors
            shown: screen.view.authorsShown
            selectedRow: screen.view.selectedAuthor
            viewportTop: results.contentY
            viewportHeight: results.height
            onChosen: row => screen.view.onAuthorSelected(row)
        }
        SearchResultList {
            id: titles
            objectName: "searchTitles"
            y: authors.height
            width: results.width
            caption: "Titles"
            labelRole: "title"
            model: screen.view.titles
            shown: screen.view.titlesShown
            selectedRow: screen.view.selectedTitle
            viewportTop: results.contentY
            viewportHeight: results.height
            onChosen: row => screen.view.onTitleSelected(row)
        }
    }

    // Nothing to list: the text is too short to search, or nothing contains it.
    StateMessage {
        objectName: "searchHint"
        anchors.top: bar.bottom
        anchors.topMargin: Theme.pad
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.round(120 * Theme.scale)
        visible: screen.view.hint !== ""
        message: screen.view.hint === "noMatches" ? "No matches" : "Find a guide"
        detail: screen.view.hint === "noMatches"
                ? "No title or author contains “" + screen.view.searchText + "”."
                : "Type three or more letters of a title or of an author’s name."
    }

    BusyIndicator {
        id: busy
        anchors.top: bar.bottom
        anchors.topMargin: 2 * Theme.pad
        anchors.horizontalCenter: parent.horizontalCenter
        running: screen.view.viewState === "loading"
        visible: running
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading the search"
        Accessible.ignored: !running
        // A kept index arrives at once; only a real wait shows the indicator.
        SequentialAnimation on opacity {
            running: busy.running
            PropertyAction { value: 0 }
            PauseAnimation { duration: 300 }
            NumberAnimation { to: 1; duration: 150 }
        }
    }

    QuickMenu {
        id: quickMenu
        menu: screen.view.menu
    }
    AlertDialog { dialog: screen.view.dialog }
}
