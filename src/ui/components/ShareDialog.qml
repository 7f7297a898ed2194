import QtQuick
import QtQuick.Controls

// The share window: Facebook or Twitter for the guide's link, then OK or Cancel. Its state is the screen's
// share window object; it never closes by itself.
Dialog {
    id: popup
    required property var window
    readonly property var host: parent

    visible: window.open && (host ? host.visible : true)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    // A dialog is named by its title for screen readers; the title is drawn in the content below.
    title: popup.window.title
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
        spacing: Theme.gap

        Row {
            spacing: Theme.gap
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.round(28 * Theme.scale)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.image("images/toc/share-ink.svg")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: popup.window.title
                color: Theme.ink
                font.family: Theme.sans
                font.pixelSize: Theme.fontTitle
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Share this guide's page on:"
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
        }
        Repeater {
            model: [{ name: "Facebook", fb: true }, { name: "Twitter", fb: false }]
            delegate: RadioButton {
                required property var modelData
                text: modelData.name
                height: Math.round(48 * Theme.scale)
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                checked: modelData.fb ? popup.window.facebookSelected : popup.window.twitterSelected
                // The choice is the window's: a tap asks for it, and the button shows what it holds.
                onToggled: {
                    if (modelData.fb) popup.window.selectFacebook(); else popup.window.selectTwitter()
                    checked = Qt.binding(() => modelData.fb ? popup.window.facebookSelected : popup.window.twitterSelected)
                }
                Accessible.role: Accessible.RadioButton
                Accessible.name: text
                Accessible.onPressAction: { if (modelData.fb) popup.window.selectFacebook(); else popup.window.selectTwitter() }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.gap
            Repeater {
                model: ["Cancel", "OK"]
                delegate: Button {
                    id: b
                    required property string modelData
                    text: modelData
                    height: Math.round(48 * Theme.scale)
                    font.family: Theme.sans
                    font.pixelSize: Theme.fontBody
                    font.bold: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.onPressAction: clicked()
                    contentItem: Text {
                        text: b.text
                        font: b.font
                        color: Theme.leafDark
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        implicitWidth: Math.round(88 * Theme.scale)
                        radius: Math.round(4 * Theme.scale)
                        color: b.down ? Theme.leafLight : "transparent"
                    }
                    onClicked: modelData === "OK" ? popup.window.onOkPressed() : popup.window.onCancelPressed()
                }
            }
        }
    }
}
