// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkTextLoader.h"

#include <QFile>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace bl {

namespace {

TextResult readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}, QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, {}, QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    return {true, bytes, {}};
}

} // namespace

NetworkTextLoader::NetworkTextLoader(QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), network_(network) {}

void NetworkTextLoader::load(const QString& address, Done done) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        loadNetwork(address, std::move(done));
    else if (scheme == QLatin1String("file"))
        loadFile(url.toLocalFile(), std::move(done));
    else
        loadFile(address, std::move(done));
}

void NetworkTextLoader::loadFile(const QString& path, Done done) {
    auto* watcher = new QFutureWatcher<TextResult>(this);
    connect(watcher, &QFutureWatcher<TextResult>::finished, this, [watcher, done = std::move(done)] {
        const TextResult result = watcher->result();
        watcher->deleteLater();
        done(result);
    });
    watcher->setFuture(QtConcurrent::run(readFile, path));
}

void NetworkTextLoader::loadNetwork(const QString& address, Done done) {
    QNetworkRequest request{QUrl(address)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    request.setTransferTimeout(timeoutMs_);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError)
            return done({false, {}, reply->errorString()});
        if (status != 0 && (status < 200 || status >= 300))
            return done({false, {}, QStringLiteral("HTTP status %1").arg(status)});
        done({true, reply->readAll(), {}});
    });
}

} // namespace bl
