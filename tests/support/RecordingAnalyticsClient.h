// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AnalyticsClient.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace bl::test {

// Keeps every call in order, as one record each.
class RecordingAnalyticsClient : public AnalyticsClient {
public:
    struct Call {
        QString op;   // "setAppVersion", "startSession", "endSession", "logEvent", "logPageView",
                      // "startTimedEvent", "endTimedEvent", "setLocation"
        QString text; // the version, key or event name
        AnalyticsParams params;
        double numbers[4] = {0, 0, 0, 0};
        bool operator==(const Call& o) const {
            return op == o.op && text == o.text && params == o.params &&
                   std::equal(numbers, numbers + 4, o.numbers);
        }
    };

    void setAppVersion(const QString& version) override { calls.push_back({"setAppVersion", version, {}}); }
    void startSession(const QString& appKey) override { calls.push_back({"startSession", appKey, {}}); }
    void endSession() override { calls.push_back({"endSession", {}, {}}); }
    void logEvent(const QString& name, const AnalyticsParams& params) override {
        calls.push_back({"logEvent", name, params});
    }
    void logPageView() override { calls.push_back({"logPageView", {}, {}}); }
    void startTimedEvent(const QString& name, const AnalyticsParams& params) override {
        calls.push_back({"startTimedEvent", name, params});
    }
    void endTimedEvent(const QString& name) override { calls.push_back({"endTimedEvent", name, {}}); }
    void setLocation(double latitude, double longitude, double horizontalAccuracy,
                     double verticalAccuracy) override {
        calls.push_back({"setLocation", {}, {}, {latitude, longitude, horizontalAccuracy, verticalAccuracy}});
    }

    // "op" or "op text" for each call, for comparing whole sequences.
    QStringList lines() const {
        QStringList out;
        for (const Call& c : calls)
            out << (c.text.isEmpty() ? c.op : c.op + QLatin1Char(' ') + c.text);
        return out;
    }
    // The names of the logged events, in order.
    QStringList events() const {
        QStringList names;
        for (const Call& c : calls)
            if (c.op == QLatin1String("logEvent"))
                names << c.text;
        return names;
    }
    void clear() { calls.clear(); }

    std::vector<Call> calls;
};

} // namespace bl::test
