// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocationSource.h"

#include <QList>
#include <utility>

namespace bl::test {

// A location service whose updates the test sends with send(). Records every requested interval and how
// often each listener was set or cleared.
class FakeLocationSource : public LocationSource {
public:
    bool isSupported() const override { return supported; }
    void setPositionListener(PositionListener l) override {
        (l ? positionSubscribes : positionUnsubscribes)++;
        positionListener = std::move(l);
    }
    void setStatusListener(StatusListener l) override {
        (l ? statusSubscribes : statusUnsubscribes)++;
        statusListener = std::move(l);
    }
    void setRequestedUpdateInterval(int ms) override { intervals.append(ms); }

    bool subscribed() const { return static_cast<bool>(positionListener); }
    // Delivers an update the way the platform does: only to a subscriber.
    void send(const Position& p) {
        if (positionListener)
            positionListener(p);
    }
    void sendStatus(int status) {
        if (statusListener)
            statusListener(status);
    }

    bool supported = true;
    QList<int> intervals;
    int positionSubscribes = 0;
    int positionUnsubscribes = 0;
    int statusSubscribes = 0;
    int statusUnsubscribes = 0;
    PositionListener positionListener;
    StatusListener statusListener;
};

} // namespace bl::test
