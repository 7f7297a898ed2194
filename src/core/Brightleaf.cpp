#include "Brightleaf.h"

#include "app/Services.h"
#include "platform/Scheduler.h"
#include "views/BrightleafView.h"
#include "views/CheckInView.h"
#include "views/FavoritesView.h"
#include "views/SearchView.h"

namespace bl {

Brightleaf::Brightleaf(Services& services, QObject* parent) : QObject(parent), services_(services) {}

Brightleaf::~Brightleaf() {
    for (ViewNavigator* t : tabs_)
        delete t;
}

void Brightleaf::preinitialize(const PlatformProfile& profile) {
    DPIUtil& dpi = services_.dpi();
    dpi.setOsFromDescription(profile.osDescription);
    dpi.screenHeight = profile.screenHeight;
    dpi.dpi = profile.dpiClass;

    // The tabs and their first screens come after the profile: the screens and icons size themselves by it.
    tabs_[0] = new ViewNavigator(services_, QStringLiteral("Brightleaf"), ViewClass::of<BrightleafView>());
    tabs_[1] = new ViewNavigator(services_, QStringLiteral("Search"), ViewClass::of<SearchView>());
    tabs_[2] = new ViewNavigator(services_, QStringLiteral("My Library"), ViewClass::of<FavoritesView>());
    tabs_[3] = new ViewNavigator(services_, QStringLiteral("Check In"), ViewClass::of<CheckInView>());
    for (ViewNavigator* t : tabs_) {
        connect(t, &ViewNavigator::tabChangeRequested, this, &Brightleaf::onTabChange);
        connect(t, &ViewNavigator::exitRequested, this, &Brightleaf::exitRequested);
    }
    tabs_[selected_]->setShown(true);

    services_.config().startUrlMonitor();

    services_.scheduler().startTimer(SPLASH_MS, life_.guard([this] {
        splashTimeUp_ = true;
        hideSplashWhenReady();
    }));
}

void Brightleaf::applicationComplete() {
    complete_ = true;
    hideSplashWhenReady();
}

void Brightleaf::activate() {}

void Brightleaf::deactivate() {}

void Brightleaf::hideSplashWhenReady() {
    if (!splashVisible_ || !splashTimeUp_ || !complete_)
        return;
    splashVisible_ = false;
    emit splashVisibleChanged();
}

void Brightleaf::selectTab(int index) {
    if (index < 0 || index >= tabCount() || index == selected_ || !tabs_[0])
        return;
    tabs_[selected_]->setShown(false);
    selected_ = index;
    tabs_[selected_]->setShown(true);
    emit selectedIndexChanged();
}

void Brightleaf::onTabChange(const TabNavigatorEvent& event) {
    if (event.index < 0 || event.index >= tabCount())
        return;
    selectTab(event.index);
    if (event.popToTop)
        tabs_[event.index]->popToFirstView();
}

void Brightleaf::searchKey() {
    blTab().pushView<SearchView>();
}

void Brightleaf::menuKey() {
    tabs_[selected_]->menuKey();
}

void Brightleaf::backKey() {
    tabs_[selected_]->backKey();
}

} // namespace bl
