#pragma once

#include "app/Services.h"
#include "models/GuideKeeper.h"
#include "sql/SQLManager.h"
#include "views/View.h"

namespace bl {

// The subjects screen, first of the product tab. Being made at start-up, it is what opens the profile
// database (and so starts seeding the shipped guides); for now it shows its title.
class BrightleafView : public View {
    Q_OBJECT
public:
    explicit BrightleafView(const Context& context) : View(context), sql_(services().instance<SQLManager>()) {
        // Entries that a keep interrupted before its file was written are dropped as the library opens.
        services().instance<GuideKeeper>();
        setTitle(QStringLiteral("Brightleaf"));
    }

private:
    SQLManager& sql_;
};

} // namespace bl
