import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window

// The window: four tabs, each showing the top screen of its stack, the splash over everything at start,
// and the desktop keys standing in for the device's keys.
ApplicationWindow {
    id: window
    // The device's screen, scaled down as a whole when the desktop is smaller, so the layout stays the phone's.
    readonly property real fit: Screen.desktopAvailableHeight > 0
                                ? Math.min(1, (Screen.desktopAvailableHeight - 40) / screenHeight) : 1
    width: Math.round(screenWidth * fit)
    height: Math.round(screenHeight * fit)
    visible: true
    title: "Brightleaf"
    color: Theme.paper
    Binding { target: Theme; property: "fit"; value: window.fit }

    // The desktop's keys reach the application through a filter on this window (Esc, F2 or Menu, Ctrl+F).

    readonly property var tabs: [app.blTab, app.searchTab, app.favoritesTab, app.checkInTab]
    readonly property var shownView: tabs[app.selectedIndex].activeView
    readonly property bool tabBarShown: app.tabBarShown && !(shownView && shownView.hidesTabBar)
    readonly property var tabIcons: ["\u2766", "\u2315", "\u2630", "\u2691"]

    Item {
    id: device
    width: screenWidth
    height: screenHeight
    scale: window.fit
    transformOrigin: Item.TopLeft

    StackLayout {
        id: pages
        anchors.fill: parent
        anchors.bottomMargin: window.tabBarShown ? tabBar.height : 0
        currentIndex: app.selectedIndex

        Repeater {
            model: window.tabs
            delegate: Item {
                id: page
                required property var modelData
                readonly property var navigator: modelData
                clip: true

                Loader {
                    id: screenLoader
                    width: page.width
                    height: page.height
                    function show() {
                        const v = page.navigator.activeView
                        if (!v) { source = ""; return }
                        setSource("views/" + v.screenName + ".qml", { view: v })
                        if (page.navigator.lastAction === "push") slide.from = page.width
                        else if (page.navigator.lastAction === "pop") slide.from = -page.width
                        else return
                        slide.restart()
                    }
                    Component.onCompleted: show()
                    Connections {
                        target: page.navigator
                        function onActiveViewChanged() { screenLoader.show() }
                    }
                    NumberAnimation on x { id: slide; running: false; to: 0; duration: 180; easing.type: Easing.OutCubic }
                }
            }
        }
    }

    TabBar {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.tabBarHeight
        visible: window.tabBarShown
        currentIndex: app.selectedIndex
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Tabs"
        background: Rectangle { color: "white"; Rectangle { width: parent.width; height: 1; color: Theme.rule } }
        Repeater {
            model: window.tabs
            delegate: TabButton {
                required property var modelData
                required property int index
                height: tabBar.height
                onClicked: app.selectTab(index)
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selectable: true
                Accessible.selected: app.selectedIndex === index
                Accessible.checkable: true
                Accessible.checked: app.selectedIndex === index
                Accessible.onPressAction: app.selectTab(index)
                contentItem: Column {
                    spacing: 2
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: window.tabIcons[index]
                        font.pixelSize: Theme.fontTitle + 4
                        color: app.selectedIndex === index ? Theme.leaf : Theme.inkSoft
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.label
                        font.family: Theme.sans
                        font.pixelSize: Theme.fontSmall
                        font.bold: app.selectedIndex === index
                        color: app.selectedIndex === index ? Theme.leaf : Theme.inkSoft
                    }
                }
                background: Rectangle { color: "transparent" }
            }
        }
    }

    // The banner lies over the screens and the tab bar, where the ad bridge puts it; only the splash covers it.
    Loader {
        active: typeof adBanner !== "undefined" && adBanner !== null
        // Inside the device item, so the bridge's rectangle is already in the device's pixels.
        sourceComponent: HouseBanner {
            banner: adBanner
        }
    }

    Rectangle {
        id: splash
        anchors.fill: parent
        color: Theme.leaf
        visible: opacity > 0
        opacity: app.splashVisible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 250 } }
        MouseArea { anchors.fill: parent }
        Image {
            anchors.fill: parent
            source: "images/splash.svg"
            fillMode: Image.PreserveAspectCrop
            sourceSize.height: screenHeight
        }
        Column {
            anchors.centerIn: parent
            spacing: Theme.gap
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "\u2766"
                color: "white"
                font.pixelSize: Theme.fontDisplay * 2.5
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Brightleaf"
                color: "white"
                font.family: Theme.serif
                font.pixelSize: Theme.fontDisplay
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Study guides to the classics"
                color: Theme.leafLight
                font.family: Theme.sans
                font.pixelSize: Theme.fontBody
            }
        }
    }
    }
}
