// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WebView.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace bl::test {

// A web view that records what it is asked to do; the test finishes a load by hand with finishLoad().
class FakeWebView : public WebView {
public:
    void loadString(const QString& html) override { pages.append(html); }
    void runJavaScript(const QString& statement) override { statements.append(statement); }
    void setViewPort(const QRect& rect) override { viewPorts.push_back(rect); }
    void setLoadFinishedListener(LoadFinished l) override { listener = std::move(l); }
    void attach() override { attached = true; }
    void detach() override { attached = false; }
    void loadUrl(const QString& address) override { addresses.append(address); }
    void setNavigationListener(NavigationListener l) override { navigation = std::move(l); }

    void finishLoad(bool ok = true) {
        if (listener)
            listener(ok);
    }
    QRect viewPort() const { return viewPorts.empty() ? QRect() : viewPorts.back(); }

    QStringList pages;
    QStringList addresses;
    NavigationListener navigation;
    QStringList statements;
    std::vector<QRect> viewPorts;
    bool attached = false;
    LoadFinished listener;
};

// Keeps every view it makes, so a test can reach the one a screen is using.
class FakeWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> createWebView() override {
        auto view = std::make_unique<FakeWebView>();
        made.push_back(view.get());
        return view;
    }
    // The latest view; the earlier ones may already be gone with their screen.
    FakeWebView* last() const { return made.empty() ? nullptr : made.back(); }
    std::vector<FakeWebView*> made;
};

} // namespace bl::test
