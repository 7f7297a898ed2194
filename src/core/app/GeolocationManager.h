// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocationSource.h"
#include "utils/LifeToken.h"

#include <limits>

namespace bl {

class Services;

// The device's last known position, for the whole run. The shell starts it at start-up and at every
// activation and rests it a while after the app goes to the background. Each update goes on to the banner
// (for targeting) and, while the content server can be reached, to analytics.
class GeolocationManager {
public:
    static constexpr int START_INTERVAL_MS = 100;        // after a start the first fix comes quickly
    static constexpr int RUNNING_INTERVAL_MS = 60000;    // then once a minute
    static constexpr int RESTING_INTERVAL_MS = 10000000; // about 2 h 47 min: in effect no updates

    explicit GeolocationManager(Services& services);
    GeolocationManager(const GeolocationManager&) = delete;
    GeolocationManager& operator=(const GeolocationManager&) = delete;
    ~GeolocationManager();

    // Repeatable: called again while running it subscribes nothing twice and asks for a quick fix again.
    void init();
    void dispose();

    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    double horizontalAccuracy() const { return horizontalAccuracy_; }
    double verticalAccuracy() const { return verticalAccuracy_; }
    // The device offers a location service and it has been started at least once. Says nothing about
    // whether a fix has come or whether the user allowed it.
    bool isEnabled() const;

private:
    void onPosition(const Position& position);

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    Services& services_;
    LocationSource* source_;
    bool created_ = false;
    double latitude_ = NaN;
    double longitude_ = NaN;
    double horizontalAccuracy_ = NaN;
    double verticalAccuracy_ = NaN;
    LifeToken life_;
};

} // namespace bl
