import QtQuick

// The caption line of a titled list: a band twice the caption's height behind it; nothing when it is empty.
Rectangle {
    id: band
    property string caption
    visible: caption.length > 0
    height: visible ? 2 * label.implicitHeight : 0
    color: Theme.leafLight
    Text {
        id: label
        x: Math.round(5 * Theme.scale)
        anchors.verticalCenter: parent.verticalCenter
        text: band.caption
        color: Theme.leafDark
        font.family: Theme.sans
        font.pixelSize: Theme.fontSmall
        font.bold: true
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: band.caption
    }
}
