// SPDX-License-Identifier: GPL-3.0-or-later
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
    // Aborting finishes the reply at once; cut it off first, so that a monitor going away does not report the
    // server as unreachable to a listener that may be going away with it.
    if (pending_) {
        QNetworkReply* reply = pending_;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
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
        // This probe is over: a start() from inside the report must send a new one.
        pending_ = nullptr;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        report(reply->error() == QNetworkReply::NoError && status >= 200 && status < 300);
    });
}

std::unique_ptr<ReachabilityMonitor> UrlProbeMonitorFactory::create(const QString& url) {
    return std::make_unique<UrlProbeMonitor>(network_, QUrl(url));
}

} // namespace bl
