import QtQuick
import QtQuick.Controls
import Brightleaf

// The table of contents: the guide's title and the way back, the keep, store and share buttons, the three
// contents lists in one scrolling area, and the loading and error panels. The screen object decides; this
// file binds and forwards taps.
Rectangle {
    id: screen
    required property var view
    readonly property var model: view ? view.model : null
    readonly property string state_: model && model.hasState ? model.state : ""
    color: Theme.paper

    ScreenHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: screen.view.title
        canGoBack: true
        backCaption: screen.view.backCaption
        onBackClicked: screen.view.goBack()
    }

    // The guide's actions, under the title.
    Rectangle {
        id: actions
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.round(48 * Theme.scale)
        color: Theme.leafDark

        Row {
            anchors.fill: parent
            ActionButton {
                visible: screen.view.favoritesVisible
                width: visible ? actions.width / actions.shownCount : 0
                picture: "images/toc/keep.svg"
                caption: "Keep"
                name: "Keep in My Library"
                onClicked: screen.view.favoritesClicked()
            }
            ActionButton {
                visible: screen.view.downloadVisible
                width: visible ? actions.width / actions.shownCount : 0
                picture: "images/toc/download.svg"
                caption: "Store"
                name: "Store for offline reading"
                onClicked: screen.view.downloadButtonClicked()
            }
            ActionButton {
                id: shareButton
                width: actions.width / actions.shownCount
                picture: "images/toc/share.svg"
                caption: "Share"
                name: "Share"
                onClicked: screen.view.shareClicked()
            }
        }
        readonly property int shownCount: 1 + (screen.view.favoritesVisible ? 1 : 0) + (screen.view.downloadVisible ? 1 : 0)
    }

    Flickable {
        id: contents
        anchors.top: actions.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: screen.state_ === ""
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.role: Accessible.List
        Accessible.name: "Contents"

        Column {
            id: column
            width: contents.width
            Repeater {
                model: screen.model ? [screen.model.toc, screen.model.summaryList, screen.model.otherList] : []
                delegate: Column {
                    id: group
                    required property var modelData
                    required property int index
                    width: column.width
                    // A thin band between the lists; the first list starts at the top.
                    Rectangle {
                        visible: group.index > 0 && group.modelData.length > 0
                        width: parent.width
                        height: Theme.gap
                        color: Theme.rule
                        opacity: 0.6
                    }
                    Repeater {
                        model: group.modelData
                        delegate: ContentsRow {
                            required property var modelData
                            width: group.width
                            label: modelData.label
                            onChosen: screen.view.onItemSelected(modelData.index)
                        }
                    }
                }
            }
        }
    }

    // Loading panel.
    Column {
        anchors.centerIn: contents
        width: contents.width - 2 * Theme.pad
        spacing: Theme.pad
        visible: screen.state_ === "loading"
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Loading the guide"
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Loading the guide…"
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // Error panel.
    Column {
        anchors.centerIn: contents
        width: contents.width - 2 * Theme.pad
        spacing: Theme.pad
        visible: screen.state_ === "error"
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "This guide could not be opened."
            color: Theme.ink
            font.family: Theme.sans
            font.pixelSize: Theme.fontTitle
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Check the connection, then try again from the list."
            color: Theme.inkSoft
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: goBack
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Go back"
            height: Math.round(48 * Theme.scale)
            font.family: Theme.sans
            font.pixelSize: Theme.fontBody
            font.bold: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: clicked()
            contentItem: Text {
                text: goBack.text
                font: goBack.font
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitWidth: Math.round(140 * Theme.scale)
                radius: Math.round(4 * Theme.scale)
                color: goBack.down ? Theme.leafDark : Theme.leaf
            }
            onClicked: screen.view.goBack()
        }
    }

    // iOS: the screen's menu of actions.
    Menu {
        id: actionsMenu
        visible: screen.view.actionsShown
        x: screen.width - width - Theme.gap
        y: actions.y + actions.height
        scale: Theme.fit
        transformOrigin: Popup.TopRight
        onClosed: screen.view.closeActions()
        MenuItem {
            text: "Share on Facebook"
            Accessible.role: Accessible.MenuItem
            Accessible.name: text
            Accessible.onPressAction: triggered()
            onTriggered: screen.view.shareOnFacebook()
        }
        MenuItem {
            text: "Share on Twitter"
            Accessible.role: Accessible.MenuItem
            Accessible.name: text
            Accessible.onPressAction: triggered()
            onTriggered: screen.view.shareOnTwitter()
        }
    }

    ShareDialog { window: screen.view.shareWindow }
    QuickMenu { menu: screen.view.menu }
    AlertDialog { dialog: screen.view.dialog }
}
