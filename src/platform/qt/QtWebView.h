#pragma once

#include "platform/WebView.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QUrl>

namespace bl {

// The program's side of a web view item: the core drives it through the port, and the look's WebEngineView
// binds to it, loading what it is asked to and reporting back. It decides, for that item, which navigations
// may happen: only the load of the page it was given. Statements wait until their page has loaded, so a
// statement never lands in the page that is being replaced.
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

    QRect viewPort() const { return viewPort_; }
    bool isAttached() const { return attached_; }
    QString html() const { return html_; }
    bool isLoading() const { return loading_; }

    // From the item: it exists and can load (a page asked for before then is handed over now).
    Q_INVOKABLE void itemReady();
    // From the item: may the view go to this address? Only the page's own load is let through.
    Q_INVOKABLE bool acceptNavigation(const QUrl& url, bool isMainFrame);
    // From the item: a load ended. aborted is a load cut short by a newer one, which says nothing.
    Q_INVOKABLE void loadEnded(bool ok, bool aborted);

signals:
    void loadRequested(const QString& html);
    void statementRequested(const QString& statement);
    void viewPortChanged();
    void attachedChanged();

private:
    LoadFinished listener_;
    QString html_;
    bool itemReady_ = false;
    bool loading_ = false;
    bool navigationExpected_ = false;
    QStringList waiting_;
    QRect viewPort_;
    bool attached_ = false;
};

class QtWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> createWebView() override { return std::make_unique<QtWebView>(); }
};

} // namespace bl
