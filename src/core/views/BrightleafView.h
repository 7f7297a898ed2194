#pragma once

#include "app/Services.h"
#include "app/WindowKeys.h"
#include "models/GuideKeeper.h"
#include "sql/SQLManager.h"
#include "views/View.h"

namespace bl {

// The subjects screen, first of the product tab. Being made at start-up, it is what opens the profile
// database (and so starts seeding the shipped guides); for now it shows its title. Its back key leaves the
// application, wherever the screen stands in the stack.
class BrightleafView : public View {
    Q_OBJECT
public:
    explicit BrightleafView(const Context& context) : View(context), sql_(services().instance<SQLManager>()) {
        // Entries that a keep interrupted before its file was written are dropped as the library opens.
        services().instance<GuideKeeper>();
        setTitle(QStringLiteral("Brightleaf"));
    }
    ~BrightleafView() override { keys_.remove(KeyPhase::Down, this); }

    // Above the default, so the window's back key reaches this screen before any screen's own handling.
    static constexpr int BACK_KEY_PRIORITY = 100;

    // The window-wide listener does the work; the platform's report to the screen changes nothing.
    bool backKey() override { return true; }

protected:
    void onActivate() override {
        keys_.add(KeyPhase::Down, this, BACK_KEY_PRIORITY, [this](DeviceKey key) {
            if (key != DeviceKey::Back)
                return false;
            if (menuShown())
                menu()->setShown(false);
            else
                requestExit();
            return true;
        });
    }
    void onDeactivate() override { keys_.remove(KeyPhase::Down, this); }
    // The welcome alert stays open under the back key: only its button closes it.
    bool backKeyClosesDialog() const override { return false; }

private:
    WindowKeys& keys_ = services().instance<WindowKeys>();
    SQLManager& sql_;
};

} // namespace bl
