// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocationSource.h"

#include <QObject>
#include <QString>
#include <memory>

class QFile;
class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace bl {

// The location service on Qt Positioning. Without a source (no positioning plugin, no NMEA log) it reports
// itself unsupported and never sends an update.
class QtLocationSource : public QObject, public LocationSource {
    Q_OBJECT
public:
    // Takes ownership of source; nullptr means the device has no location service.
    explicit QtLocationSource(QGeoPositionInfoSource* source, QObject* parent = nullptr);
    ~QtLocationSource() override;

    // Replays an NMEA log at the pace of its time stamps. Unsupported when the file cannot be opened.
    static std::unique_ptr<QtLocationSource> fromNmeaFile(const QString& path);
    // The system's default source, if it has one.
    static std::unique_ptr<QtLocationSource> systemDefault();

    bool isSupported() const override { return source_ != nullptr; }
    void setPositionListener(PositionListener listener) override;
    void setStatusListener(StatusListener listener) override;
    void setRequestedUpdateInterval(int ms) override;

    QGeoPositionInfoSource* source() const { return source_; }

private:
    void onPosition(const QGeoPositionInfo& info);

    QGeoPositionInfoSource* source_;
    std::unique_ptr<QFile> log_; // the replayed NMEA file, kept open as long as its source
    PositionListener positionListener_;
    StatusListener statusListener_;
    bool started_ = false;
};

} // namespace bl
