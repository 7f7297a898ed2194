import QtQuick

// One titled list of search results (its caption band, then one row per match) inside the screen's single
// scrolling area, so that both lists scroll as one. Only the rows standing inside the area's viewport are a
// real list view: a text that matches thousands of guides costs as many rows as fit on the screen.
Item {
    id: block
    property string caption
    property var model
    property bool shown: true
    property int selectedRow: -1
    // The role that labels a row: "author" or "title".
    property string labelRole: "title"
    // The scrolling area's viewport, in the coordinates of this block's parent (the area's content).
    property real viewportTop: 0
    property real viewportHeight: 0
    signal chosen(int row)

    readonly property int rowCount: model ? model.count : 0
    readonly property real rowsTop: y + band.height
    readonly property real rowsHeight: rowCount * Theme.rowHeight
    readonly property real shownTop: Math.max(rowsTop, viewportTop)
    readonly property real shownBottom: Math.min(rowsTop + rowsHeight, viewportTop + viewportHeight)
    readonly property real skipped: Math.max(0, shownTop - rowsTop)

    visible: shown
    height: shown ? band.height + rowsHeight : 0

    TitledListCaption {
        id: band
        width: block.width
        caption: block.caption
    }

    ListView {
        id: rows
        objectName: block.objectName + "Rows"
        width: block.width
        y: band.height + block.skipped
        height: Math.max(0, block.shownBottom - block.shownTop)
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        model: block.model
        Accessible.role: Accessible.List
        Accessible.name: block.caption
        Accessible.ignored: !block.shown

        // The list shows the rows from `skipped` on; it resets itself to its first row when its model is
        // reset, so it is put back after every change.
        function follow() {
            const wanted = originY + block.skipped
            if (contentY !== wanted)
                contentY = wanted
        }
        onHeightChanged: follow()
        onCountChanged: Qt.callLater(follow)
        Component.onCompleted: follow()
        Connections {
            target: block
            function onSkippedChanged() { rows.follow() }
        }
        Connections {
            target: block.model
            ignoreUnknownSignals: true
            function onModelReset() { Qt.callLater(rows.follow) }
        }

        delegate: ContentsRow {
            required property int index
            required property string author
            required property string title
            width: rows.width
            label: block.labelRole === "author" ? author : title
            color: block.selectedRow === index ? Theme.leafLight : "white"
            Accessible.selectable: true
            Accessible.selected: block.selectedRow === index
            onChosen: block.chosen(index)
        }
    }
}
