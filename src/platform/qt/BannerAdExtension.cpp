// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/BannerAdExtension.h"

#include "platform/Scheduler.h"

namespace bl {

namespace {
const QString AD_RECEIVED = QStringLiteral("AD_RECEIVED");
const QString AD_CLICKED = QStringLiteral("AD_CLICKED");
} // namespace

BannerAdExtension::BannerAdExtension(Scheduler& scheduler, QObject* parent)
    : QObject(parent), scheduler_(scheduler) {}

void BannerAdExtension::call(const QString& name, const QVariantList& args) {
    if (name == QLatin1String("createAdView") || name == QLatin1String("hideAdView")) {
        shown_ = false;
    } else if (name == QLatin1String("showAdView") && args.size() == 4) {
        rect_ = QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
        shown_ = true;
        loaded_ = false; // a fresh banner appears when its ad has come
    } else if (name == QLatin1String("requestAd")) {
        scheduler_.startTimer(ANSWER_DELAY_MS, life_.guard([this] {
            ++adNumber_;
            loaded_ = true;
            emit changed();
            report(AD_RECEIVED);
        }));
        return;
    } else if (name == QLatin1String("pauseAd")) {
        running_ = false;
    } else if (name == QLatin1String("resumeAd")) {
        running_ = true;
    } else {
        return; // initializeAd, addPublisher, setGeolocation: nothing to draw
    }
    emit changed();
}

void BannerAdExtension::click() {
    if (!shown_ || !loaded_)
        return;
    // Reported after the tap's own handling, as a native report would be.
    scheduler_.post(life_.guard([this] { report(AD_CLICKED); }));
}

void BannerAdExtension::report(const QString& code) {
    if (listener_) {
        const StatusListener listener = listener_;
        listener(code);
    }
}

} // namespace bl
