import QtQuick
import QtQuick.Controls

// The shared look of a screen's loading, empty and error states.
Item {
    id: root
    property bool busy: false
    property string message
    property string detail

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.pad
        spacing: Theme.gap
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.busy
            visible: root.busy
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.message
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.ink
            font.family: Theme.sans
            font.pixelSize: Theme.fontTitle
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.detail
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            visible: text.length > 0
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
        }
    }
}
