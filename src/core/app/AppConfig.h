// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ReachabilityMonitor.h"

#include <QObject>
#include <QString>
#include <memory>

namespace bl {

class DPIUtil;

// Where content lives and whether the content server can be reached.
class AppConfig : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
public:
    // serverRoot: base URL ending in "/"; installDir: native path of the folder holding assets/.
    AppConfig(const DPIUtil& dpi, ReachabilityMonitorFactory* monitors, QString serverRoot, QString appID,
              QString installDir);
    ~AppConfig() override;

    const QString SERVER_ROOT;
    const QString appID;

    bool isOnline() const { return online_; }
    void setOnline(bool online);

    void startUrlMonitor();
    void stopUrlMonitor();

    QString installDirectory() const { return installDir_; }
    // The address by which loaders read assets/<path>: a native path on Android, a file:// URL on iOS.
    QString assetUrl(const QString& path) const;
    // The file:// form, whatever the system (the web-view ad area always uses it).
    QString assetFileUrl(const QString& path) const;

signals:
    void isOnlineChanged(bool online);

private:
    QString monitorUrl() const { return SERVER_ROOT + QStringLiteral("catalogs/online.txt"); }

    const DPIUtil& dpi_;
    ReachabilityMonitorFactory* monitors_;
    QString installDir_;
    std::unique_ptr<ReachabilityMonitor> monitor_;
    bool online_ = true;
};

} // namespace bl
