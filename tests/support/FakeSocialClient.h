// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SocialClient.h"

#include <QString>
#include <deque>
#include <vector>

namespace bl::test {

// Records every call; the test answers the callbacks by hand, in any order, as the service would later.
class FakeSocialClient : public SocialClient {
public:
    struct Graph {
        QString path;
        QVariantMap parameters;
        QString method;
        GraphCallback callback;
    };

    void init(const QString& appId, LoginCallback callback) override {
        initIds.push_back(appId);
        inits.push_back(std::move(callback));
    }
    void login(LoginCallback callback, const QStringList& permissions, WebView& view) override {
        loginPermissions.push_back(permissions);
        loginViews.push_back(&view);
        logins.push_back(std::move(callback));
    }
    QString accessToken() const override { return token; }
    void api(const QString& path, GraphCallback callback, const QVariantMap& parameters,
             const QString& method) override {
        requests.push_back({path, parameters, method, std::move(callback)});
    }

    QString token;
    std::vector<QString> initIds;
    std::vector<LoginCallback> inits;
    std::vector<QStringList> loginPermissions;
    std::vector<WebView*> loginViews;
    std::vector<LoginCallback> logins;
    std::vector<Graph> requests;
};

} // namespace bl::test
