// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace bl {

// Watches one address and reports whether it can be reached. Reports arrive later, as often as the monitor
// checks; start() may be called again on a running monitor.
class ReachabilityMonitor {
public:
    using Listener = std::function<void(bool available)>;
    virtual ~ReachabilityMonitor() = default;
    virtual void setListener(Listener listener) = 0; // an empty listener unsubscribes
    virtual void start() = 0;
};

class ReachabilityMonitorFactory {
public:
    virtual ~ReachabilityMonitorFactory() = default;
    virtual std::unique_ptr<ReachabilityMonitor> create(const QString& url) = 0;
};

} // namespace bl
