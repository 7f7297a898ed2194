import QtQuick
import Brightleaf

PlaceholderScreen {
    message: "My Library"
    detail: "Guides you keep will be listed here."
}
