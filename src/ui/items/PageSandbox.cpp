#include "items/PageSandbox.h"

#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QDebug>

namespace bl {

void DataOnlyInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
    qWarning() << "INTERCEPT" << info.requestUrl().toString().left(50) << info.resourceType() << info.navigationType();
    if (info.requestUrl().scheme() == QLatin1String("data"))
        return;
    ++blocked_;
    info.block(true);
}

QObject* PageSandbox::newProfile(QObject* owner) {
    auto* profile = new QQuickWebEngineProfile(owner);
    profile->setOffTheRecord(true);
    profile->setHttpCacheType(QQuickWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new DataOnlyInterceptor(profile));
    return profile;
}

} // namespace bl
