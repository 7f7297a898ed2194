import QtQuick

// A screen whose content has not been built yet: its header, a short line saying what will be here, and
// what every screen carries, its quick menu and its alert.
Rectangle {
    id: screen
    required property var view
    property string message
    property string detail
    color: Theme.paper

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.view ? screen.view.title : ""
        canGoBack: screen.view && screen.view.navigator && screen.view.navigator.length > 1
        onBackClicked: app.backKey()
    }
    StateMessage {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        message: screen.message
        detail: screen.detail
    }
    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
