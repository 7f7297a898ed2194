// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace bl {

using AnalyticsParams = QList<QPair<QString, QString>>; // parameter name, value, in the order given

// The analytics service's client. Calls report nothing back and never block.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void setAppVersion(const QString& version) = 0;
    virtual void startSession(const QString& appKey) = 0;
    virtual void endSession() = 0;
    virtual void logEvent(const QString& name, const AnalyticsParams& params = {}) = 0;
    virtual void logPageView() = 0;
    virtual void startTimedEvent(const QString& name, const AnalyticsParams& params) = 0;
    virtual void endTimedEvent(const QString& name) = 0;
    virtual void setLocation(double latitude, double longitude, double horizontalAccuracy,
                             double verticalAccuracy) = 0;
};

} // namespace bl
