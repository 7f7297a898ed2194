// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace bl {

struct Position {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;
    double verticalAccuracy = 0;
};

// The platform's location service.
class LocationSource {
public:
    using PositionListener = std::function<void(const Position&)>;
    using StatusListener = std::function<void(int status)>;
    virtual ~LocationSource() = default;
    virtual bool isSupported() const = 0;
    // Empty listeners unsubscribe.
    virtual void setPositionListener(PositionListener listener) = 0;
    virtual void setStatusListener(StatusListener listener) = 0;
    virtual void setRequestedUpdateInterval(int ms) = 0;
};

} // namespace bl
