import QtQuick
import QtQuick.Controls

// The search field: a white pill with a magnifier at its left, the typed text on one line just after the
// magnifier (its width plus 13, 19 or 26 pixels by density), centred vertically, and a prompt while it is
// empty. Screen readers find it as the text field "Search".
TextField {
    id: field
    property string prompt: "Title or author"

    height: Math.round(48 * Theme.scale)
    leftPadding: magnifier.x + magnifier.width + Math.floor(13 * Theme.scale)
    rightPadding: Theme.pad
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    placeholderText: prompt
    placeholderTextColor: Theme.inkSoft
    color: Theme.ink
    selectionColor: Theme.leaf
    selectedTextColor: "white"
    font.family: Theme.sans
    font.pixelSize: Theme.fontBody
    selectByMouse: true
    // Predictive text would hold the word back until it is committed; the results follow every letter.
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
    Accessible.role: Accessible.EditableText
    Accessible.name: "Search"
    Accessible.description: prompt

    background: Rectangle {
        radius: height / 2
        color: "white"
        border.color: field.activeFocus ? Theme.leafDark : Theme.rule
        border.width: field.activeFocus ? Math.max(2, Math.round(Theme.scale)) : 1
    }
    Image {
        id: magnifier
        x: Math.round(4 * Theme.scale)
        anchors.verticalCenter: parent.verticalCenter
        width: Math.round(28 * Theme.scale)
        height: width
        sourceSize.width: width
        sourceSize.height: height
        source: Theme.image("images/menu/search-up.svg")
        Accessible.ignored: true
    }
}
