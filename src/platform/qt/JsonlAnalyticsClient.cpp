// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/JsonlAnalyticsClient.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace bl {

namespace {

QJsonObject paramsObject(const AnalyticsParams& params) {
    QJsonObject o;
    for (const auto& [name, value] : params)
        o.insert(name, value);
    return o;
}

QUrl collectorUrl(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

} // namespace

JsonlAnalyticsClient::JsonlAnalyticsClient(const QString& dataDir, QNetworkAccessManager* network,
                                           const QString& collector, QObject* parent)
    : QObject(parent), file_(QDir(dataDir).filePath(QStringLiteral("analytics.jsonl"))), network_(network),
      collector_(network ? collectorUrl(collector) : QUrl()) {
    QDir().mkpath(dataDir);
    // A file that cannot be opened leaves the client recording nothing; the program does not notice.
    file_.open(QIODevice::WriteOnly | QIODevice::Append);
    batchTimer_.setSingleShot(true);
    batchTimer_.setInterval(DEFAULT_BATCH_DELAY_MS);
    connect(&batchTimer_, &QTimer::timeout, this, &JsonlAnalyticsClient::flush);
}

JsonlAnalyticsClient::~JsonlAnalyticsClient() {
    if (inFlight_) {
        inFlight_->disconnect(this);
        inFlight_->abort();
    }
}

void JsonlAnalyticsClient::record(const QString& op, QJsonObject fields) {
    fields.insert(QStringLiteral("op"), op);
    fields.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    if (file_.isOpen()) {
        file_.write(QJsonDocument(fields).toJson(QJsonDocument::Compact));
        file_.write("\n");
        file_.flush();
    }
    if (!collector_.isValid())
        return;
    queue_.append(fields);
    while (queue_.size() > MAX_QUEUED)
        queue_.removeFirst();
    if (!batchTimer_.isActive() && !inFlight_)
        batchTimer_.start();
}

void JsonlAnalyticsClient::flush() {
    batchTimer_.stop();
    if (!collector_.isValid() || inFlight_ || queue_.isEmpty())
        return;
    const QJsonArray batch = queue_;
    queue_ = QJsonArray();
    QNetworkRequest request(collector_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(REQUEST_TIMEOUT_MS);
    // The key goes to the collector and nowhere else: Qt carries every header along a redirect, so one to
    // another origin is refused (the batch counts as failed and is kept) rather than followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (!appKey_.isEmpty())
        request.setRawHeader("X-Analytics-Key", appKey_.toUtf8());
    QJsonObject body;
    body.insert(QStringLiteral("events"), batch);
    QNetworkReply* reply = network_->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    inFlight_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, batch] { onReply(reply, batch); });
}

void JsonlAnalyticsClient::onReply(QNetworkReply* reply, const QJsonArray& sent) {
    reply->deleteLater();
    inFlight_ = nullptr;
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (!ok) {
        // Put the batch back ahead of what came since, and try again after the next delay.
        QJsonArray again = sent;
        for (const QJsonValue& v : queue_)
            again.append(v);
        while (again.size() > MAX_QUEUED)
            again.removeFirst();
        queue_ = again;
    }
    if (!queue_.isEmpty())
        batchTimer_.start();
    emit batchFinished(ok);
}

void JsonlAnalyticsClient::setAppVersion(const QString& version) {
    record(QStringLiteral("setAppVersion"), {{QStringLiteral("version"), version}});
}

void JsonlAnalyticsClient::startSession(const QString& appKey) {
    appKey_ = appKey; // for the collector only; the record says a session started, not with what key
    record(QStringLiteral("startSession"), {});
}

void JsonlAnalyticsClient::endSession() {
    record(QStringLiteral("endSession"), {});
}

void JsonlAnalyticsClient::logEvent(const QString& name, const AnalyticsParams& params) {
    QJsonObject o{{QStringLiteral("event"), name}};
    if (!params.isEmpty())
        o.insert(QStringLiteral("params"), paramsObject(params));
    record(QStringLiteral("logEvent"), o);
}

void JsonlAnalyticsClient::logPageView() {
    record(QStringLiteral("logPageView"), {});
}

void JsonlAnalyticsClient::startTimedEvent(const QString& name, const AnalyticsParams& params) {
    record(QStringLiteral("startTimedEvent"),
           {{QStringLiteral("event"), name}, {QStringLiteral("params"), paramsObject(params)}});
}

void JsonlAnalyticsClient::endTimedEvent(const QString& name) {
    record(QStringLiteral("endTimedEvent"), {{QStringLiteral("event"), name}});
}

void JsonlAnalyticsClient::setLocation(double latitude, double longitude, double horizontalAccuracy,
                                       double verticalAccuracy) {
    // Not-a-number has no JSON form; it is written as null.
    record(QStringLiteral("setLocation"), {{QStringLiteral("latitude"), latitude},
                                           {QStringLiteral("longitude"), longitude},
                                           {QStringLiteral("horizontalAccuracy"), horizontalAccuracy},
                                           {QStringLiteral("verticalAccuracy"), verticalAccuracy}});
}

} // namespace bl
