// SPDX-License-Identifier: GPL-3.0-or-later
#include "ane/AdMarvel.h"

#include "app/Services.h"
#include "platform/AdExtension.h"

#include <algorithm>

namespace bl {

AdMarvel::AdMarvel(Services& services) : AdMarvel(services.ports().adExtension) {}

AdMarvel::AdMarvel(AdExtension* extension) : extension_(extension) {
    if (extension_ && extension_->isAvailable())
        extension_->setStatusListener(life_.guard([this](const QString& code) { onStatus(code); }));
}

AdMarvel::~AdMarvel() {
    if (extension_ && extension_->isAvailable())
        extension_->setStatusListener({});
}

bool AdMarvel::isSupported() const {
    return extension_ && extension_->isAvailable();
}

void AdMarvel::native(const QString& name, const QVariantList& args) {
    // Without the extension the bookkeeping still runs, so screens behave the same with or without a banner.
    if (isSupported())
        extension_->call(name, args);
}

void AdMarvel::addPublisher(int publisherId, const QString& value) {
    native(QStringLiteral("addPublisher"), {publisherId, value});
}

void AdMarvel::initializeAd() {
    native(QStringLiteral("initializeAd"));
    _isRunning = false;
}

void AdMarvel::createAdView() {
    native(QStringLiteral("createAdView"));
    _adVisible = false;
    _wasVisible = false;
}

void AdMarvel::showAdView(int x, int y, int width, int height) {
    // A banner already on screen stays where it is, even when another rectangle is asked for.
    if (_adVisible)
        return;
    _x = x;
    _y = y;
    _w = width;
    _h = height;
    _adVisible = true;
    native(QStringLiteral("showAdView"), {x, y, width, height});
    if (!isSupported() || extension_->loadsAds())
        requestAd();
}

void AdMarvel::hideAdView() {
    if (!_adVisible)
        return;
    native(QStringLiteral("hideAdView"));
    _adVisible = false;
}

void AdMarvel::deactivateAdView() {
    if (!_adVisible)
        return;
    hideAdView();
    _wasVisible = true;
}

void AdMarvel::restoreAdView() {
    if (!_wasVisible)
        return;
    showAdView(_x, _y, _w, _h);
    _wasVisible = false;
}

void AdMarvel::pauseAd() {
    if (!_isRunning)
        return;
    native(QStringLiteral("pauseAd"));
    _isRunning = false;
}

void AdMarvel::resumeAd() {
    if (_isRunning)
        return;
    native(QStringLiteral("resumeAd"));
    _isRunning = true;
}

void AdMarvel::requestAd() {
    native(QStringLiteral("requestAd"), {_partnerId, _siteId});
}

void AdMarvel::setGeolocation(const QString& latitudeCommaLongitude) {
    native(QStringLiteral("setGeolocation"), {latitudeCommaLongitude});
}

void AdMarvel::addEventListener(const QString& type, const void* owner, Handler handler) {
    if (hasEventListener(type, owner))
        return;
    listeners_.push_back({type, owner, std::move(handler)});
}

void AdMarvel::removeEventListener(const QString& type, const void* owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.type == type && l.owner == owner; });
}

bool AdMarvel::hasEventListener(const QString& type, const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type && l.owner == owner; });
}

void AdMarvel::onStatus(const QString& code) {
    if (!AdMarvelEvent::isKnownType(code))
        return;
    const AdMarvelEvent event{code};
    // A handler may unsubscribe itself or others; work from a copy and skip those removed meanwhile.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
        if (l.type == code && hasEventListener(l.type, l.owner))
            l.handler(event);
    }
}

} // namespace bl
