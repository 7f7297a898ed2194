import QtQuick

// The desktop's stand-in for the ad network: a house advertisement for one of the catalogue's guides,
// drawn over everything at the rectangle the ad bridge asked for. It only binds; the C++ banner decides when
// it is shown and reports the taps.
Item {
    id: root
    required property var banner
    // The bridge speaks in device pixels, the pixels of the device item this banner is drawn in.

    // Guides of the shipped catalogue, so a tap on the house advertisement promises nothing the app lacks.
    readonly property var guides: [
        { title: "Hamlet", author: "William Shakespeare" },
        { title: "Frankenstein", author: "Mary W. Shelley" },
        { title: "A Doll’s House", author: "Henrik Ibsen" },
        { title: "The Rime of the Ancient Mariner", author: "Samuel Taylor Coleridge" },
        { title: "The Republic", author: "Plato" },
        { title: "The Yellow Wallpaper", author: "Charlotte Perkins Gilman" }
    ]
    readonly property var guide: guides[Math.max(0, banner.adNumber - 1) % guides.length]

    x: banner.rect.x
    y: banner.rect.y
    width: banner.rect.width
    height: banner.rect.height
    z: 1000
    visible: opacity > 0
    opacity: banner.shown && banner.loaded ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.leafDark }
            GradientStop { position: 1.0; color: Theme.leaf }
        }
        Rectangle { width: parent.width; height: 1; color: Theme.leafLight; opacity: 0.4 }

        Text {
            id: leaf
            anchors.left: parent.left
            anchors.leftMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2766"
            color: "white"
            font.pixelSize: Math.min(parent.height * 0.6, Theme.fontDisplay)
        }
        Column {
            anchors.left: leaf.right
            anchors.leftMargin: Theme.gap
            anchors.right: cta.left
            anchors.rightMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            Text {
                width: parent.width
                text: root.guide.title
                color: "white"
                elide: Text.ElideRight
                font.family: Theme.serif
                font.pixelSize: Math.min(root.height * 0.3, Theme.fontTitle)
                font.bold: true
            }
            Text {
                width: parent.width
                text: root.guide.author + " \u00b7 the study guide in Brightleaf"
                color: Theme.leafLight
                elide: Text.ElideRight
                font.family: Theme.sans
                font.pixelSize: Math.min(root.height * 0.22, Theme.fontSmall)
            }
        }
        Rectangle {
            id: cta
            anchors.right: parent.right
            anchors.rightMargin: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            width: ctaText.implicitWidth + 2 * Theme.gap
            height: Math.min(parent.height * 0.6, ctaText.implicitHeight + Theme.gap)
            radius: height / 2
            color: "white"
            Text {
                id: ctaText
                anchors.centerIn: parent
                text: "Read"
                color: Theme.leafDark
                font.family: Theme.sans
                font.pixelSize: Math.min(root.height * 0.25, Theme.fontBody)
                font.bold: true
            }
        }
        Text {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 2
            text: "Ad"
            color: Theme.leafLight
            opacity: 0.7
            font.family: Theme.sans
            font.pixelSize: Math.max(8, Theme.fontSmall - 3)
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.banner.click()
    }
}
