import QtQuick
import Brightleaf

PlaceholderScreen {
    message: "Search"
    detail: "Find a guide by part of its title or its author’s name."
}
