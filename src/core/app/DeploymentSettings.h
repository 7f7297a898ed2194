// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// What a deployment chooses: where content comes from, the product's web site, the ids of the social network,
// the ad network and the analytics service. Read from assets/deployment.ini; the values shipped there and the
// fallbacks here are placeholders of the right shape, not real ids.
struct DeploymentSettings {
    QString serverRoot;        // http(s) URL ending in "/brightleaf/assets/xml/"; empty: the bundled content
    QString webSite;           // base of share links, without a trailing slash
    QString shareFacebook;     // host of the Facebook share page, e.g. "https://www.facebook.com"
    QString shareTwitter;      // host of the Twitter share page
    QString socialAppId;       // 15 digits
    QString socialDialogUrl;   // host of the social network's login dialog, e.g. "https://www.facebook.com"
    QString socialGraphUrl;    // base of its Graph API, e.g. "https://graph.facebook.com"
    QString socialRedirectUri; // where the login dialog sends its answer; never loaded, only read
    QString adPublisherId;     // 6 digits
    QString adPartnerId;       // 16 lower-case hex characters
    QString adSiteIdAndroid;   // 5 digits
    QString adSiteIdIos;       // 5 digits
    QString adImplementation;  // "banner", "log" or "none"
    QString analyticsKeyAndroid; // 20 capitals and digits
    QString analyticsKeyIos;     // 20 capitals and digits
    QString analyticsCollector;  // optional URL that receives batches of events
    QString version;             // "0.99"

    static DeploymentSettings placeholders();
    // Reads the file. On a missing or malformed file returns the placeholders and sets *problem.
    static DeploymentSettings load(const QString& path, QString* problem);
};

} // namespace bl
