import QtQuick
import QtQuick.Controls

// Every alert of the app: centred, 87% of the screen's width, a title, a message and one or two buttons.
// Whether it is open is its screen's state; it never closes by itself (the back key reaches the screen,
// which applies its own rule).
Dialog {
    id: popup
    required property var dialog
    readonly property var host: parent

    // Only while its screen shows: an alert of a screen on a hidden tab waits there.
    visible: dialog.open && (host ? host.visible : true)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // A dialog is named by its title for screen readers; the title is drawn in the content below.
    title: popup.dialog.title
    header: null
    footer: null
    width: Math.round((host ? host.width : 320) * 0.87)
    x: Math.round(((host ? host.width : width) - width) / 2)
    y: Math.round(((host ? host.height : height) - height) / 2)
    padding: Theme.pad
    scale: Theme.fit
    transformOrigin: Popup.TopLeft

    background: Rectangle {
        radius: Math.round(6 * Theme.scale)
        color: "white"
        border.color: Theme.rule
    }
    Overlay.modal: Rectangle { color: "#66000000" }

    contentItem: Column {
        spacing: Theme.pad

        Text {
            width: parent.width
            text: popup.dialog.title
            visible: text.length > 0
            wrapMode: Text.WordWrap
            color: Theme.ink
            font.family: Theme.sans
            font.pixelSize: Theme.fontTitle
            font.bold: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            text: popup.dialog.message
            visible: text.length > 0
            wrapMode: Text.WordWrap
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.gap
            Repeater {
                model: popup.dialog.buttons
                delegate: Button {
                    required property string modelData
                    required property int index
                    text: modelData
                    height: Math.round(48 * Theme.scale)
                    font.family: Theme.sans
                    font.pixelSize: Theme.fontBody
                    font.bold: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.onPressAction: clicked()
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        color: Theme.leafDark
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        implicitWidth: Math.round(88 * Theme.scale)
                        radius: Math.round(4 * Theme.scale)
                        color: parent.down ? Theme.leafLight : "transparent"
                    }
                    onClicked: popup.dialog.press(index)
                }
            }
        }
    }
}
