import QtQuick
import QtQuick.Controls

// The marker of a library row, one of three parts at a time: the invitation to store the guide, the storing
// bar, or the stored mark. It takes touches as a whole, on the finger going down; a touch it declines (the
// guide is stored already) goes on to the row under it, which opens the guide.
Item {
    id: marker
    objectName: "marker"
    required property var row
    readonly property var icon: row && row.marker ? row.marker : null

    // Wide enough for each part, so the title keeps its width whatever the marker shows; never narrower
    // than a finger.
    width: Math.round(64 * Theme.scale)
    implicitHeight: Math.round(48 * Theme.scale)

    MouseArea {
        anchors.fill: parent
        onPressed: function(mouse) { mouse.accepted = marker.icon ? marker.row.markerPressed() : false }
    }

    Item {
        anchors.fill: parent
        visible: marker.icon ? marker.icon.iconVisible : false
        Accessible.role: Accessible.Button
        Accessible.name: "Store for offline reading"
        Accessible.focusable: true
        Accessible.ignored: !visible
        Accessible.onPressAction: if (marker.icon) marker.row.markerPressed()
        Image {
            anchors.centerIn: parent
            source: Theme.image("images/library/store.svg")
            width: Math.round(28 * Theme.scale)
            height: width
            sourceSize.width: width
            sourceSize.height: height
        }
    }

    ProgressBar {
        id: bar
        anchors.centerIn: parent
        width: parent.width - Theme.gap
        height: Math.round(8 * Theme.scale)
        visible: marker.icon ? marker.icon.progressVisible : false
        from: 0
        to: 100
        value: marker.icon ? marker.icon.value : 0
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Storing for offline reading"
        Accessible.ignored: !visible
        background: Rectangle {
            radius: height / 2
            color: Theme.leafLight
            border.color: Theme.leaf
            border.width: Math.max(1, Math.round(Theme.scale))
        }
        contentItem: Item {
            Rectangle {
                width: bar.visualPosition * parent.width
                height: parent.height
                radius: height / 2
                color: Theme.leaf
            }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: Math.round(4 * Theme.scale)
        visible: marker.icon ? marker.icon.textVisible : false
        Accessible.role: Accessible.StaticText
        Accessible.name: marker.icon ? marker.icon.text : ""
        Accessible.ignored: !visible
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: Theme.image("images/library/stored.svg")
            width: Math.round(14 * Theme.scale)
            height: width
            sourceSize.width: width
            sourceSize.height: height
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: marker.icon ? marker.icon.text : ""
            color: Theme.leafDark
            font.family: Theme.sans
            font.pixelSize: Theme.fontSmall
            font.bold: true
        }
    }
}
