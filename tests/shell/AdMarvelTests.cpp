// SPDX-License-Identifier: GPL-3.0-or-later
#include "ane/AdMarvel.h"
#include "support/FakeAdExtension.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace bl;
using bl::test::FakeAdExtension;

namespace {

class AdMarvelTest : public ::testing::Test {
protected:
    FakeAdExtension ext;
    std::unique_ptr<AdMarvel> ads;
    void SetUp() override {
        ads = std::make_unique<AdMarvel>(&ext);
        ads->setPartnerId(QStringLiteral("0123456789abcdef"));
        ads->setSiteId(QStringLiteral("11111"));
        ads->initializeAd();
        ads->createAdView();
        ext.clear();
    }
    QStringList seen;
    void listen(const QString& type, const void* owner) {
        ads->addEventListener(type, owner, [this, owner](const AdMarvelEvent& e) {
            seen << e.type + QLatin1Char('@') + QString::number(reinterpret_cast<quintptr>(owner));
        });
    }
};

TEST_F(AdMarvelTest, ShowTwiceKeepsTheFirstRectangle) {
    ads->showAdView(0, 725, 480, 75);
    ads->showAdView(0, 383, 320, 50);
    ASSERT_EQ(ext.names(), (QStringList{"showAdView", "requestAd"}));
    EXPECT_EQ(ext.calls[0].args, (QVariantList{0, 725, 480, 75}));
    EXPECT_EQ(ext.calls[1].args, (QVariantList{QStringLiteral("0123456789abcdef"), QStringLiteral("11111")}));
    EXPECT_EQ(ads->y(), 725);
    EXPECT_TRUE(ads->adVisible());
}

TEST_F(AdMarvelTest, HideOnlyWhenShown) {
    ads->hideAdView();
    ads->deactivateAdView();
    EXPECT_TRUE(ext.calls.empty());
    EXPECT_FALSE(ads->wasVisible());

    ads->showAdView(1, 2, 3, 4);
    ads->hideAdView();
    ads->hideAdView();
    EXPECT_EQ(ext.count("hideAdView"), 1);
}

TEST_F(AdMarvelTest, DeactivateThenRestoreBringsTheBannerBackWithANewAd) {
    ads->showAdView(0, 387, 320, 50);
    ext.clear();
    ads->deactivateAdView();
    EXPECT_TRUE(ads->wasVisible());
    EXPECT_FALSE(ads->adVisible());
    ads->restoreAdView();
    ASSERT_EQ(ext.names(), (QStringList{"hideAdView", "showAdView", "requestAd"}));
    EXPECT_EQ(ext.calls[1].args, (QVariantList{0, 387, 320, 50}));
    EXPECT_FALSE(ads->wasVisible());
    EXPECT_TRUE(ads->adVisible());

    ext.clear();
    ads->restoreAdView(); // the mark is used up
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(AdMarvelTest, RestoreWithoutDeactivateDoesNothing) {
    ads->restoreAdView();
    EXPECT_TRUE(ext.calls.empty());
    ads->showAdView(0, 0, 10, 10);
    ads->hideAdView(); // a screen leaving is not a trip to the background
    ext.clear();
    ads->restoreAdView();
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(AdMarvelTest, PauseAndResumeAreIdempotent) {
    ads->pauseAd(); // right after initializeAd nothing is running
    EXPECT_TRUE(ext.calls.empty());
    ads->resumeAd();
    ads->resumeAd();
    EXPECT_EQ(ext.names(), QStringList{"resumeAd"});
    ads->pauseAd();
    ads->pauseAd();
    EXPECT_EQ(ext.names(), (QStringList{"resumeAd", "pauseAd"}));
    ads->initializeAd();
    ads->resumeAd();
    EXPECT_EQ(ext.count("resumeAd"), 2);
}

TEST_F(AdMarvelTest, CreateAdViewForgetsTheShownAndRestoreMarks) {
    ads->showAdView(0, 0, 10, 10);
    ads->deactivateAdView();
    ads->createAdView();
    ext.clear();
    ads->restoreAdView();
    EXPECT_TRUE(ext.calls.empty());
}

TEST_F(AdMarvelTest, OnlyTheThreeKnownCodesBecomeEvents) {
    int owner = 0;
    listen(AdMarvelEvent::AD_RECEIVED, &owner);
    listen(AdMarvelEvent::AD_ERROR, &owner);
    listen(AdMarvelEvent::AD_CLICKED, &owner);
    const QString tag = QLatin1Char('@') + QString::number(reinterpret_cast<quintptr>(&owner));
    ext.report(QStringLiteral("AD_FAILED_TO_LOAD"));
    ext.report(QStringLiteral("ad_received"));
    ext.report(QString());
    EXPECT_TRUE(seen.isEmpty());
    ext.report(QStringLiteral("AD_RECEIVED"));
    ext.report(QStringLiteral("AD_ERROR"));
    ext.report(QStringLiteral("AD_CLICKED"));
    EXPECT_EQ(seen, (QStringList{"AD_RECEIVED" + tag, "AD_ERROR" + tag, "AD_CLICKED" + tag}));
}

TEST_F(AdMarvelTest, SubscribingTwiceHearsOnceAndUnsubscribingStops) {
    int a = 0;
    int b = 0;
    listen(AdMarvelEvent::AD_RECEIVED, &a);
    listen(AdMarvelEvent::AD_RECEIVED, &a);
    listen(AdMarvelEvent::AD_RECEIVED, &b);
    ext.report(AdMarvelEvent::AD_RECEIVED);
    EXPECT_EQ(seen.size(), 2);
    ads->removeEventListener(AdMarvelEvent::AD_RECEIVED, &a);
    ads->removeEventListener(AdMarvelEvent::AD_CLICKED, &b); // another type: b keeps hearing AD_RECEIVED
    seen.clear();
    ext.report(AdMarvelEvent::AD_RECEIVED);
    EXPECT_EQ(seen.size(), 1);
}

TEST_F(AdMarvelTest, AHandlerMayUnsubscribeAnotherWhileAnEventIsDelivered) {
    int a = 0;
    int b = 0;
    int heardByB = 0;
    ads->addEventListener(AdMarvelEvent::AD_RECEIVED, &a, [&](const AdMarvelEvent&) {
        ads->removeEventListener(AdMarvelEvent::AD_RECEIVED, &b);
    });
    ads->addEventListener(AdMarvelEvent::AD_RECEIVED, &b, [&](const AdMarvelEvent&) { ++heardByB; });
    ext.report(AdMarvelEvent::AD_RECEIVED);
    EXPECT_EQ(heardByB, 0);
}

TEST_F(AdMarvelTest, GeolocationGoesAsOneText) {
    ads->setGeolocation(QStringLiteral("48.85,-2.5"));
    ASSERT_EQ(ext.names(), QStringList{"setGeolocation"});
    EXPECT_EQ(ext.calls[0].args, QVariantList{QStringLiteral("48.85,-2.5")});
}

TEST_F(AdMarvelTest, PublishersGoWithTheirConstant) {
    ads->addPublisher(AdMarvel::PUB_ID_ADMOB, QStringLiteral("123456"));
    EXPECT_EQ(ext.calls.at(0).args, (QVariantList{3, QStringLiteral("123456")}));
}

TEST(AdMarvelWithoutExtension, KeepsItsBookkeepingAndCallsNothing) {
    FakeAdExtension ext;
    ext.available = false;
    AdMarvel ads(&ext);
    EXPECT_FALSE(ads.isSupported());
    ads.initializeAd();
    ads.createAdView();
    ads.resumeAd();
    ads.showAdView(0, 725, 480, 75);
    ads.deactivateAdView();
    EXPECT_TRUE(ads.wasVisible());
    ads.restoreAdView();
    EXPECT_TRUE(ads.adVisible());
    EXPECT_TRUE(ads.isRunning());
    ads.requestAd();
    ads.setGeolocation(QStringLiteral("1,2"));
    EXPECT_TRUE(ext.calls.empty());
    EXPECT_FALSE(static_cast<bool>(ext.listener)); // an unavailable extension is not listened to

    AdMarvel none(nullptr); // no extension at all behaves the same
    EXPECT_FALSE(none.isSupported());
    none.showAdView(0, 0, 1, 1);
    EXPECT_TRUE(none.adVisible());
}

TEST(AdMarvelWithAStandIn, ShowDoesNotRequestButAnExplicitRequestGoesThrough) {
    FakeAdExtension ext;
    ext.loads = false;
    AdMarvel ads(&ext);
    ads.showAdView(0, 725, 480, 75);
    EXPECT_EQ(ext.names(), QStringList{"showAdView"});
    ads.requestAd();
    EXPECT_EQ(ext.names(), (QStringList{"showAdView", "requestAd"}));
}

TEST(AdMarvelLifetime, ReportsAfterTheBridgeIsGoneAreIgnored) {
    FakeAdExtension ext;
    auto ads = std::make_unique<AdMarvel>(&ext);
    ads.reset();
    EXPECT_FALSE(static_cast<bool>(ext.listener));
    ext.report(AdMarvelEvent::AD_RECEIVED); // nothing to crash into
}

} // namespace
