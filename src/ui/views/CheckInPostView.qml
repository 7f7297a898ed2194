import QtQuick
import QtQuick.Controls
import Brightleaf

// The check-in post: back and done in the title bar, the place picked, and the note. Done, or Enter in the
// note, asks the screen to confirm; the screen decides everything and this file binds and forwards.
Rectangle {
    id: screen
    required property var view
    color: Theme.paper

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        // The title is drawn below, between the two buttons, so that it never runs under done.
        title: ""
        canGoBack: true
        onBackClicked: screen.view.goBack()

        Text {
            anchors.left: parent.left
            anchors.leftMargin: header.height + Theme.gap
            anchors.right: done.left
            anchors.rightMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: screen.view.title
            color: "white"
            font.family: Theme.sans
            font.pixelSize: Theme.fontTitle
            font.bold: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ToolButton {
            id: done
            objectName: "doneButton"
            anchors.right: parent.right
            // Left of the menu button, where the header carries one.
            anchors.rightMargin: app.tabBarShown ? 0 : header.height
            anchors.verticalCenter: parent.verticalCenter
            height: header.height
            leftPadding: Theme.pad
            rightPadding: Theme.pad
            enabled: !screen.view.posting
            text: "Done"
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: if (enabled) clicked()
            contentItem: Text {
                text: done.text
                color: "white"
                opacity: done.enabled ? 1 : 0.55
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle { color: done.down ? Theme.leafDark : "transparent" }
            onClicked: screen.view.done()
        }
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.height + 2 * Theme.pad
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: Theme.pad
            y: Theme.pad
            width: parent.width - 2 * Theme.pad
            spacing: Theme.gap

            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                text: screen.view.placeName
                color: Theme.ink
                font.family: Theme.serif
                font.pixelSize: Theme.fontTitle
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.WordWrap
                text: screen.view.placeDetail
                color: Theme.inkSoft
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible
            }
            Item { width: 1; height: Theme.gap }
            TextArea {
                id: note
                objectName: "noteTextArea"
                width: parent.width
                height: Math.max(implicitHeight, Math.round(120 * Theme.scale))
                wrapMode: TextEdit.Wrap
                placeholderText: "Add a note (optional)"
                placeholderTextColor: Theme.inkSoft
                color: Theme.ink
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                padding: Theme.gap + Math.round(4 * Theme.scale)
                text: screen.view.note
                Accessible.role: Accessible.EditableText
                Accessible.name: "Note"
                background: Rectangle {
                    radius: Math.round(6 * Theme.scale)
                    color: "white"
                    border.color: note.activeFocus ? Theme.leafDark : Theme.rule
                    border.width: note.activeFocus ? 2 : 1
                }
                onTextChanged: screen.view.note = text
                // Enter ends the note, as done does.
                Keys.onReturnPressed: function(event) { event.accepted = true; screen.view.done() }
                Keys.onEnterPressed: function(event) { event.accepted = true; screen.view.done() }
            }
            Row {
                visible: screen.view.posting
                spacing: Theme.gap
                BusyIndicator {
                    width: Math.round(32 * Theme.scale)
                    height: width
                    running: screen.view.posting
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: "Posting your check-in"
                    Accessible.ignored: !running
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Posting your check-in…"
                    color: Theme.inkSoft
                    font.family: Theme.sans
                    font.pixelSize: Theme.fontBody
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Accessible.ignored: !parent.visible
                }
            }
        }
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
