// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Services.h"

#include <QDir>
#include <QUrl>

namespace bl {

QString serverRootFor(const Environment& env) {
    QString root = env.settings.serverRoot.trimmed();
    if (root.isEmpty())
        root = QUrl::fromLocalFile(
                   QDir(env.installDir).absoluteFilePath(QStringLiteral("content/brightleaf/assets/xml")))
                   .toString();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

Services::Services(Ports ports, Environment env) : ports_(ports), env_(std::move(env)) {
    config_ = std::make_unique<AppConfig>(dpi_, ports_.reachability, serverRootFor(env_),
                                          env_.settings.socialAppId, env_.installDir);
}

Services::~Services() {
    instances_.clear();
    while (!order_.empty())
        order_.pop_back();
}

} // namespace bl
