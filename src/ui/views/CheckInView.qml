import QtQuick
import QtQuick.Controls
import Brightleaf

// The Check In screen: an illustration, a few words on what checking in does, and the button that opens the
// login page over the screen. The screen object decides; this file binds and forwards taps.
Rectangle {
    id: screen
    required property var view
    color: Theme.paper

    function reportGeometry() {
        if (view)
            view.setScreenGeometry(width, height - header.height, header.height)
    }
    onWidthChanged: reportGeometry()
    onHeightChanged: reportGeometry()
    Component.onCompleted: reportGeometry()

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.view.title
        // The first screen of its tab has no way back; pushed by the quick menu it has.
        canGoBack: screen.view.navigator.length > 1
        onBackClicked: screen.view.goBack()
        onHeightChanged: screen.reportGeometry()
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
            spacing: Theme.pad

            Image {
                id: illustration
                width: Math.min(parent.width, Math.round(400 * Theme.scale))
                height: Math.round(width * 400 / 640)
                anchors.horizontalCenter: parent.horizontalCenter
                source: Theme.image("images/checkin/illustration.svg")
                sourceSize.width: width
                sourceSize.height: height
                Accessible.ignored: true
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Check in where you study"
                color: Theme.ink
                font.family: Theme.serif
                font.pixelSize: Theme.fontTitle
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Log in, pick a place near you and tell your friends where you are reading today."
                color: Theme.inkSoft
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Button {
                id: checkInButton
                objectName: "checkInButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, Math.round(280 * Theme.scale))
                height: Math.round(48 * Theme.scale)
                text: "Check In"
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
                font.bold: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: clicked()
                contentItem: Text {
                    text: checkInButton.text
                    font: checkInButton.font
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: Math.round(6 * Theme.scale)
                    color: checkInButton.down ? Theme.leafDark : Theme.leaf
                }
                onClicked: screen.view.checkIn()
            }
        }
    }

    // The login page, while the screen has one: the client drives it through its port.
    Loader {
        id: loginPage
        x: 0
        y: 0
        z: 10
        function follow() {
            if (screen.view && screen.view.webView)
                setSource("../components/LoginWebView.qml", { port: screen.view.webView })
            else
                source = ""
        }
        Component.onCompleted: follow()
        Connections {
            target: screen.view
            function onWebViewChanged() { loginPage.follow() }
        }
    }

    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
