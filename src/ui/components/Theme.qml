pragma Singleton
import QtQuick

// One palette and one spacing scale for every screen; sizes grow with the density class.
QtObject {
    readonly property real scale: typeof dpiScale === "number" ? dpiScale : 1.0
    // How much the window shrinks the device's screen to fit the desktop. Popups live in the window's overlay,
    // outside the scaled device, so they apply it themselves.
    property real fit: 1.0
    readonly property color leaf: "#2f7d4f"
    readonly property color leafDark: "#1f5a38"
    readonly property color leafLight: "#e4f2e9"
    readonly property color paper: "#fbfaf6"
    readonly property color ink: "#1f2622"
    readonly property color inkSoft: "#5b6660"
    readonly property color rule: "#dcded8"
    readonly property color danger: "#b3261e"
    readonly property int gap: Math.round(8 * scale)
    readonly property int pad: Math.round(16 * scale)
    readonly property int headerHeight: Math.round(52 * scale)
    readonly property int tabBarHeight: Math.round(58 * scale)
    readonly property int rowHeight: Math.round(56 * scale)
    readonly property int fontSmall: Math.round(12 * scale)
    readonly property int fontBody: Math.round(15 * scale)
    readonly property int fontTitle: Math.round(18 * scale)
    readonly property int fontDisplay: Math.round(30 * scale)
    readonly property string serif: "DejaVu Serif"
    readonly property string sans: "DejaVu Sans"
    // Pictures named by the core are paths inside this module.
    function image(path) { return "qrc:/qt/qml/Brightleaf/" + path }
}
