// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/NetworkSocialClient.h"

#include "app/DeploymentSettings.h"
#include "platform/WebView.h"
#include "qt/SecretStore.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <array>

namespace bl {

namespace {

const QString GET = QStringLiteral("GET");
const QString POST = QStringLiteral("POST");
const QString SEARCH = QStringLiteral("search");

int defaultPort(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.isValid() && b.isValid() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

QString trimmedPath(const QUrl& url) {
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// application/x-www-form-urlencoded, with every byte but the unreserved ones escaped: a "+" or "&" in a value
// stays itself, and the query of a GET reads the same.
QByteArray encodeForm(const QVariantMap& parameters) {
    QByteArray out;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(it.key());
        out += '=';
        out += QUrl::toPercentEncoding(it.value().toString());
    }
    return out;
}

QString randomState() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QString hex;
    for (quint32 w : words)
        hex += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return hex;
}

QString storedText(const SocialLogin& login) {
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("access_token"), login.accessToken},
                                  {QStringLiteral("expires_at_ms"), QString::number(login.expiresAtMs)}})
            .toJson(QJsonDocument::Compact));
}

std::optional<SocialLogin> parseStored(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(text->toUtf8()).object();
    SocialLogin login;
    login.accessToken = o.value(QLatin1String("access_token")).toString();
    bool ok = false;
    login.expiresAtMs = o.value(QLatin1String("expires_at_ms")).toString().toLongLong(&ok);
    if (login.accessToken.isEmpty() || !ok)
        return std::nullopt;
    return login;
}

// Why no answer came, in words that hold no address (the address of a Graph GET carries the token).
QString noAnswer(QNetworkReply::NetworkError error) {
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
        return QStringLiteral("no answer in time");
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QStringLiteral("no answer (%1)").arg(name ? QLatin1String(name) : QLatin1String("network error"));
}

} // namespace

struct NetworkSocialClient::PendingLogin {
    QString state;
    LoginCallback callback;
    bool done = false;
};

NetworkSocialClient::Options NetworkSocialClient::optionsFrom(const DeploymentSettings& settings) {
    Options o;
    o.dialogUrl = settings.socialDialogUrl;
    o.graphUrl = settings.socialGraphUrl;
    o.redirectUri = settings.socialRedirectUri;
    return o;
}

bool NetworkSocialClient::isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

NetworkSocialClient::NetworkSocialClient(QNetworkAccessManager* network, SecretStore& store, Options options,
                                         QObject* parent)
    : QObject(parent), network_(network), store_(store), options_(std::move(options)),
      dialog_(options_.dialogUrl), graph_(options_.graphUrl), redirect_(options_.redirectUri) {}

NetworkSocialClient::~NetworkSocialClient() {
    // A login still waiting hears nothing more: its view may outlive the client, and its listener then
    // refuses everything.
    if (pending_)
        pending_->done = true;
}

qint64 NetworkSocialClient::now() const {
    return options_.nowMs ? options_.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

void NetworkSocialClient::later(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

QString NetworkSocialClient::storeKey() const {
    // One login per application and Graph host: a token kept for one service is never sent to another.
    return QStringLiteral("login %1 %2")
        .arg(appId_,
             graph_
                 .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                 .toString());
}

QUrl NetworkSocialClient::dialogAddress(const QStringList& permissions, const QString& state) const {
    QUrl url = dialog_.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    url.setPath(trimmedPath(dialog_) + QStringLiteral("/dialog/oauth"));
    QVariantMap query;
    query.insert(QStringLiteral("client_id"), appId_);
    query.insert(QStringLiteral("redirect_uri"), options_.redirectUri);
    query.insert(QStringLiteral("response_type"), QStringLiteral("token"));
    query.insert(QStringLiteral("scope"), permissions.join(QLatin1Char(',')));
    query.insert(QStringLiteral("state"), state);
    url.setQuery(QString::fromLatin1(encodeForm(query)), QUrl::StrictMode);
    return url;
}

void NetworkSocialClient::init(const QString& appId, LoginCallback callback) {
    appId_ = appId;
    const quint64 generation = generation_;
    // A login made in this run is checked again like a stored one: it may have been withdrawn meanwhile, and
    // where no keychain runs it is the only copy there is.
    if (current_) {
        checkStored(current_, generation, std::move(callback));
        return;
    }
    QPointer<NetworkSocialClient> self(this);
    store_.read(storeKey(),
                [self, generation, callback = std::move(callback)](const std::optional<QString>& text) {
                    if (self)
                        self->checkStored(parseStored(text), generation, callback);
                });
}

void NetworkSocialClient::checkStored(const std::optional<SocialLogin>& stored, quint64 generation,
                                      LoginCallback callback) {
    if (!stored) {
        later(
            [callback = std::move(callback)] { callback(std::nullopt, QStringLiteral("no stored login")); });
        return;
    }
    if (stored->expiresAtMs != 0 && stored->expiresAtMs <= now()) {
        forget(generation);
        later([callback = std::move(callback)] {
            callback(std::nullopt, QStringLiteral("the stored login has expired"));
        });
        return;
    }
    const SocialLogin login = *stored;
    request(QStringLiteral("me"), {{QStringLiteral("access_token"), login.accessToken}}, GET,
            [this, login, generation, callback = std::move(callback)](const Answer& answer) {
                if (answer.json && answer.json->isObject() &&
                    !answer.json->toObject().value(QLatin1String("id")).toVariant().toString().isEmpty()) {
                    if (generation == generation_)
                        current_ = login;
                    callback(login, {});
                    return;
                }
                // A login the service refused is gone for good; one it could not be asked about (no network,
                // no answer in time) is kept for the next try.
                if (answer.answered)
                    forget(generation);
                callback(std::nullopt,
                         QStringLiteral("the stored login was not confirmed: ") + answer.failure);
            });
}

void NetworkSocialClient::forget(quint64 generation) {
    if (generation != generation_)
        return; // a newer login was made meanwhile; it is not the one that failed
    current_.reset();
    store_.remove(storeKey());
}

void NetworkSocialClient::login(LoginCallback callback, const QStringList& permissions, WebView& view) {
    if (pending_) {
        // A new login replaces one still on screen: the old one ends, and its answer, should it come, is
        // no longer taken.
        auto old = std::exchange(pending_, nullptr);
        old->done = true;
        later([old] { old->callback(std::nullopt, QStringLiteral("replaced by a newer login")); });
    }
    if (!isAllowedAddress(dialog_) || !isAllowedAddress(redirect_)) {
        later([callback = std::move(callback)] {
            callback(std::nullopt,
                     QStringLiteral("the login addresses must be https (or http to this machine)"));
        });
        return;
    }
    auto pending = std::make_shared<PendingLogin>();
    pending->state = randomState();
    pending->callback = std::move(callback);
    pending_ = pending;

    QPointer<NetworkSocialClient> self(this);
    WebView* shown = &view; // the listener lives in the view, so whenever it runs the view is there
    view.setNavigationListener([self, pending, shown](const QString& address) {
        if (!self || pending->done)
            return false;
        const QUrl url(address);
        if (sameOrigin(url, self->redirect_) && trimmedPath(url) == trimmedPath(self->redirect_)) {
            // The answer is in the address; the page it names is never loaded.
            self->finishLogin(pending, url);
            shown->detach();
            return false;
        }
        return sameOrigin(url, self->dialog_);
    });
    view.attach();
    view.loadUrl(dialogAddress(permissions, pending->state).toString(QUrl::FullyEncoded));
}

void NetworkSocialClient::finishLogin(const std::shared_ptr<PendingLogin>& pending, const QUrl& redirect) {
    pending->done = true;
    if (pending_ == pending)
        pending_.reset();
    const QUrlQuery fragment(redirect.fragment(QUrl::FullyEncoded));
    const QUrlQuery query(redirect.query(QUrl::FullyEncoded));
    auto value = [&](const char* key) {
        const QString k = QLatin1String(key);
        return fragment.hasQueryItem(k) ? fragment.queryItemValue(k, QUrl::FullyDecoded)
                                        : query.queryItemValue(k, QUrl::FullyDecoded);
    };
    auto fail = [&](const QString& why) {
        later([callback = pending->callback, why] { callback(std::nullopt, why); });
    };

    const QString error = value("error");
    if (!error.isEmpty() || query.hasQueryItem(QStringLiteral("error"))) {
        static const QRegularExpression code(QStringLiteral("^[a-z_]{1,40}$"));
        return fail(QStringLiteral("the login was refused (%1)")
                        .arg(code.match(error).hasMatch() ? error : QStringLiteral("an error")));
    }
    if (value("state") != pending->state)
        return fail(QStringLiteral("the login's answer does not belong to this login"));
    SocialLogin login;
    login.accessToken = value("access_token");
    if (login.accessToken.isEmpty())
        return fail(QStringLiteral("the login's answer holds no token"));
    bool ok = false;
    const qint64 seconds = value("expires_in").toLongLong(&ok);
    login.expiresAtMs = ok && seconds > 0 ? now() + seconds * 1000 : 0;

    current_ = login;
    ++generation_;
    store_.write(storeKey(), storedText(login));
    later([callback = pending->callback, login] { callback(login, {}); });
}

QString NetworkSocialClient::accessToken() const {
    return current_ ? current_->accessToken : QString();
}

void NetworkSocialClient::api(const QString& path, GraphCallback callback, const QVariantMap& parameters,
                              const QString& method) {
    QString name = path;
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    request(name, parameters, method, [name, callback = std::move(callback)](const Answer& answer) {
        if (!answer.json)
            return callback(std::nullopt, answer.failure);
        if (!answer.json->isObject())
            return callback(std::nullopt, QStringLiteral("Graph %1: the answer is not an object").arg(name));
        const QJsonObject object = answer.json->toObject();
        if (name == SEARCH) {
            // What the search is for is its list; the rest (paging) the program has no use for.
            const QJsonValue data = object.value(QLatin1String("data"));
            if (!data.isArray())
                return callback(std::nullopt, QStringLiteral("Graph %1: the answer holds no list").arg(name));
            return callback(data, {});
        }
        callback(QJsonValue(object), {});
    });
}

void NetworkSocialClient::request(const QString& path, const QVariantMap& parameters, const QString& method,
                                  AnswerDone done) {
    const QString verb = method.toUpper();
    auto fail = [this, &done](const QString& why) {
        later([done = std::move(done), why] { done({std::nullopt, why, false}); });
    };
    if (!isAllowedAddress(graph_))
        return fail(
            QStringLiteral("Graph %1: the Graph address must be https (or http to this machine)").arg(path));
    if (verb != GET && verb != POST)
        return fail(QStringLiteral("Graph %1: no method %2").arg(path, verb));

    QUrl url = graph_.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    url.setPath(trimmedPath(graph_) + QLatin1Char('/') + path);
    const QByteArray form = encodeForm(parameters);
    if (verb == GET && !form.isEmpty())
        url.setQuery(QString::fromLatin1(form), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setTransferTimeout(options_.timeoutMs);
    // Never followed: the address of a GET carries the token, and a redirect would hand it to another place.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = nullptr;
    if (verb == GET) {
        reply = network_->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = network_->post(request, form);
    }
    connect(reply, &QNetworkReply::finished, this, [reply, path, done = std::move(done)] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        Answer answer;
        answer.answered = status.isValid();
        if (!answer.answered) {
            answer.failure = QStringLiteral("Graph %1: %2").arg(path, noAnswer(reply->error()));
            return done(answer);
        }
        if (status.toInt() < 200 || status.toInt() >= 300) {
            answer.failure = QStringLiteral("Graph %1: HTTP status %2").arg(path).arg(status.toInt());
            return done(answer);
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
        if (error.error != QJsonParseError::NoError || document.isNull()) {
            answer.failure = QStringLiteral("Graph %1: the answer is not JSON").arg(path);
            return done(answer);
        }
        answer.json = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
        done(answer);
    });
}

} // namespace bl
