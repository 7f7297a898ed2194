// SPDX-License-Identifier: GPL-3.0-or-later
#include "Brightleaf.h"
#include "analytics/AnalyticsEvents.h"
#include "ane/AdMarvel.h"
#include "app/GeolocationManager.h"
#include "shell/ShellWorld.h"
#include "sql/SQLManager.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace bl;
using namespace bl::test;

namespace {

constexpr int RESTING = GeolocationManager::RESTING_INTERVAL_MS;

class ShellLifecycleTest : public ::testing::Test {
protected:
    ShellWorld sw;
    Services& s = sw.make();
    Brightleaf app{s};

    void start(const char* os = "Linux") {
        app.preinitialize({QString::fromLatin1(os), 800, 160});
        app.applicationComplete();
        app.activate(); // the platform reports one activation at start
    }
    // Started, bridge made, and a foreground trip after it so that the shell listens to the bridge.
    void startAndSettle() {
        start();
        sw.w.scheduler.advance(Brightleaf::AD_BRIDGE_DELAY_MS);
        app.deactivate();
        app.activate();
        sw.ads.clear();
        sw.analytics.clear();
    }
    int requestsAfter(long long ms) {
        sw.w.scheduler.advance(ms);
        return sw.ads.count("requestAd");
    }
};

TEST_F(ShellLifecycleTest, StartUpStartsLocationAndMakesTheBridgeHalfASecondLater) {
    start();
    EXPECT_EQ(sw.location.intervals, (QList<int>{100, 100})); // pre-initialisation, then the first activation
    EXPECT_TRUE(s.instance<GeolocationManager>().isEnabled());
    EXPECT_EQ(sw.w.reachability.made.size(), 1u);

    sw.w.scheduler.advance(499);
    EXPECT_EQ(app.adMarvel(), nullptr);
    EXPECT_TRUE(sw.ads.calls.empty());
    sw.w.scheduler.advance(1);
    ASSERT_NE(app.adMarvel(), nullptr);
    EXPECT_EQ(sw.ads.names(), (QStringList{"addPublisher", "addPublisher", "initializeAd", "createAdView"}));
    EXPECT_EQ(sw.ads.calls[0].args, (QVariantList{AdMarvel::PUB_ID_ADMOB, QStringLiteral("123456")}));
    EXPECT_EQ(sw.ads.calls[1].args, (QVariantList{AdMarvel::PUB_ID_MILLENNIAL, QStringLiteral("123456")}));
    EXPECT_FALSE(app.adMarvel()->adVisible()); // screens show it, not the shell

    app.adMarvel()->requestAd();
    EXPECT_EQ(sw.ads.calls.back().args,
              (QVariantList{QStringLiteral("0123456789abcdef"), QStringLiteral("11111")}));
}

TEST_F(ShellLifecycleTest, OnIosNoPublishersAndTheIosSiteAndKey) {
    start("iPhone OS 6.1");
    sw.w.scheduler.advance(500);
    EXPECT_EQ(sw.ads.names(), (QStringList{"initializeAd", "createAdView"}));
    app.adMarvel()->requestAd();
    EXPECT_EQ(sw.ads.calls.back().args.at(1), QVariant(QStringLiteral("22222")));
    EXPECT_EQ(sw.analytics.lines(), (QStringList{"setAppVersion 0.99", "startSession IOSKEY00000000000002"}));
}

TEST_F(ShellLifecycleTest, EachForegroundStayIsOneAnalyticsSession) {
    start();
    app.deactivate();
    app.activate();
    EXPECT_EQ(sw.analytics.lines(),
              (QStringList{"setAppVersion 0.99", "startSession ANDROIDKEY0000000001", "endSession",
                           "setAppVersion 0.99", "startSession ANDROIDKEY0000000001"}));
}

TEST_F(ShellLifecycleTest, ActivationsWhileStartingDoNothingForAds) {
    start();
    app.deactivate();
    app.activate();
    sw.w.scheduler.advance(500);
    sw.ads.clear();
    // The bridge exists now, but no activation has come since: an error goes unheard.
    sw.ads.report(AdMarvelEvent::AD_ERROR);
    sw.ads.report(AdMarvelEvent::AD_CLICKED);
    sw.w.scheduler.advance(10000);
    EXPECT_EQ(sw.ads.count("requestAd"), 0);
    EXPECT_EQ(app.adTries(), 0);
    for (const auto& c : sw.analytics.calls)
        EXPECT_NE(c.op, QStringLiteral("logEvent"));
}

TEST_F(ShellLifecycleTest, BackWithinTheGraceTimeNeverStopsLocation) {
    start();
    app.deactivate();
    const int id = app.lastId();
    EXPECT_GE(id, 0);
    sw.w.scheduler.advance(1000);
    app.activate();
    EXPECT_EQ(app.lastId(), id);                  // cancelled, but the number is kept
    EXPECT_EQ(sw.location.intervals.last(), 100); // init still runs at the activation
    sw.w.scheduler.advance(10000);
    EXPECT_FALSE(sw.location.intervals.contains(RESTING));
    EXPECT_TRUE(sw.location.subscribed());
}

TEST_F(ShellLifecycleTest, BackAfterTheGraceTimeFindsLocationRestedOnce) {
    start();
    app.deactivate();
    sw.w.scheduler.advance(2499);
    EXPECT_FALSE(sw.location.intervals.contains(RESTING));
    sw.w.scheduler.advance(501);
    EXPECT_EQ(sw.location.intervals.count(RESTING), 1);
    EXPECT_FALSE(sw.location.subscribed());
    EXPECT_EQ(app.lastId(), -1);
    app.activate();
    EXPECT_TRUE(sw.location.subscribed());
    EXPECT_EQ(sw.location.intervals.last(), 100);
    EXPECT_EQ(sw.location.intervals.count(RESTING), 1);
}

TEST_F(ShellLifecycleTest, BackgroundHidesTheShownBannerAndForegroundBringsItBack) {
    startAndSettle();
    EXPECT_TRUE(app.adMarvel()->isRunning());
    app.adMarvel()->showAdView(0, 725, 480, 75);
    sw.ads.clear();
    app.deactivate();
    EXPECT_EQ(sw.ads.names(), (QStringList{"pauseAd", "hideAdView"}));
    sw.ads.clear();
    app.activate();
    EXPECT_EQ(sw.ads.names(), (QStringList{"resumeAd", "showAdView", "requestAd"}));
    EXPECT_EQ(sw.ads.calls[1].args, (QVariantList{0, 725, 480, 75}));
}

TEST_F(ShellLifecycleTest, BackgroundWithoutABannerMarksNothing) {
    startAndSettle();
    app.deactivate();
    sw.ads.clear();
    app.activate();
    EXPECT_EQ(sw.ads.names(), QStringList{"resumeAd"});
}

TEST_F(ShellLifecycleTest, AClickIsLoggedOnceHoweverOftenTheShellSubscribed) {
    startAndSettle();
    app.deactivate();
    app.activate();
    sw.analytics.clear();
    sw.ads.report(AdMarvelEvent::AD_CLICKED);
    ASSERT_EQ(sw.analytics.calls.size(), 1u);
    EXPECT_EQ(sw.analytics.calls[0].op, QStringLiteral("logEvent"));
    EXPECT_EQ(sw.analytics.calls[0].text, AnalyticsEvents::AD_CLICKED);
    EXPECT_TRUE(sw.analytics.calls[0].params.isEmpty());
}

TEST_F(ShellLifecycleTest, SixErrorsGiveFiveRequestsThenNothingEver) {
    startAndSettle();
    for (int i = 0; i < 6; ++i) {
        sw.ads.report(AdMarvelEvent::AD_ERROR);
        EXPECT_EQ(requestsAfter(299), i) << "error " << i;
        EXPECT_EQ(requestsAfter(1), std::min(i + 1, 5)) << "error " << i;
    }
    EXPECT_EQ(app.adTries(), 5);

    // A later trip to the background and back restarts the ad, but the count is for the whole run.
    app.deactivate();
    app.activate();
    const int before = sw.ads.count("requestAd");
    sw.ads.report(AdMarvelEvent::AD_ERROR);
    EXPECT_EQ(requestsAfter(5000), before);
}

TEST_F(ShellLifecycleTest, ErrorsCloseTogetherAreEachRetriedThreeHundredMillisecondsLater) {
    startAndSettle();
    sw.ads.report(AdMarvelEvent::AD_ERROR);
    sw.w.scheduler.advance(100);
    sw.ads.report(AdMarvelEvent::AD_ERROR);
    EXPECT_EQ(app.adTries(), 2); // counted when the error comes, not when the request goes
    EXPECT_EQ(requestsAfter(200), 1);
    EXPECT_EQ(requestsAfter(100), 2);
}

TEST_F(ShellLifecycleTest, WithoutAnyPortsTheLifecycleStillRuns) {
    TestWorld bare;
    Services& none = bare.make();
    Brightleaf shell(none);
    shell.preinitialize({QStringLiteral("Linux"), 800, 160});
    shell.activate();
    bare.scheduler.advance(500);
    ASSERT_NE(shell.adMarvel(), nullptr);
    EXPECT_FALSE(shell.adMarvel()->isSupported());
    shell.deactivate();
    shell.activate();
    shell.deactivate();
    bare.scheduler.advance(3000);
    EXPECT_EQ(shell.lastId(), -1);
    EXPECT_FALSE(none.instance<GeolocationManager>().isEnabled());
}

} // namespace

// The services of the run are started before any screen exists: the first screens may read them as they are
// made, and the subjects screen opens the library database when it is made.
TEST(ShellStartUpOrder, ServicesStartBeforeTheFirstScreensAreMade) {
    struct WatchedLocation : FakeLocationSource {
        std::function<void()> onFirstRequest;
        void setRequestedUpdateInterval(int ms) override {
            if (onFirstRequest)
                std::exchange(onFirstRequest, {})();
            FakeLocationSource::setRequestedUpdateInterval(ms);
        }
    } location;
    TestWorld w;
    w.ports.location = &location;
    Services& s = w.make();
    Brightleaf app(s);
    bool screensMade = true;
    size_t monitors = 0;
    location.onFirstRequest = [&] {
        screensMade = s.existing<SQLManager>() != nullptr;
        monitors = w.reachability.made.size();
    };
    app.preinitialize({QStringLiteral("Linux"), 800, 160});
    EXPECT_FALSE(screensMade);
    EXPECT_EQ(monitors, 1u);
    // And the screens are there when pre-initialisation is over.
    EXPECT_NE(s.existing<SQLManager>(), nullptr);
    EXPECT_NE(app.blTab().activeView(), nullptr);
}
