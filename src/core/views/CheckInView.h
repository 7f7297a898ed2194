#pragma once

#include "views/View.h"

namespace bl {

// First screen of its tab; for now it shows its title.
class CheckInView : public View {
    Q_OBJECT
public:
    explicit CheckInView(const Context& context) : View(context) { setTitle(QStringLiteral("Check In")); }

protected:
    // Its alerts stay open under the back key.
    bool backKeyClosesDialog() const override { return false; }
};

} // namespace bl
