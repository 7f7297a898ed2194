// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppConfig.h"

#include "utils/DPIUtil.h"

#include <QDir>
#include <QUrl>

namespace bl {

AppConfig::AppConfig(const DPIUtil& dpi, ReachabilityMonitorFactory* monitors, QString serverRoot,
                     QString appId, QString installDir)
    : SERVER_ROOT(std::move(serverRoot)), appID(std::move(appId)), dpi_(dpi), monitors_(monitors),
      installDir_(std::move(installDir)) {}

AppConfig::~AppConfig() {
    if (monitor_)
        monitor_->setListener({});
}

void AppConfig::setOnline(bool online) {
    if (online_ == online)
        return;
    online_ = online;
    emit isOnlineChanged(online_);
}

void AppConfig::startUrlMonitor() {
    if (!monitors_)
        return;
    if (!monitor_) {
        monitor_ = monitors_->create(monitorUrl());
        ReachabilityMonitor* self = monitor_.get();
        monitor_->setListener([this, self](bool available) {
            // A report from a monitor that was stopped (or replaced) meanwhile changes nothing.
            if (monitor_.get() == self)
                setOnline(available);
        });
    }
    monitor_->start();
}

void AppConfig::stopUrlMonitor() {
    if (!monitor_)
        return;
    monitor_->setListener({});
    monitor_.reset();
}

QString AppConfig::assetUrl(const QString& path) const {
    if (dpi_.os == DPIUtil::IOS)
        return assetFileUrl(path);
    return QDir::cleanPath(installDir_ + QStringLiteral("/assets/") + path);
}

QString AppConfig::assetFileUrl(const QString& path) const {
    return QStringLiteral("file://") + installDir_ + QStringLiteral("/assets/") + path;
}

} // namespace bl
