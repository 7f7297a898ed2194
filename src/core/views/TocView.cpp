#include "views/TocView.h"

namespace bl {

TocView::TocView(const Context& context) : View(context) {
    setTitle(data().text(QStringLiteral("title")));
}

} // namespace bl
