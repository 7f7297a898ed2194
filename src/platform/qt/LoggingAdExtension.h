// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AdExtension.h"

#include <QString>
#include <functional>

namespace bl {

// Stands in for the ad SDK where there is none: one line per call with the operation's name and, for the
// calls that have them, the banner's rectangle or the position. Publisher, partner and site ids are never
// written. It has no ads, so it never reports a status.
class LoggingAdExtension : public AdExtension {
public:
    using Sink = std::function<void(const QString& line)>;
    // Without a sink the lines go to standard error.
    explicit LoggingAdExtension(Sink sink = {});

    bool isAvailable() const override { return true; }
    void call(const QString& name, const QVariantList& args) override;
    void setStatusListener(StatusListener) override {}
    bool loadsAds() const override { return false; }

private:
    Sink sink_;
};

// The "none" deployment: the extension is not there and the bridge keeps only its bookkeeping.
class UnavailableAdExtension : public AdExtension {
public:
    bool isAvailable() const override { return false; }
    void call(const QString&, const QVariantList&) override {}
    void setStatusListener(StatusListener) override {}
};

} // namespace bl
