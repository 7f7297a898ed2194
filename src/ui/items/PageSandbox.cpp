// SPDX-License-Identifier: GPL-3.0-or-later
#include "items/PageSandbox.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

namespace bl {

void DataOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    if (info.requestUrl().scheme() == QLatin1String("data"))
        return;
    ++blocked_;
    info.block(true);
}

QQuickWebEngineProfile* PageSandbox::newProfile(QObject* owner) {
    auto* profile = new QQuickWebEngineProfile(owner);
    profile->setOffTheRecord(true);
    profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new DataOnlyInterceptor(profile));
    return profile;
}

} // namespace bl
