// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DeploymentSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace bl {

DeploymentSettings DeploymentSettings::placeholders() {
    DeploymentSettings s;
    s.webSite = QStringLiteral("https://www.example.org/brightleaf");
    s.shareFacebook = QStringLiteral("https://www.facebook.com");
    s.shareTwitter = QStringLiteral("https://twitter.com");
    s.socialAppId = QStringLiteral("000000000000000");
    s.socialDialogUrl = QStringLiteral("https://www.facebook.com");
    s.socialGraphUrl = QStringLiteral("https://graph.facebook.com");
    s.socialRedirectUri = QStringLiteral("https://www.facebook.com/connect/login_success.html");
    s.adPublisherId = QStringLiteral("000000");
    s.adPartnerId = QStringLiteral("0000000000000000");
    s.adSiteIdAndroid = QStringLiteral("00000");
    s.adSiteIdIos = QStringLiteral("00000");
    s.adImplementation = QStringLiteral("banner");
    s.analyticsKeyAndroid = QStringLiteral("00000000000000000000");
    s.analyticsKeyIos = QStringLiteral("00000000000000000000");
    s.version = QStringLiteral("0.99");
    return s;
}

DeploymentSettings DeploymentSettings::load(const QString& path, QString* problem) {
    DeploymentSettings s = placeholders();
    if (!QFileInfo::exists(path)) {
        if (problem)
            *problem = QStringLiteral("deployment settings %1 not found; using placeholders").arg(path);
        return s;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError || !ini.childGroups().contains(QStringLiteral("content"))) {
        if (problem)
            *problem = QStringLiteral("deployment settings %1 unreadable; using placeholders").arg(path);
        return s;
    }
    auto read = [&](const char* key, QString& field) {
        field = ini.value(QLatin1String(key), field).toString();
    };
    read("content/server_root", s.serverRoot);
    read("product/web_site", s.webSite);
    read("product/version", s.version);
    read("share/facebook", s.shareFacebook);
    read("share/twitter", s.shareTwitter);
    read("social/app_id", s.socialAppId);
    read("social/dialog_url", s.socialDialogUrl);
    read("social/graph_url", s.socialGraphUrl);
    read("social/redirect_uri", s.socialRedirectUri);
    read("ads/implementation", s.adImplementation);
    read("ads/publisher_id", s.adPublisherId);
    read("ads/partner_id", s.adPartnerId);
    read("ads/site_id_android", s.adSiteIdAndroid);
    read("ads/site_id_ios", s.adSiteIdIos);
    read("analytics/key_android", s.analyticsKeyAndroid);
    read("analytics/key_ios", s.analyticsKeyIos);
    read("analytics/collector", s.analyticsCollector);
    return s;
}

} // namespace bl
