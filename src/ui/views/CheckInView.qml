import QtQuick
import Brightleaf

PlaceholderScreen {
    message: "Check In"
    detail: "Check in at a place near you."
}
