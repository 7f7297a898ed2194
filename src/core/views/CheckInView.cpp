// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CheckInView.h"

#include "analytics/AnalyticsEvents.h"
#include "app/GeolocationManager.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "views/NearbyLocationsView.h"
#include "views/ViewNavigator.h"

namespace bl {

CheckInView::CheckInView(const Context& context) : View(context) {
    setTitle(TITLE);
}

CheckInView::~CheckInView() = default;

QObject* CheckInView::webViewObject() const {
    return dynamic_cast<QObject*>(webView_.get());
}

QRect CheckInView::loginArea() const {
    return QRect(0, titleBarHeight_ + 1, screenWidth_, screenHeight_);
}

void CheckInView::onActivate() {
    AnalyticsClient* analytics = services().ports().analytics;
    if (analytics)
        analytics->logEvent(AnalyticsEvents::OPENED_CHECK_IN);

    // Whatever the values are (not-a-number before the first fix), as long as there is a service to ask.
    const GeolocationManager& location = services().instance<GeolocationManager>();
    if (analytics && services().config().isOnline() && location.isEnabled())
        analytics->setLocation(location.latitude(), location.longitude(), location.horizontalAccuracy(),
                               location.verticalAccuracy());

    if (SocialClient* social = services().ports().social)
        social->init(services().config().appID, life().guard([this](const std::optional<SocialLogin>& result,
                                                                    const QString&) { onLogin(result); }));
}

void CheckInView::onDeactivate() {
    dropWebView();
}

void CheckInView::checkIn() {
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::USER_CHECKS_IN);
    _openList = true;

    if (!webView_) {
        WebViewFactory* factory = services().ports().webViews;
        if (!factory)
            return;
        webView_ = factory->createWebView();
        webView_->attach();
        webView_->setViewPort(loginArea());
        emit webViewChanged();
    }
    if (SocialClient* social = services().ports().social)
        social->login(life().guard([this](const std::optional<SocialLogin>& result, const QString&) {
            onLogin(result);
        }),
                      {PERMISSION}, *webView_);
}

void CheckInView::onLogin(const std::optional<SocialLogin>& result) {
    // A refused or failed login leaves everything as it is, the flag included: a valid login reported at a
    // later activation still opens the places the reader asked for.
    if (!result)
        return;
    dropWebView();
    if (_openList) {
        _openList = false;
        navigator().pushView<NearbyLocationsView>();
    }
}

void CheckInView::dropWebView() {
    if (!webView_)
        return;
    std::unique_ptr<WebView> old = std::move(webView_);
    old->detach();
    emit webViewChanged(); // the look lets go of the view before it goes
}

void CheckInView::goBack() {
    navigator().popView();
}

void CheckInView::setScreenGeometry(int width, int height, int titleBarHeight) {
    if (width == screenWidth_ && height == screenHeight_ && titleBarHeight == titleBarHeight_)
        return;
    screenWidth_ = width;
    screenHeight_ = height;
    titleBarHeight_ = titleBarHeight;
    if (webView_)
        webView_->setViewPort(loginArea());
}

} // namespace bl
