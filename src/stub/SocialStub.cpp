// SPDX-License-Identifier: GPL-3.0-or-later
#include "SocialStub.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bl {

namespace {

using Status = QHttpServerResponder::StatusCode;

// The service's own shape of a refusal, so a client sees what it would see there.
QHttpServerResponse graphError(Status status, const QString& message, int code) {
    return QHttpServerResponse(
        QJsonObject{
            {QStringLiteral("error"), QJsonObject{{QStringLiteral("message"), message},
                                                  {QStringLiteral("type"), QStringLiteral("OAuthException")},
                                                  {QStringLiteral("code"), code}}}},
        status);
}

QHttpServerResponse invalidToken() {
    return graphError(Status::Unauthorized, QStringLiteral("Invalid OAuth access token."), 190);
}

QHttpServerResponse page(const QString& html, Status status = Status::Ok) {
    return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), html.toUtf8(), status);
}

QString randomHex(int words) {
    QString hex;
    for (int i = 0; i < words; ++i)
        hex += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return hex;
}

// A form body or a query: "+" is a blank there, then every %XX its byte.
QHash<QString, QString> decodeForm(const QByteArray& text) {
    QHash<QString, QString> fields;
    for (const QByteArray& pair : text.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        auto decode = [](QByteArray part) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(part.replace('+', ' ')));
        };
        fields.insert(decode(pair.left(eq < 0 ? pair.size() : eq)),
                      eq < 0 ? QString() : decode(pair.mid(eq + 1)));
    }
    return fields;
}

QHash<QString, QString> queryOf(const QHttpServerRequest& request) {
    return decodeForm(request.url().query(QUrl::FullyEncoded).toUtf8());
}

bool isLoopback(const QUrl& url) {
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Great-circle distance in metres.
double distance(double lat1, double lon1, double lat2, double lon2) {
    constexpr double R = 6371000.0;
    constexpr double rad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * rad;
    const double dLon = (lon2 - lon1) * rad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * R * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

} // namespace

SocialStub::SocialStub(Options options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    server_.route("/dialog/oauth", [this](const QHttpServerRequest& r) { return dialog(r); });
    server_.route("/dialog/oauth/allow", [this](const QHttpServerRequest& r) { return answer(r, true); });
    server_.route("/dialog/oauth/cancel", [this](const QHttpServerRequest& r) { return answer(r, false); });
    server_.route("/login_success", [] {
        return page(QStringLiteral("<!DOCTYPE html><title>Logged in</title><p>You may close this page.</p>"));
    });
    server_.route("/me", [this](const QHttpServerRequest& r) { return me(r); });
    server_.route("/search", [this](const QHttpServerRequest& r) { return search(r); });
    server_.route("/me/checkins", [this](const QHttpServerRequest& r) { return checkin(r); });
    server_.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        responder.write(QJsonDocument(QJsonObject{
                            {QStringLiteral("error"), QJsonObject{{QStringLiteral("message"),
                                                                   QStringLiteral("Unknown path components")},
                                                                  {QStringLiteral("code"), 2500}}}}),
                        Status::NotFound);
    });
}

bool SocialStub::loadPlaces(QString* problem) {
    QFile file(options_.placesFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(options_.placesFile, file.errorString());
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isArray()) {
        *problem = QStringLiteral("%1 is not a JSON array of places%2")
                       .arg(options_.placesFile, error.error == QJsonParseError::NoError
                                                     ? QString()
                                                     : QStringLiteral(": ") + error.errorString());
        return false;
    }
    for (const QJsonValue& place : document.array())
        if (!place.isObject() || place[QLatin1String("id")].toString().isEmpty()) {
            *problem = QStringLiteral("%1: every place needs an object with an id").arg(options_.placesFile);
            return false;
        }
    places_ = document.array();
    return true;
}

quint16 SocialStub::listen(quint16 port) {
    port_ = server_.listen(QHostAddress::LocalHost, port);
    return port_;
}

QString SocialStub::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

QString SocialStub::newToken() {
    const QString token = QStringLiteral("STUB") + randomHex(6);
    tokens_.insert(token);
    return token;
}

QHttpServerResponse SocialStub::dialog(const QHttpServerRequest& request) {
    const auto q = queryOf(request);
    const QUrl redirect(q.value(QStringLiteral("redirect_uri")));
    const QString state = q.value(QStringLiteral("state"));
    // The real service only sends its answer to an address registered for the app; here that is any address
    // on this machine, and nothing beyond it.
    if (!redirect.isValid() || !isLoopback(redirect) ||
        (redirect.scheme() != QLatin1String("http") && redirect.scheme() != QLatin1String("https")))
        return page(QStringLiteral("<!DOCTYPE html><title>Error</title><p>redirect_uri must be an address on "
                                   "this machine.</p>"),
                    Status::BadRequest);
    if (q.value(QStringLiteral("client_id")).isEmpty() ||
        q.value(QStringLiteral("response_type")) != QLatin1String("token"))
        return page(
            QStringLiteral("<!DOCTYPE html><title>Error</title><p>client_id and response_type=token are "
                           "needed.</p>"),
            Status::BadRequest);
    if (options_.autoApprove)
        return answer(request, true);

    const QString hidden = QStringLiteral("<input type=\"hidden\" name=\"redirect_uri\" value=\"%1\">"
                                          "<input type=\"hidden\" name=\"state\" value=\"%2\">")
                               .arg(escaped(redirect.toString()), escaped(state));
    return page(QStringLiteral(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Log in</title>
<style>
body { font-family: sans-serif; margin: 24px; color: #1f2622; }
.actions { display: flex; gap: 16px; margin-top: 24px; }
button { font-size: 16px; min-height: 48px; padding: 0 24px; border-radius: 6px; border: 1px solid #3b5998; }
#allow { background: #3b5998; color: white; }
#cancel { background: white; color: #3b5998; }
</style></head>
<body>
<h1>Social network stand-in</h1>
<p>Application %1 asks for: <strong>%2</strong></p>
<div class="actions">
<form method="get" action="/dialog/oauth/allow">%3<button id="allow" type="submit">Allow</button></form>
<form method="get" action="/dialog/oauth/cancel">%3<button id="cancel" type="submit">Cancel</button></form>
</div>
</body></html>
)")
                    .arg(escaped(q.value(QStringLiteral("client_id"))),
                         escaped(q.value(QStringLiteral("scope"))), hidden));
}

QHttpServerResponse SocialStub::answer(const QHttpServerRequest& request, bool allow) {
    const auto q = queryOf(request);
    const QUrl redirect(q.value(QStringLiteral("redirect_uri")));
    if (!redirect.isValid() || !isLoopback(redirect))
        return page(
            QStringLiteral("<!DOCTYPE html><title>Error</title><p>No redirect_uri on this machine.</p>"),
            Status::BadRequest);
    const QString state = QString::fromLatin1(QUrl::toPercentEncoding(q.value(QStringLiteral("state"))));
    if (!allow)
        return sendBack(redirect,
                        QStringLiteral("error=access_denied&error_reason=user_denied&state=") + state);
    return sendBack(redirect, QStringLiteral("access_token=%1&expires_in=%2&state=%3")
                                  .arg(newToken())
                                  .arg(options_.expiresInSeconds)
                                  .arg(state));
}

QHttpServerResponse SocialStub::sendBack(const QUrl& redirect, const QString& fragment) {
    QUrl to = redirect.adjusted(QUrl::RemoveFragment);
    QHttpServerResponse response(Status::Found);
    response.setHeader("Location", (to.toString(QUrl::FullyEncoded) + QLatin1Char('#') + fragment).toUtf8());
    response.setHeader("Cache-Control", "no-store");
    return response;
}

QHttpServerResponse SocialStub::me(const QHttpServerRequest& request) {
    ++graphRequests_;
    if (request.method() != QHttpServerRequest::Method::Get)
        return graphError(Status::BadRequest, QStringLiteral("Unsupported request"), 100);
    if (!authorised(queryOf(request).value(QStringLiteral("access_token"))))
        return invalidToken();
    return QHttpServerResponse(QJsonObject{{QStringLiteral("id"), QStringLiteral("100000000000001")},
                                           {QStringLiteral("name"), QStringLiteral("Brightleaf Reader")}});
}

QHttpServerResponse SocialStub::search(const QHttpServerRequest& request) {
    ++graphRequests_;
    if (request.method() != QHttpServerRequest::Method::Get)
        return graphError(Status::BadRequest, QStringLiteral("Unsupported request"), 100);
    const auto q = queryOf(request);
    if (!authorised(q.value(QStringLiteral("access_token"))))
        return invalidToken();
    if (q.value(QStringLiteral("type")) != QLatin1String("place"))
        return graphError(Status::BadRequest, QStringLiteral("(#100) Unsupported type"), 100);

    QList<QJsonValue> places(places_.begin(), places_.end());
    const QStringList center = q.value(QStringLiteral("center")).split(QLatin1Char(','));
    bool okLat = false;
    bool okLon = false;
    const double lat = center.size() == 2 ? center[0].trimmed().toDouble(&okLat) : 0;
    const double lon = center.size() == 2 ? center[1].trimmed().toDouble(&okLon) : 0;
    if (q.contains(QStringLiteral("center")) && !(okLat && okLon))
        return graphError(Status::BadRequest, QStringLiteral("(#100) center must be \"latitude, longitude\""),
                          100);
    // A position not known yet (NaN) gives the places in the file's order.
    if (std::isfinite(lat) && std::isfinite(lon) && q.contains(QStringLiteral("center"))) {
        auto away = [lat, lon](const QJsonValue& place) {
            const QJsonObject at = place[QLatin1String("location")].toObject();
            if (!at.value(QLatin1String("latitude")).isDouble() ||
                !at.value(QLatin1String("longitude")).isDouble())
                return std::numeric_limits<double>::infinity();
            return distance(lat, lon, at.value(QLatin1String("latitude")).toDouble(),
                            at.value(QLatin1String("longitude")).toDouble());
        };
        std::stable_sort(places.begin(), places.end(),
                         [&](const QJsonValue& a, const QJsonValue& b) { return away(a) < away(b); });
    }
    QJsonArray data;
    for (const QJsonValue& place : places)
        data.append(place);
    return QHttpServerResponse(QJsonObject{{QStringLiteral("data"), data}});
}

QHttpServerResponse SocialStub::checkin(const QHttpServerRequest& request) {
    ++graphRequests_;
    if (request.method() != QHttpServerRequest::Method::Post)
        return graphError(Status::BadRequest, QStringLiteral("Unsupported request"), 100);
    if (!request.value("Content-Type").startsWith("application/x-www-form-urlencoded"))
        return graphError(Status::BadRequest, QStringLiteral("(#100) the post must be form-encoded"), 100);
    const auto fields = decodeForm(request.body());
    if (!authorised(fields.value(QStringLiteral("access_token"))))
        return invalidToken();
    if (fields.value(QStringLiteral("place")).isEmpty())
        return graphError(Status::BadRequest, QStringLiteral("(#100) place is required"), 100);

    // Every field of the post is kept but the token: a file of posts is no place for a secret.
    QJsonObject post;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        if (it.key() != QLatin1String("access_token"))
            post.insert(it.key(), it.value());
    posts_.append(post);
    if (!options_.postsFile.isEmpty()) {
        QFile file(options_.postsFile);
        if (!file.open(QIODevice::Append) ||
            file.write(QJsonDocument(post).toJson(QJsonDocument::Compact) + '\n') < 0 || !file.flush())
            return graphError(Status::InternalServerError, QStringLiteral("cannot write the posts file"), 2);
    }
    return QHttpServerResponse(
        QJsonObject{{QStringLiteral("id"), QStringLiteral("100000000000001_%1").arg(++postCount_)}});
}

} // namespace bl
