// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AdExtension.h"
#include "utils/LifeToken.h"

#include <QObject>
#include <QRect>

namespace bl {

class Scheduler;

// The desktop's banner: a house advertisement that the window draws over everything at the rectangle the
// bridge gives. It answers each request with "AD_RECEIVED" a moment later and a click with "AD_CLICKED", so
// the banner's life across screens and trips to the background can be watched without an ad network.
class BannerAdExtension : public QObject, public AdExtension {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QRect rect READ rect NOTIFY changed)
    Q_PROPERTY(int adNumber READ adNumber NOTIFY changed)
public:
    static constexpr int ANSWER_DELAY_MS = 400;

    explicit BannerAdExtension(Scheduler& scheduler, QObject* parent = nullptr);

    bool isAvailable() const override { return true; }
    void call(const QString& name, const QVariantList& args) override;
    void setStatusListener(StatusListener listener) override { listener_ = std::move(listener); }

    bool shown() const { return shown_; }
    // An ad has arrived since the banner was last put on screen.
    bool loaded() const { return loaded_; }
    bool running() const { return running_; }
    QRect rect() const { return rect_; }
    // Counts the ads received; the house banner picks its guide by it.
    int adNumber() const { return adNumber_; }

    Q_INVOKABLE void click();

signals:
    void changed();

private:
    void report(const QString& code);

    Scheduler& scheduler_;
    StatusListener listener_;
    bool shown_ = false;
    bool loaded_ = false;
    bool running_ = false;
    QRect rect_;
    int adNumber_ = 0;
    LifeToken life_;
};

} // namespace bl
