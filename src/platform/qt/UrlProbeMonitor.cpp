#include "UrlProbeMonitor.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace bl {

UrlProbeMonitor::UrlProbeMonitor(QNetworkAccessManager* network, QUrl url, QObject* parent)
    : QObject(parent), network_(network), url_(std::move(url)) {
    timer_.setInterval(INTERVAL_MS);
    connect(&timer_, &QTimer::timeout, this, &UrlProbeMonitor::probe);
    if (QNetworkInformation::loadDefaultBackend()) {
        if (auto* info = QNetworkInformation::instance())
            connect(info, &QNetworkInformation::reachabilityChanged, this, &UrlProbeMonitor::probe);
    }
}

UrlProbeMonitor::~UrlProbeMonitor() {
    if (pending_)
        pending_->abort();
}

void UrlProbeMonitor::start() {
    timer_.start();
    probe();
}

void UrlProbeMonitor::report(bool available) {
    if (listener_)
        listener_(available);
}

void UrlProbeMonitor::probe() {
    if (url_.isLocalFile()) {
        const bool exists = QFileInfo::exists(url_.toLocalFile());
        QMetaObject::invokeMethod(
            this, [this, exists] { report(exists); }, Qt::QueuedConnection);
        return;
    }
    if (pending_)
        return; // one probe at a time; its answer covers this request too
    QNetworkRequest request(url_);
    request.setTransferTimeout(PROBE_TIMEOUT_MS);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = network_->head(request);
    pending_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        report(reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
    });
}

std::unique_ptr<ReachabilityMonitor> UrlProbeMonitorFactory::create(const QString& url) {
    return std::make_unique<UrlProbeMonitor>(network_, QUrl(url));
}

} // namespace bl
