// SPDX-License-Identifier: GPL-3.0-or-later
#include "Brightleaf.h"

#include "analytics/AnalyticsEvents.h"
#include "ane/AdMarvel.h"
#include "app/GeolocationManager.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "platform/Scheduler.h"
#include "views/BrightleafView.h"
#include "views/CheckInView.h"
#include "views/FavoritesView.h"
#include "views/SearchView.h"

namespace bl {

Brightleaf::Brightleaf(Services& services, QObject* parent) : QObject(parent), services_(services) {}

Brightleaf::~Brightleaf() {
    if (WindowKeys* keys = services_.existing<WindowKeys>())
        keys->remove(KeyPhase::Up, this);
    services_.setProductTab(nullptr);
    for (ViewNavigator* t : tabs_)
        delete t;
}

void Brightleaf::preinitialize(const PlatformProfile& profile) {
    DPIUtil& dpi = services_.dpi();
    dpi.setOsFromDescription(profile.osDescription);
    dpi.screenHeight = profile.screenHeight;
    dpi.dpi = profile.dpiClass;

    services_.config().startUrlMonitor();

    services_.scheduler().startTimer(AD_BRIDGE_DELAY_MS, life_.guard([this] { createAdBridge(); }));

    services_.instance<GeolocationManager>().init();

    // The tabs and their first screens come after the profile, whose DPI class their icons and sizes follow,
    // and after the services above: a tab's first screen is made with the tab, may read those services as it
    // is made, and the subjects screen opens the library then. Tab-change requests are heard from the start.
    tabs_[0] = new ViewNavigator(services_, QStringLiteral("Brightleaf"), ViewClass::of<BrightleafView>());
    tabs_[1] = new ViewNavigator(services_, QStringLiteral("Search"), ViewClass::of<SearchView>());
    tabs_[2] = new ViewNavigator(services_, QStringLiteral("My Library"), ViewClass::of<FavoritesView>());
    tabs_[3] = new ViewNavigator(services_, QStringLiteral("Check In"), ViewClass::of<CheckInView>());
    services_.setProductTab(tabs_[0]);
    for (ViewNavigator* t : tabs_) {
        connect(t, &ViewNavigator::exitRequested, this, &Brightleaf::exitRequested);
        connect(t, &ViewNavigator::tabChangeRequested, this, &Brightleaf::onTabChange);
    }
    services_.scheduler().startTimer(SPLASH_MS, life_.guard([this] {
        splashTimeUp_ = true;
        hideSplashWhenReady();
    }));
}

void Brightleaf::applicationComplete() {
    complete_ = true;
    // The first screens become active only now, over a window that is there: the subjects screen may open
    // its welcome alert as it becomes active.
    tabs_[selected_]->setShown(true);
    // On key-up, and ahead of listeners of default priority.
    services_.instance<WindowKeys>().add(KeyPhase::Up, this, SEARCH_KEY_PRIORITY, [this](DeviceKey key) {
        if (key != DeviceKey::Search)
            return false;
        searchKey();
        return true;
    });
    hideSplashWhenReady();
}

AdMarvel* Brightleaf::adMarvel() const {
    return services_.existing<AdMarvel>();
}

void Brightleaf::createAdBridge() {
    const DeploymentSettings& settings = services_.settings();
    AdMarvel& ads = services_.instance<AdMarvel>();
    const bool android = services_.dpi().isAndroidOS();
    if (android) {
        ads.addPublisher(AdMarvel::PUB_ID_ADMOB, settings.adPublisherId);
        ads.addPublisher(AdMarvel::PUB_ID_MILLENNIAL, settings.adPublisherId);
    }
    ads.initializeAd();
    ads.setPartnerId(settings.adPartnerId);
    ads.setSiteId(android ? settings.adSiteIdAndroid : settings.adSiteIdIos);
    ads.createAdView();
    // Not shown here: the screens that carry the banner show and hide it.
}

void Brightleaf::activate() {
    if (AnalyticsClient* analytics = services_.ports().analytics) {
        const DeploymentSettings& settings = services_.settings();
        analytics->setAppVersion(settings.version);
        analytics->startSession(services_.dpi().isAndroidOS() ? settings.analyticsKeyAndroid
                                                              : settings.analyticsKeyIos);
    }

    // Until the bridge exists (the first 500 ms) an activation does nothing for ads; clicks and errors are
    // heard from the first activation after it is made.
    if (AdMarvel* ads = adMarvel()) {
        ads->addEventListener(AdMarvelEvent::AD_CLICKED, this,
                              life_.guard([this](const AdMarvelEvent&) { onAdClicked(); }));
        ads->addEventListener(AdMarvelEvent::AD_ERROR, this,
                              life_.guard([this](const AdMarvelEvent&) { onAdError(); }));
        ads->resumeAd();
        ads->restoreAdView();
    }

    // Back within the grace time: the location service was never released. lastId keeps its value; the
    // scheduler never hands out the same id twice, so cancelling it again later is harmless.
    if (lastId_ >= 0)
        services_.scheduler().cancelTimer(lastId_);

    services_.instance<GeolocationManager>().init();
}

void Brightleaf::deactivate() {
    if (AnalyticsClient* analytics = services_.ports().analytics)
        analytics->endSession();

    if (AdMarvel* ads = adMarvel()) {
        ads->pauseAd();
        ads->deactivateAdView();
    }

    lastId_ = services_.scheduler().startTimer(LOCATION_RELEASE_MS, life_.guard([this] {
        services_.instance<GeolocationManager>().dispose();
        lastId_ = -1;
    }));
}

void Brightleaf::onAdClicked() {
    if (AnalyticsClient* analytics = services_.ports().analytics)
        analytics->logEvent(AnalyticsEvents::AD_CLICKED);
}

void Brightleaf::onAdError() {
    // At most five repeated requests in the whole run, however the errors are spread.
    if (_adTries >= MAX_AD_TRIES)
        return;
    services_.scheduler().startTimer(AD_RETRY_DELAY_MS, life_.guard([this] {
        if (AdMarvel* ads = adMarvel())
            ads->requestAd();
    }));
    ++_adTries;
}

void Brightleaf::hideSplashWhenReady() {
    if (!splashVisible_ || !splashTimeUp_ || !complete_)
        return;
    splashVisible_ = false;
    emit splashVisibleChanged();
}

bool Brightleaf::tabBarShown() const {
    return !services_.dpi().isAndroidOS();
}

void Brightleaf::selectTab(int index) {
    if (index < 0 || index >= tabCount() || index == selected_ || !tabs_[0])
        return;
    tabs_[selected_]->setShown(false);
    selected_ = index;
    if (complete_)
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

void Brightleaf::keyDown(DeviceKey key) {
    if (services_.instance<WindowKeys>().dispatch(KeyPhase::Down, key) || !tabs_[0])
        return;
    if (key == DeviceKey::Back)
        tabs_[selected_]->backKey();
    else if (key == DeviceKey::Menu)
        tabs_[selected_]->menuKey();
}

void Brightleaf::keyUp(DeviceKey key) {
    services_.instance<WindowKeys>().dispatch(KeyPhase::Up, key);
}

void Brightleaf::pressKey(DeviceKey key) {
    keyDown(key);
    keyUp(key);
}

} // namespace bl
