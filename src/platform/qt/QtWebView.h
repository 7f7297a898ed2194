// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/WebView.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>

namespace bl {

// The program's side of a web view item: the core drives it through the port, and the look's WebEngineView
// binds to it, loading what it is asked to and reporting back. It decides, for that item, which navigations
// may happen: only the load of the page it handed over. Statements wait until their page has loaded, so a
// statement never lands in the page that is being replaced.
//
// A login page is the other use: the item goes to the address it is sent to, every navigation is put to the
// client's listener, and every end of a load is reported with the page's address.
//
// The item loads one page at a time. The engine reports loads that overlap as one, under the first page's
// address and before the newer page is there, so a page asked for while another loads waits for that load
// to end; only the newest such page is loaded.
class QtWebView : public QObject, public WebView {
    Q_OBJECT
    Q_PROPERTY(QRect viewPort READ viewPort NOTIFY viewPortChanged)
    Q_PROPERTY(bool attached READ isAttached NOTIFY attachedChanged)
public:
    explicit QtWebView(QObject* parent = nullptr);

    void loadString(const QString& html) override;
    void runJavaScript(const QString& statement) override;
    void setViewPort(const QRect& rect) override;
    void setLoadFinishedListener(LoadFinished listener) override { listener_ = std::move(listener); }
    void attach() override;
    void detach() override;
    void loadUrl(const QString& address) override;
    void setNavigationListener(NavigationListener listener) override { navigation_ = std::move(listener); }

    QRect viewPort() const { return viewPort_; }
    bool isAttached() const { return attached_; }
    QString html() const { return html_; }
    // A login page: the address the item was last sent to, and where its last load ended.
    QString requestedAddress() const { return requested_; }
    QUrl loadedAddress() const { return loaded_; }
    bool isLoading() const { return loading_; }

    // From the item: it exists and can load (a page or address asked for before then is handed over now).
    Q_INVOKABLE void itemReady();
    // From the item: may the view go to this address? Only the load of the page handed over is let through.
    Q_INVOKABLE bool acceptNavigation(const QUrl& url, bool isMainFrame);
    // From the item: a load ended at this address, having shown its page (ok) or not. The end of a navigation
    // that was refused says nothing; an end with no address is the engine declining the page it was handed.
    Q_INVOKABLE void loadEnded(const QUrl& url, bool ok);

signals:
    void loadRequested(const QString& html);
    // A login page: the item goes to this address.
    void urlRequested(const QString& address);
    void statementRequested(const QString& statement);
    void viewPortChanged();
    void attachedChanged();

private:
    void handOver();
    // Whether url is the data: address of the page the item is loading.
    bool isItemPage(const QUrl& url) const;

    LoadFinished listener_;
    NavigationListener navigation_;
    QString html_;            // the newest page asked for
    bool loading_ = false;    // html_ has not finished loading
    bool handedOver_ = false; // html_ is the page the item loads
    bool itemReady_ = false;
    bool itemLoading_ = false;
    bool handingOver_ = false;
    bool navigationExpected_ = false;
    QByteArray itemPage_; // the page the item loads, as UTF-8: its data: address carries exactly these bytes
    QStringList waiting_;
    bool login_ = false; // sent to an address: a login page, not a guide's
    QString requested_;
    QUrl loaded_;
    QRect viewPort_;
    bool attached_ = false;
};

class QtWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> createWebView() override { return std::make_unique<QtWebView>(); }
};

} // namespace bl
