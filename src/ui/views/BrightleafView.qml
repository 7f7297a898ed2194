import QtQuick
import Brightleaf

PlaceholderScreen {
    message: "Browse the catalogue"
    detail: "Subjects, titles and authors will appear here."
}
