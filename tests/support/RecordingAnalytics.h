#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/AnalyticsClient.h"

namespace bl::test {

// Keeps every call to the analytics client, in order, for a test to compare.
class RecordingAnalytics : public AnalyticsClient {
public:
    struct Call {
        QString op; // "version", "start", "end", "event", "pageView", "startTimed", "endTimed", "location"
        QString name;
        AnalyticsParams params;
        bool operator==(const Call& o) const { return op == o.op && name == o.name && params == o.params; }
    };

    void setAppVersion(const QString& version) override { calls.push_back({"version", version, {}}); }
    void startSession(const QString& appKey) override { calls.push_back({"start", appKey, {}}); }
    void endSession() override { calls.push_back({"end", {}, {}}); }
    void logEvent(const QString& name, const AnalyticsParams& params = {}) override {
        calls.push_back({"event", name, params});
    }
    void logPageView() override { calls.push_back({"pageView", {}, {}}); }
    void startTimedEvent(const QString& name, const AnalyticsParams& params) override {
        calls.push_back({"startTimed", name, params});
    }
    void endTimedEvent(const QString& name) override { calls.push_back({"endTimed", name, {}}); }
    void setLocation(double latitude, double longitude, double horizontalAccuracy,
                     double verticalAccuracy) override;

    // The names of the logged events, in order.
    QStringList events() const;

    std::vector<Call> calls;
};

} // namespace bl::test
