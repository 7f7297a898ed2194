#pragma once

#include "views/View.h"

namespace bl {

// First screen of its tab; for now it shows its title.
class FavoritesView : public View {
    Q_OBJECT
public:
    explicit FavoritesView(const Context& context) : View(context) { setTitle(QStringLiteral("My Library")); }
};

} // namespace bl
