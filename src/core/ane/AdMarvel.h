// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ane/AdMarvelEvent.h"
#include "utils/LifeToken.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace bl {

class AdExtension;
class Services;

// The program's side of the banner. Passes each operation to the native extension and keeps enough
// bookkeeping that showing, hiding, pausing and resuming can be asked for freely, and that a banner hidden by
// a trip to the background comes back. One per run, made by the shell 500 ms after start-up; until then
// services.existing<AdMarvel>() is empty and callers must test for it.
class AdMarvel {
public:
    static constexpr int PUB_ID_GREYSTRIPE = 1;
    static constexpr int PUB_ID_ADMARVEL = 2;
    static constexpr int PUB_ID_ADMOB = 3;
    static constexpr int PUB_ID_MEDIALETS = 4;
    static constexpr int PUB_ID_MILLENNIAL = 5;
    static constexpr int PUB_ID_RHYTHM = 6;

    static inline const QString EXTENSION_ID = QStringLiteral("com.orb.ane.AdMarvel");

    using Handler = std::function<void(const AdMarvelEvent&)>;

    explicit AdMarvel(Services& services);
    explicit AdMarvel(AdExtension* extension);
    AdMarvel(const AdMarvel&) = delete;
    AdMarvel& operator=(const AdMarvel&) = delete;
    ~AdMarvel();

    bool isSupported() const;

    void addPublisher(int publisherId, const QString& value);
    void initializeAd();
    void createAdView();
    void showAdView(int x, int y, int width, int height);
    void hideAdView();
    void deactivateAdView();
    void restoreAdView();
    void pauseAd();
    void resumeAd();
    void requestAd();
    void setPartnerId(const QString& partnerId) { _partnerId = partnerId; }
    void setSiteId(const QString& siteId) { _siteId = siteId; }
    void setGeolocation(const QString& latitudeCommaLongitude);

    // A subscriber is known by its owner: subscribing the same owner to the same type twice has no effect.
    void addEventListener(const QString& type, const void* owner, Handler handler);
    void removeEventListener(const QString& type, const void* owner);
    bool hasEventListener(const QString& type, const void* owner) const;

    bool adVisible() const { return _adVisible; }
    bool wasVisible() const { return _wasVisible; }
    bool isRunning() const { return _isRunning; }
    int x() const { return _x; }
    int y() const { return _y; }
    int width() const { return _w; }
    int height() const { return _h; }

private:
    void native(const QString& name, const QVariantList& args = {});
    void onStatus(const QString& code);

    struct Listener {
        QString type;
        const void* owner;
        Handler handler;
    };

    AdExtension* extension_;
    bool _adVisible = false;
    bool _wasVisible = false;
    bool _isRunning = false;
    int _x = 0;
    int _y = 0;
    int _w = 0;
    int _h = 0;
    QString _partnerId;
    QString _siteId;
    std::vector<Listener> listeners_;
    LifeToken life_;
};

} // namespace bl
