// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/GeolocationManager.h"

#include "ane/AdMarvel.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "utils/CoordinateText.h"

namespace bl {

GeolocationManager::GeolocationManager(Services& services)
    : services_(services), source_(services.ports().location) {}

GeolocationManager::~GeolocationManager() {
    if (source_ && created_) {
        source_->setPositionListener({});
        source_->setStatusListener({});
    }
}

bool GeolocationManager::isEnabled() const {
    return created_ && source_ && source_->isSupported();
}

void GeolocationManager::init() {
    // The location object is made once and kept for the run; without a location service there is nothing to
    // subscribe to and no update will come.
    created_ = true;
    if (!source_)
        return;
    // Setting a listener replaces the previous one, so a repeated init never subscribes twice.
    source_->setPositionListener(life_.guard([this](const Position& p) { onPosition(p); }));
    source_->setStatusListener(life_.guard([](int) {})); // status changes tell the program nothing it uses
    source_->setRequestedUpdateInterval(START_INTERVAL_MS);
}

void GeolocationManager::dispose() {
    if (!created_ || !source_)
        return;
    source_->setPositionListener({});
    source_->setStatusListener({});
    source_->setRequestedUpdateInterval(RESTING_INTERVAL_MS);
}

void GeolocationManager::onPosition(const Position& position) {
    source_->setRequestedUpdateInterval(RUNNING_INTERVAL_MS);
    latitude_ = position.latitude;
    longitude_ = position.longitude;
    verticalAccuracy_ = position.verticalAccuracy;
    horizontalAccuracy_ = position.horizontalAccuracy;
    if (AdMarvel* ads = services_.existing<AdMarvel>())
        ads->setGeolocation(coordinatePairText(latitude_, longitude_));
    if (services_.config().isOnline()) {
        if (AnalyticsClient* analytics = services_.ports().analytics)
            analytics->setLocation(latitude_, longitude_, horizontalAccuracy_, verticalAccuracy_);
    }
}

} // namespace bl
