// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SocialClient.h"
#include "platform/WebView.h"
#include "views/View.h"

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

namespace bl {

// The door to checking in: one button logs the reader in to the social network, asking to publish
// check-ins, in a login page over this screen, and a login that follows that tap opens the places nearby.
// Every activation asks the client again whether a stored login is still valid.
class CheckInView : public View {
    Q_OBJECT
    Q_PROPERTY(QObject* webView READ webViewObject NOTIFY webViewChanged)
public:
    static inline const QString TITLE = QStringLiteral("Check In");
    static inline const QString PERMISSION = QStringLiteral("publish_checkins");

    explicit CheckInView(const Context& context);
    ~CheckInView() override;

    // The login page's view while it is up, else nullptr.
    WebView* webView() const { return webView_.get(); }
    // Set by a tap on the button, cleared when the places are opened: only a login the reader asked for
    // opens them.
    bool openList() const { return _openList; }
    // Where the login page lies: one pixel below the title bar, the screen's width and its height below
    // the bar.
    QRect loginArea() const;

    Q_INVOKABLE void checkIn();
    Q_INVOKABLE void goBack();
    // The look reports the screen's size: its width, its height below the title bar and the bar's height.
    Q_INVOKABLE void setScreenGeometry(int width, int height, int titleBarHeight);

signals:
    void webViewChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;
    // Its alerts stay open under the back key.
    bool backKeyClosesDialog() const override { return false; }

private:
    QObject* webViewObject() const;
    void onLogin(const std::optional<SocialLogin>& result);
    void dropWebView();

    std::unique_ptr<WebView> webView_;
    bool _openList = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0; // below the title bar
    int titleBarHeight_ = 0;
};

} // namespace bl
