// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QQuickWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QtQml/qqmlregistration.h>

namespace bl {

// Lets a page load nothing but data: addresses (the page itself and the pictures embedded in it).
class DataOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
    int blocked() const { return blocked_; }

private:
    int blocked_ = 0;
};

// Guide pages come from a content server and run script, so each web view showing one gets a profile of
// its own that keeps nothing on disk and lets no request out.
class PageSandbox : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PageSandbox(QObject* parent = nullptr) : QObject(parent) {}

    // A new off-the-record profile with the interceptor, owned by owner (the view that uses it).
    Q_INVOKABLE QQuickWebEngineProfile* newProfile(QObject* owner);
};

} // namespace bl
