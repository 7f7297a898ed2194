import QtQuick
import QtQuick.Controls

// The bar at the top of a screen: its title and, when there is a way back, a back button (a chevron, with the
// caption of the screen it returns to when one is given).
Rectangle {
    id: header
    property string title
    property bool canGoBack: false
    property string backCaption: ""
    signal backClicked()

    height: Theme.headerHeight
    color: Theme.leaf

    ToolButton {
        id: back
        visible: header.canGoBack
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        height: header.height
        width: Math.max(header.height, implicitWidth)
        leftPadding: Theme.gap
        rightPadding: header.backCaption.length > 0 ? Theme.pad : Theme.gap
        Accessible.role: Accessible.Button
        Accessible.name: header.backCaption.length > 0 ? header.backCaption : "Back"
        Accessible.ignored: !visible
        Accessible.onPressAction: clicked()
        contentItem: Row {
            spacing: Math.round(2 * Theme.scale)
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: Theme.image("images/reading/back.svg")
                width: Math.round(28 * Theme.scale)
                height: width
                sourceSize.width: width
                sourceSize.height: height
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: header.backCaption
                color: "white"
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                font.bold: true
            }
        }
        background: Rectangle { color: back.down ? Theme.leafDark : "transparent" }
        onClicked: header.backClicked()
    }
    // Centred on the bar while it fits beside the back button, else starting after it.
    MenuKeyButton {
        id: menuButton
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: header.height
    }
    Text {
        id: titleText
        readonly property int side: back.visible ? back.width + Theme.gap : Theme.pad
        anchors.verticalCenter: parent.verticalCenter
        x: Math.max(side, Math.round((parent.width - implicitWidth) / 2))
        width: Math.min(implicitWidth, parent.width - x - Math.max(Theme.pad, menuButton.width))
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        text: header.title
        color: "white"
        font.family: Theme.sans
        font.pixelSize: Theme.fontTitle
        font.bold: true
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
