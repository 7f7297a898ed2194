// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ReachabilityMonitor.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace bl {

// Asks for the address at start, then every interval and whenever the system reports a change of network;
// any 2xx answer counts as available. A file:// address is available when the file exists.
class UrlProbeMonitor : public QObject, public ReachabilityMonitor {
    Q_OBJECT
public:
    static constexpr int INTERVAL_MS = 30000;
    static constexpr int PROBE_TIMEOUT_MS = 8000;

    UrlProbeMonitor(QNetworkAccessManager* network, QUrl url, QObject* parent = nullptr);
    ~UrlProbeMonitor() override;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void start() override;

private:
    void probe();
    void report(bool available);

    QNetworkAccessManager* network_;
    QUrl url_;
    Listener listener_;
    QTimer timer_;
    QPointer<QNetworkReply> pending_;
};

class UrlProbeMonitorFactory : public ReachabilityMonitorFactory {
public:
    explicit UrlProbeMonitorFactory(QNetworkAccessManager* network) : network_(network) {}
    std::unique_ptr<ReachabilityMonitor> create(const QString& url) override;

private:
    QNetworkAccessManager* network_;
};

} // namespace bl
