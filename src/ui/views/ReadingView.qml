import QtQuick
import QtQuick.Controls
import Brightleaf

// The reading screen: the section's title and the way back above, the page in its web view, and the bar of
// controls at the bottom. The screen object decides everything; this file binds and forwards taps.
Rectangle {
    id: screen
    required property var view
    color: "white"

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
        title: screen.view.section
        canGoBack: true
        backCaption: screen.view.backCaption
        onBackClicked: screen.view.goBack()
        onHeightChanged: screen.reportGeometry()
    }

    Component {
        id: pageComponent
        GuideWebView { port: screen.view.webView }
    }
    Loader {
        x: 0
        y: 0
        active: screen.view.webView !== null
        sourceComponent: pageComponent
    }

    BusyIndicator {
        x: screen.view.pageArea.x + (screen.view.pageArea.width - width) / 2
        y: screen.view.pageArea.y + Math.min(screen.view.pageArea.height / 3, Theme.headerHeight * 2)
        running: screen.view.pageLoading
        visible: running
        Accessible.role: Accessible.ProgressBar
        Accessible.name: "Loading section"
        Accessible.ignored: !running
    }

    Text {
        x: screen.view.pageArea.x + Theme.pad
        y: screen.view.pageArea.y + Theme.headerHeight
        width: screen.view.pageArea.width - 2 * Theme.pad
        visible: screen.view.pageFailed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "This section could not be shown. Try the next one, or go back to the contents."
        color: Theme.inkSoft
        font.family: Theme.sans
        font.pixelSize: Theme.fontBody
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        Accessible.ignored: !visible
    }

    Rectangle {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: screen.view.bottomBarHeight
        color: "white"
        Rectangle { width: parent.width; height: 1; color: Theme.rule }

        Row {
            anchors.centerIn: parent
            height: parent.height
            spacing: Math.max(0, (bar.width - 5 * height) / 6)

            BarButton {
                picture: screen.view.previousEnabled ? "images/reading/previous.svg" : "images/reading/previous-disabled.svg"
                name: "Previous section"
                enabled: screen.view.previousEnabled
                onClicked: screen.view.previous()
            }
            BarButton {
                picture: "images/reading/text-smaller.svg"
                name: "Smaller text"
                onClicked: screen.view.smaller()
            }
            BarButton {
                picture: "images/reading/text-larger.svg"
                name: "Larger text"
                onClicked: screen.view.larger()
            }
            BarButton {
                picture: screen.view.bookmarkSelected ? "images/reading/bookmark-on.svg" : "images/reading/bookmark-off.svg"
                name: "Bookmark"
                toggle: true
                selected: screen.view.bookmarkSelected
                onClicked: screen.view.toggleBookmark()
            }
            BarButton {
                picture: screen.view.nextEnabled ? "images/reading/next.svg" : "images/reading/next-disabled.svg"
                name: "Next section"
                enabled: screen.view.nextEnabled
                onClicked: screen.view.next()
            }
        }
    }

    QuickMenu { menu: screen.view.menu }
}
