// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SocialClient.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace bl {

class SecretStore;
struct DeploymentSettings;

// The social network's login and Graph API over HTTP.
//
// The login is the service's web dialog for client-side apps: the view loads <dialog>/dialog/oauth, the user
// answers there, and the service sends the view to the redirect address with the token in the fragment. The
// view is never let through to that address, or to any host but the dialog's: its navigation listener takes
// the answer from the address itself. A login is kept in the secret store (keyed by application and Graph
// host, so a token is only ever shown to the host that gave it out) and checked with the service at init.
//
// The token is the one secret here: it goes to the Graph host and the secret store, and nowhere else. No
// failure text, log line or error carries it, or any address that holds it.
class NetworkSocialClient : public QObject, public SocialClient {
    Q_OBJECT
public:
    static constexpr int DEFAULT_TIMEOUT_MS = 15000;

    struct Options {
        QString dialogUrl;   // scheme, host and port of the login dialog
        QString graphUrl;    // base of the Graph requests
        QString redirectUri; // where the dialog answers
        int timeoutMs = DEFAULT_TIMEOUT_MS;
        std::function<qint64()> nowMs; // the clock that decides expiry; the system's when empty
    };
    static Options optionsFrom(const DeploymentSettings& settings);
    // Whether the program may talk to this address: https, or http to this machine only.
    static bool isAllowedAddress(const QUrl& url);

    NetworkSocialClient(QNetworkAccessManager* network, SecretStore& store, Options options,
                        QObject* parent = nullptr);
    ~NetworkSocialClient() override;

    void init(const QString& appId, LoginCallback callback) override;
    void login(LoginCallback callback, const QStringList& permissions, WebView& view) override;
    QString accessToken() const override;
    void api(const QString& path, GraphCallback callback, const QVariantMap& parameters,
             const QString& method = QStringLiteral("GET")) override;

    // The dialog address a login starts from, for these permissions and this state.
    QUrl dialogAddress(const QStringList& permissions, const QString& state) const;

private:
    struct PendingLogin;
    // An answer the service gave (an HTTP status) or the lack of one (no connection, a timeout).
    struct Answer {
        std::optional<QJsonValue> json;
        QString failure;
        bool answered = false; // the service itself answered, even if not with what was asked for
    };
    using AnswerDone = std::function<void(const Answer& answer)>;

    void request(const QString& path, const QVariantMap& parameters, const QString& method, AnswerDone done);
    // Reads the view's arrival at the redirect address; ends the pending login either way.
    void finishLogin(const std::shared_ptr<PendingLogin>& pending, const QUrl& redirect);
    void checkStored(const std::optional<SocialLogin>& stored, quint64 generation, LoginCallback callback);
    void forget(quint64 generation);
    QString storeKey() const;
    qint64 now() const;
    void later(std::function<void()> call);

    QNetworkAccessManager* network_;
    SecretStore& store_;
    Options options_;
    QUrl dialog_;
    QUrl graph_;
    QUrl redirect_;
    QString appId_;
    std::optional<SocialLogin> current_;
    quint64 generation_ = 0; // counts logins made here, so a late check never forgets a newer one
    std::shared_ptr<PendingLogin> pending_;
};

} // namespace bl
