// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtWebView.h"

namespace bl {

QtWebView::QtWebView(QObject* parent) : QObject(parent) {}

void QtWebView::loadString(const QString& html) {
    html_ = html;
    loading_ = true;
    handedOver_ = false;
    // Statements meant for the page being replaced do not apply to a page composed afresh.
    waiting_.clear();
    handOver();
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
    if (login_)
        emit urlRequested(requested_);
    handOver();
}

void QtWebView::handOver() {
    if (!itemReady_ || itemLoading_ || handedOver_ || !loading_)
        return;
    handedOver_ = true;
    itemLoading_ = true;
    navigationExpected_ = true;
    itemPage_ = html_.toUtf8();
    handingOver_ = true;
    emit loadRequested(html_);
    handingOver_ = false;
}

bool QtWebView::isItemPage(const QUrl& url) const {
    if (url.scheme() != QLatin1String("data"))
        return false;
    // data:<media type>,<the page, percent-encoded>
    const QByteArray address = url.toEncoded();
    const qsizetype comma = address.indexOf(',');
    return comma >= 0 && QByteArray::fromPercentEncoding(address.mid(comma + 1)) == itemPage_;
}

void QtWebView::loadUrl(const QString& address) {
    login_ = true;
    requested_ = address;
    // The screen may ask before its item exists; the item then goes there when it is ready.
    if (itemReady_)
        emit urlRequested(address);
}

bool QtWebView::acceptNavigation(const QUrl& url, bool isMainFrame) {
    // A login page goes where its client allows, and nowhere else.
    if (navigation_)
        return navigation_(url.toString(QUrl::FullyEncoded));
    // The page is handed over as a data: address; that one load is the only navigation there is.
    if (isMainFrame && navigationExpected_ && isItemPage(url)) {
        navigationExpected_ = false;
        return true;
    }
    return false;
}

void QtWebView::loadEnded(const QUrl& url, bool ok) {
    if (login_) {
        // The login's pages come and go as the service sends them; each end is passed on as it comes.
        loaded_ = url;
        if (listener_)
            listener_(ok);
        return;
    }
    if (!itemLoading_ || (!url.isEmpty() && !isItemPage(url)))
        return;
    if (handingOver_) {
        // The engine answered inside the load call itself; the core hears of it after its own call returns.
        QMetaObject::invokeMethod(
            this, [this, url, ok] { loadEnded(url, ok); }, Qt::QueuedConnection);
        return;
    }
    itemLoading_ = false;
    navigationExpected_ = false;
    if (!handedOver_) {
        // A newer page was asked for meanwhile: the one that ended is out of date, the newer one goes now.
        handOver();
        return;
    }
    loading_ = false;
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
