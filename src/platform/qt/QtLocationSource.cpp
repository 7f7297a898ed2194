// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtLocationSource.h"

#include <QFile>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

namespace bl {

namespace {
// A usual figure for a consumer GPS receiver: Qt turns it and each sentence's dilution of precision into the
// accuracies in metres. Without it a replayed log would report no accuracy at all.
constexpr double RECEIVER_RANGE_ERROR_M = 5.1;
} // namespace

QtLocationSource::QtLocationSource(QGeoPositionInfoSource* source, QObject* parent)
    : QObject(parent), source_(source) {
    if (!source_)
        return;
    source_->setParent(this);
    // Queued: a replayed log can emit its first fix inside startUpdates(), and the program expects every
    // update to come after the call that asked for it has returned.
    connect(source_, &QGeoPositionInfoSource::positionUpdated, this, &QtLocationSource::onPosition,
            Qt::QueuedConnection);
    connect(source_, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error e) {
        if (statusListener_)
            statusListener_(static_cast<int>(e));
    });
}

QtLocationSource::~QtLocationSource() {
    if (source_) {
        source_->disconnect(this);
        source_->stopUpdates();
        delete source_; // before the log it reads from
        source_ = nullptr;
    }
}

std::unique_ptr<QtLocationSource> QtLocationSource::fromNmeaFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return std::make_unique<QtLocationSource>(nullptr);
    auto* nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    nmea->setUserEquivalentRangeError(RECEIVER_RANGE_ERROR_M);
    nmea->setDevice(file.get());
    auto made = std::make_unique<QtLocationSource>(nmea);
    made->log_ = std::move(file);
    return made;
}

std::unique_ptr<QtLocationSource> QtLocationSource::systemDefault() {
    return std::make_unique<QtLocationSource>(QGeoPositionInfoSource::createDefaultSource(nullptr));
}

void QtLocationSource::setPositionListener(PositionListener listener) {
    positionListener_ = std::move(listener);
    // Started once, at the first subscriber. Resting is asked for with a long interval rather than by
    // stopping, as the program's location service expects.
    if (positionListener_ && source_ && !started_) {
        started_ = true;
        source_->startUpdates();
    }
}

void QtLocationSource::setStatusListener(StatusListener listener) {
    statusListener_ = std::move(listener);
}

void QtLocationSource::setRequestedUpdateInterval(int ms) {
    if (source_)
        source_->setUpdateInterval(ms);
}

void QtLocationSource::onPosition(const QGeoPositionInfo& info) {
    if (!positionListener_ || !info.isValid())
        return;
    // An attribute the source does not report reads as not-a-number, which is what the program keeps.
    Position p;
    p.latitude = info.coordinate().latitude();
    p.longitude = info.coordinate().longitude();
    p.horizontalAccuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
    p.verticalAccuracy = info.attribute(QGeoPositionInfo::VerticalAccuracy);
    const PositionListener listener = positionListener_; // the listener may unsubscribe itself
    listener(p);
}

} // namespace bl
