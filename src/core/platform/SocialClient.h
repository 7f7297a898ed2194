// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace bl {

class WebView;

// What a successful login leaves: the token the Graph requests carry, and until when it holds.
struct SocialLogin {
    QString accessToken;
    qint64 expiresAtMs = 0; // since the epoch; 0 when the service gave no end
};

// The social network's login and Graph API as the check-in needs them. Every callback comes later, on this
// thread, never inside the call that asked. A null result is a failure (refused, cancelled, an error, an
// answer that is not what was asked for); failure says which in words for a developer, never with a token.
class SocialClient {
public:
    using LoginCallback =
        std::function<void(const std::optional<SocialLogin>& result, const QString& failure)>;
    using GraphCallback =
        std::function<void(const std::optional<QJsonValue>& result, const QString& failure)>;

    virtual ~SocialClient() = default;

    // Learns whether a stored login is still valid; the callback gets it, or a null result.
    virtual void init(const QString& appId, LoginCallback callback) = 0;
    // Shows the service's login page in view and asks for the permissions. The view stays the caller's.
    virtual void login(LoginCallback callback, const QStringList& permissions, WebView& view) = 0;
    // The current login's token; empty when there is none.
    virtual QString accessToken() const = 0;
    // A Graph request: GET parameters go in the query, POST parameters form-encoded.
    virtual void api(const QString& path, GraphCallback callback, const QVariantMap& parameters,
                     const QString& method = QStringLiteral("GET")) = 0;
};

} // namespace bl
