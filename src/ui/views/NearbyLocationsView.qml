import QtQuick
import QtQuick.Controls
import Brightleaf

// The places nearby: the filter field over the list, on the map wallpaper, with no title bar. Where the
// device has no back key (iOS) a back button sits beside the field, as the only way out. The screen object
// decides; this file binds and forwards.
Rectangle {
    id: screen
    required property var view
    color: Theme.paper

    Image {
        anchors.fill: parent
        source: Theme.image("images/checkin/wallpaper.svg")
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: width
        Accessible.ignored: true
    }

    Rectangle {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: searchInput.height + 2 * Theme.gap
        color: Theme.leaf

        ToolButton {
            id: back
            visible: app.tabBarShown
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? bar.height : 0
            height: bar.height
            Accessible.role: Accessible.Button
            Accessible.name: "Back"
            Accessible.ignored: !visible
            Accessible.onPressAction: clicked()
            contentItem: Item {
                Image {
                    anchors.centerIn: parent
                    source: Theme.image("images/reading/back.svg")
                    width: Math.round(28 * Theme.scale)
                    height: width
                    sourceSize.width: width
                    sourceSize.height: height
                }
            }
            background: Rectangle { color: back.down ? Theme.leafDark : "transparent" }
            onClicked: screen.view.goBack()
        }
        TextField {
            id: searchInput
            objectName: "filterField"
            anchors.left: back.right
            anchors.leftMargin: back.visible ? 0 : Theme.pad
            anchors.right: parent.right
            anchors.rightMargin: Theme.pad
            anchors.verticalCenter: parent.verticalCenter
            height: Math.round(48 * Theme.scale)
            leftPadding: Theme.pad
            rightPadding: Theme.pad
            placeholderText: "Filter places"
            placeholderTextColor: Theme.inkSoft
            color: Theme.ink
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            // Every letter filters at once, so the keyboard should not hold words back.
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.role: Accessible.EditableText
            Accessible.name: "Filter places"
            background: Rectangle {
                radius: Math.round(6 * Theme.scale)
                color: "white"
                border.color: searchInput.activeFocus ? Theme.leafDark : Theme.rule
                border.width: searchInput.activeFocus ? 2 : 1
            }
            onTextChanged: screen.view.setSearchInput(text)
        }
    }

    ListView {
        id: list
        objectName: "listOfLocations"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: screen.view.listOfLocations
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.role: Accessible.List
        Accessible.name: "Places near you"
        delegate: CheckInPlaceRow {
            required property int index
            width: list.width
            onChosen: screen.view.onRowSelected(index)
        }
    }

    // The empty list says why, and what to do.
    Rectangle {
        id: statusBox
        anchors.top: bar.bottom
        anchors.topMargin: Theme.pad
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2 * Theme.pad
        height: status.height + 2 * Theme.pad
        visible: screen.view.statusText.length > 0
        radius: Math.round(6 * Theme.scale)
        color: "white"
        opacity: 0.95
        Column {
            id: status
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.pad
            spacing: Theme.gap
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: screen.view.searching
                visible: running
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Looking for places"
                Accessible.ignored: !running
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: screen.view.statusText
                color: Theme.ink
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !statusBox.visible
            }
        }
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
