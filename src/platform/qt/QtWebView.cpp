#include "qt/QtWebView.h"

namespace bl {

QtWebView::QtWebView(QObject* parent) : QObject(parent) {}

void QtWebView::loadString(const QString& html) {
    html_ = html;
    loading_ = true;
    navigationExpected_ = true;
    // Statements meant for the page being replaced do not apply to a page composed afresh.
    waiting_.clear();
    if (itemReady_)
        emit loadRequested(html_);
}

void QtWebView::runJavaScript(const QString& statement) {
    if (loading_ || !itemReady_) {
        waiting_.append(statement);
        return;
    }
    emit statementRequested(statement);
}

void QtWebView::setViewPort(const QRect& rect) {
    if (rect == viewPort_)
        return;
    viewPort_ = rect;
    emit viewPortChanged();
}

void QtWebView::attach() {
    if (attached_)
        return;
    attached_ = true;
    emit attachedChanged();
}

void QtWebView::detach() {
    if (!attached_)
        return;
    attached_ = false;
    emit attachedChanged();
}

void QtWebView::itemReady() {
    if (itemReady_)
        return;
    itemReady_ = true;
    if (loading_)
        emit loadRequested(html_);
}

bool QtWebView::acceptNavigation(const QUrl& url, bool isMainFrame) {
    // The page is handed over as a data: address; that one load is the only navigation there is.
    if (isMainFrame && navigationExpected_ && url.scheme() == QLatin1String("data")) {
        navigationExpected_ = false;
        return true;
    }
    return false;
}

void QtWebView::loadEnded(bool ok, bool aborted) {
    if (aborted || !loading_)
        return;
    loading_ = false;
    navigationExpected_ = false;
    if (ok) {
        const QStringList now = std::exchange(waiting_, {});
        for (const QString& s : now)
            emit statementRequested(s);
    } else {
        waiting_.clear();
    }
    if (listener_)
        listener_(ok);
}

} // namespace bl
