// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AnalyticsClient.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace bl {

// The desktop's analytics client. Every call becomes one JSON object on its own line of analytics.jsonl in
// the data folder. When a collector address is set, the same records are also posted to it in batches, in
// the background: a collector that fails or is slow only delays its own batches and never blocks a call.
//
// The application key is held in memory for the collector's request header only; it is never written to
// the file or to any log.
class JsonlAnalyticsClient : public QObject, public AnalyticsClient {
    Q_OBJECT
public:
    static constexpr int DEFAULT_BATCH_DELAY_MS = 5000;
    static constexpr int MAX_QUEUED =
        1000; // beyond this, while the collector is away, the oldest are dropped
    static constexpr int REQUEST_TIMEOUT_MS = 10000;

    JsonlAnalyticsClient(const QString& dataDir, QNetworkAccessManager* network, const QString& collector,
                         QObject* parent = nullptr);
    ~JsonlAnalyticsClient() override;

    void setAppVersion(const QString& version) override;
    void startSession(const QString& appKey) override;
    void endSession() override;
    void logEvent(const QString& name, const AnalyticsParams& params) override;
    void logPageView() override;
    void startTimedEvent(const QString& name, const AnalyticsParams& params) override;
    void endTimedEvent(const QString& name) override;
    void setLocation(double latitude, double longitude, double horizontalAccuracy,
                     double verticalAccuracy) override;

    QString filePath() const { return file_.fileName(); }
    bool postsToCollector() const { return collector_.isValid(); }
    void setBatchDelay(int ms) { batchTimer_.setInterval(ms); }
    // Sends what is queued now rather than at the end of the batch delay.
    void flush();
    int queuedCount() const { return static_cast<int>(queue_.size()); }

signals:
    // A batch has been answered (ok) or has failed and was put back.
    void batchFinished(bool ok);

private:
    void record(const QString& op, QJsonObject fields);
    void onReply(QNetworkReply* reply, const QJsonArray& sent);

    QFile file_;
    QNetworkAccessManager* network_;
    QUrl collector_;
    QString appKey_;
    QJsonArray queue_;
    QTimer batchTimer_;
    QPointer<QNetworkReply> inFlight_;
};

} // namespace bl
