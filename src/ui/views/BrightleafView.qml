import QtQuick
import Brightleaf

// The subjects screen: the product's header and the six subjects, each opening its catalogue.
Rectangle {
    id: screen
    required property var view
    color: Theme.paper

    // The header picture stands where other screens have their action bar.
    Rectangle {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.round(88 * Theme.scale)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.leaf }
            GradientStop { position: 1.0; color: Theme.leafDark }
        }
        Row {
            anchors.left: parent.left
            anchors.leftMargin: Theme.pad
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.gap * 1.5
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.round(44 * Theme.scale)
                height: width
                sourceSize.width: width
                sourceSize.height: height
                source: Theme.image("images/menu/brightleaf-down.svg")
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: screen.view.title
                    color: "white"
                    font.family: Theme.serif
                    font.pixelSize: Math.round(26 * Theme.scale)
                    font.bold: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    text: "Study guides to the classics"
                    color: Theme.leafLight
                    font.family: Theme.sans
                    font.pixelSize: Theme.fontSmall
                }
            }
        }
    }

    MenuKeyButton {
        anchors.right: parent.right
        anchors.verticalCenter: header.verticalCenter
    }

    Text {
        id: caption
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.leftMargin: Theme.pad
        topPadding: Theme.pad
        bottomPadding: Theme.gap
        text: "Subjects"
        color: Theme.inkSoft
        font.family: Theme.sans
        font.pixelSize: Theme.fontSmall
        font.bold: true
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 1
    }

    Flickable {
        anchors.top: caption.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: rows.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: "Subjects"
        Column {
            id: rows
            width: parent.width
            Repeater {
                model: screen.view.subjects
                delegate: ContentsRow {
                    required property var modelData
                    width: rows.width
                    label: modelData.text
                    onChosen: screen.view.onSubjectSelected(modelData.index)
                }
            }
        }
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
