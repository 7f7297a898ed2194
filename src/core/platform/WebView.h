// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <memory>

namespace bl {

// A native web view over the screen. The page it shows comes from outside the program, so the platform side
// keeps it locked down: no file or network access, no windows of its own and no navigation away from the
// page it was given.
class WebView {
public:
    // ok is false when the page could not be shown.
    using LoadFinished = std::function<void(bool ok)>;

    virtual ~WebView() = default;

    // Replaces the page with this HTML; a finished load is reported later.
    virtual void loadString(const QString& html) = 0;
    // Runs a statement in the page (the part of a "javascript:" address after the colon). A statement asked
    // for while a page is loading runs in that page once it has loaded.
    virtual void runJavaScript(const QString& statement) = 0;
    // Where the view lies, in the screen's pixels.
    virtual void setViewPort(const QRect& rect) = 0;
    virtual void setLoadFinishedListener(LoadFinished listener) = 0;
    // A detached view is not on screen but keeps its page.
    virtual void attach() = 0;
    virtual void detach() = 0;

    // For a login page only (a guide's page never gets these): load an address, and decide each navigation
    // the page asks for. With a navigation listener set, the view goes only where the listener allows.
    using NavigationListener = std::function<bool(const QString& address)>;
    virtual void loadUrl(const QString& address) = 0;
    virtual void setNavigationListener(NavigationListener listener) = 0;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<WebView> createWebView() = 0;
};

} // namespace bl
