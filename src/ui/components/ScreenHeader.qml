import QtQuick
import QtQuick.Controls

// The bar at the top of a screen: its title and, when the stack is deeper than one, a back arrow.
Rectangle {
    id: header
    property string title
    property bool canGoBack: false
    signal backClicked()

    height: Theme.headerHeight
    color: Theme.leaf

    ToolButton {
        id: back
        visible: header.canGoBack
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: header.height
        height: header.height
        contentItem: Text {
            text: "\u2039"
            color: "white"
            font.pixelSize: Theme.fontDisplay
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Item {}
        onClicked: header.backClicked()
    }
    Text {
        anchors.centerIn: parent
        width: parent.width - 2 * header.height
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: header.title
        color: "white"
        font.family: Theme.sans
        font.pixelSize: Theme.fontTitle
        font.bold: true
    }
}
