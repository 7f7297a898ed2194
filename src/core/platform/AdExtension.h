// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace bl {

// The native ad extension: named calls with integer and text arguments, status reports with a text code.
// Status reports arrive later, never inside the call that caused them.
class AdExtension {
public:
    using StatusListener = std::function<void(const QString& code)>;
    virtual ~AdExtension() = default;
    virtual bool isAvailable() const = 0;
    virtual void call(const QString& name, const QVariantList& args) = 0;
    virtual void setStatusListener(StatusListener listener) = 0;
    // False for a stand-in that only records what it is told and has no ads to load: the bridge then does not
    // follow "showAdView" with a request.
    virtual bool loadsAds() const { return true; }
};

} // namespace bl
