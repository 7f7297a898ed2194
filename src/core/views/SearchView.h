#pragma once

#include "views/View.h"

namespace bl {

// First screen of its tab; for now it shows its title.
class SearchView : public View {
    Q_OBJECT
public:
    explicit SearchView(const Context& context) : View(context) { setTitle(QStringLiteral("Search")); }
};

} // namespace bl
