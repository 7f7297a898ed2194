#pragma once

#include "views/View.h"

namespace bl {

// First screen of its tab; for now it shows its title.
class BrightleafView : public View {
    Q_OBJECT
public:
    explicit BrightleafView(const Context& context) : View(context) { setTitle(QStringLiteral("Brightleaf")); }
};

} // namespace bl
