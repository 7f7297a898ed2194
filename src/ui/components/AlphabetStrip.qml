import QtQuick

// The A to Z strip beside a long list: the core's picture at its own pixel size, with every press, slide and
// release handed to the core, which works out the letter from the position in the picture's pixels. So the
// picture is never stretched, and the height passed on is the picture's.
Item {
    id: strip
    required property var alphabet
    // The picture is narrower than a finger. The hit area reaches out to a touch target's width on the list's
    // side (the left), never above or below the picture.
    readonly property int hitWidth: Math.max(picture.width, Math.round(48 * Theme.scale))

    implicitWidth: alphabet.stripWidth
    implicitHeight: alphabet.stripHeight

    Accessible.role: Accessible.ScrollBar
    Accessible.name: "Alphabet index"

    Image {
        id: picture
        width: strip.alphabet.stripWidth
        height: strip.alphabet.stripHeight
        sourceSize.width: width
        sourceSize.height: height
        source: Theme.image(strip.alphabet.picture)
    }

    // The mouse. Hovering is followed so that leaving means the pointer really went off the strip, not that a
    // button was let go. The area keeps the pointer while the button is down, so a release is the strip's only
    // when the pointer is still over it; one that left has already had its notice.
    MouseArea {
        id: mouseInput
        anchors.right: picture.right
        width: strip.hitWidth
        height: picture.height
        hoverEnabled: true
        onPressed: mouse => strip.alphabet.mouseDown(mouse.y, picture.height)
        onPositionChanged: mouse => strip.alphabet.mouseMove(mouse.y, picture.height)
        onReleased: if (mouseInput.containsMouse) strip.alphabet.mouseUp()
        onExited: strip.alphabet.mouseLeave()
        onCanceled: strip.alphabet.mouseLeave()
    }

    // A finger. It takes touches before the mouse area could see them as a mouse, and a finger sliding off the
    // strip is still the same touch until it is lifted.
    MultiPointTouchArea {
        anchors.fill: mouseInput
        mouseEnabled: false
        maximumTouchPoints: 1
        onPressed: points => strip.alphabet.touchBegin(points[0].y, picture.height)
        onUpdated: points => strip.alphabet.touchMove(points[0].y, picture.height)
        onReleased: strip.alphabet.touchEnd()
        onCanceled: strip.alphabet.touchEnd()
    }
}
