// SPDX-License-Identifier: GPL-3.0-or-later
#include "ane/AdMarvel.h"
#include "app/GeolocationManager.h"
#include "shell/ShellWorld.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

class GeolocationTest : public ::testing::Test {
protected:
    ShellWorld sw;
    Services& s = sw.make();
    GeolocationManager& geo = s.instance<GeolocationManager>();
    static Position at(double lat, double lon, double h = 5, double v = 8) { return {lat, lon, h, v}; }
};

TEST_F(GeolocationTest, BeforeTheFirstUpdateEverythingIsNotANumber) {
    EXPECT_FALSE(geo.isEnabled()); // never started
    geo.init();
    EXPECT_TRUE(geo.isEnabled());
    EXPECT_TRUE(std::isnan(geo.latitude()));
    EXPECT_TRUE(std::isnan(geo.longitude()));
    EXPECT_TRUE(std::isnan(geo.horizontalAccuracy()));
    EXPECT_TRUE(std::isnan(geo.verticalAccuracy()));
}

TEST_F(GeolocationTest, IntervalsFollowStartFixAndRest) {
    geo.init();
    sw.location.send(at(48.85, -2.5));
    sw.location.send(at(48.86, -2.5));
    geo.dispose();
    geo.init();
    EXPECT_EQ(sw.location.intervals, (QList<int>{100, 60000, 60000, 10000000, 100}));
    EXPECT_TRUE(sw.location.subscribed());
    EXPECT_TRUE(static_cast<bool>(sw.location.statusListener));
    sw.location.sendStatus(3); // ignored, and harmless
}

TEST_F(GeolocationTest, InitWhileRunningAsksForAQuickFixAgain) {
    geo.init();
    sw.location.send(at(1, 2));
    geo.init();
    EXPECT_EQ(sw.location.intervals, (QList<int>{100, 60000, 100}));
    EXPECT_EQ(sw.location.positionUnsubscribes, 0);
}

TEST_F(GeolocationTest, AfterDisposeTheLastValuesStayAndNoUpdateArrives) {
    geo.init();
    sw.location.send(at(48.85, -2.5, 12, 20));
    geo.dispose();
    EXPECT_FALSE(sw.location.subscribed());
    EXPECT_FALSE(static_cast<bool>(sw.location.statusListener));
    sw.location.send(at(10, 10)); // a late update from the platform reaches nobody
    EXPECT_TRUE(geo.isEnabled());
    EXPECT_EQ(geo.latitude(), 48.85);
    EXPECT_EQ(geo.longitude(), -2.5);
    EXPECT_EQ(geo.horizontalAccuracy(), 12);
    EXPECT_EQ(geo.verticalAccuracy(), 20);
}

TEST_F(GeolocationTest, DisposeBeforeAnyStartTouchesNothing) {
    geo.dispose();
    EXPECT_TRUE(sw.location.intervals.isEmpty());
    EXPECT_EQ(sw.location.positionUnsubscribes, 0);
}

TEST_F(GeolocationTest, AnUpdateBeforeTheBridgeExistsPassesNothingToTheExtension) {
    geo.init();
    sw.location.send(at(48.85, -2.5));
    EXPECT_TRUE(sw.ads.calls.empty());
    s.instance<AdMarvel>();
    sw.location.send(at(48.85, -2.5));
    ASSERT_EQ(sw.ads.names(), QStringList{"setGeolocation"});
    EXPECT_EQ(sw.ads.calls[0].args, QVariantList{QStringLiteral("48.85,-2.5")});
}

TEST_F(GeolocationTest, NotANumberGoesToTheBannerAsNaN) {
    s.instance<AdMarvel>();
    geo.init();
    sw.location.send(at(std::nan(""), 0));
    ASSERT_EQ(sw.ads.calls.size(), 1u);
    EXPECT_EQ(sw.ads.calls[0].args, QVariantList{QStringLiteral("NaN,0")});
}

TEST_F(GeolocationTest, AnalyticsHearsThePositionOnlyWhileOnline) {
    geo.init();
    s.config().setOnline(false);
    sw.location.send(at(48.85, -2.5));
    EXPECT_TRUE(sw.analytics.calls.empty());
    s.config().setOnline(true);
    sw.location.send(at(-73.5, 40.25, 7, 9));
    ASSERT_EQ(sw.analytics.calls.size(), 1u);
    const auto& c = sw.analytics.calls[0];
    EXPECT_EQ(c.op, QStringLiteral("setLocation"));
    EXPECT_EQ(c.numbers[0], -73.5);
    EXPECT_EQ(c.numbers[1], 40.25);
    EXPECT_EQ(c.numbers[2], 7); // horizontal before vertical
    EXPECT_EQ(c.numbers[3], 9);
}

TEST(GeolocationWithoutService, InitMakesNoUpdatesAndStaysDisabled) {
    ShellWorld sw;
    sw.location.supported = false;
    GeolocationManager& geo = sw.make().instance<GeolocationManager>();
    geo.init();
    EXPECT_FALSE(geo.isEnabled());
    EXPECT_TRUE(std::isnan(geo.latitude()));

    TestWorld bare; // no location port at all
    GeolocationManager& none = bare.make().instance<GeolocationManager>();
    none.init();
    none.dispose();
    EXPECT_FALSE(none.isEnabled());
}

} // namespace
