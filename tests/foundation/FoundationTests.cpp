// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces every screen stands on: the clock, the device profile, the configuration, presenter state,
// the screen stacks and the tabs.
#include "Brightleaf.h"
#include "app/Services.h"
#include "support/TestServices.h"
#include "viewpresenters/BaseViewPresenter.h"
#include "views/BrightleafView.h"
#include "views/FavoritesView.h"
#include "views/SearchView.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bl;
using bl::test::ManualScheduler;
using bl::test::TestWorld;

// Time moves only through advance, so the order is exact. The 300 ms timer is started first yet
// runs last, which shows that due time decides and not the order of starting.
TEST(ManualSchedulerTest, RunsTimersInDueOrderWithPostedWorkBetween) {
    ManualScheduler s;
    QStringList seen;
    s.startTimer(300, [&] { seen << "t300"; });
    const auto cancelled = s.startTimer(100, [&] { seen << "cancelled"; });
    s.startTimer(100, [&] {
        seen << "t100";
        s.post([&] { seen << "posted-by-t100"; });
    });
    s.post([&] { seen << "posted"; });
    s.cancelTimer(cancelled);
    // Cancelling an id that was never handed out must do no harm.
    s.cancelTimer(12345);
    // At 99 no timer is due, but work that was posted still runs.
    s.advance(99);
    EXPECT_EQ(seen, QStringList{"posted"});
    // Goes from 99 to 399 and passes both due times in one call. The work posted by the 100 ms
    // timer must run before the 300 ms one, and the clock ends at 399, not at the last due time.
    s.advance(300);
    EXPECT_EQ(seen, (QStringList{"posted", "t100", "posted-by-t100", "t300"}));
    EXPECT_EQ(s.now(), 399);
}

TEST(DPIUtilTest, ValuesByDensityClass) {
    struct Case {
        int dpi;
        int expected;
    } cases[] = {{160, 13}, {240, 19}, {320, 26}, {480, 13}};
    // The three values stand for 160, 240 and 320 dpi. At 240 the 19.5 becomes 19, so the fraction
    // is cut off and not rounded up, and the unlisted 480 falls back to the first value.
    for (const auto& c : cases) {
        DPIUtil d;
        d.dpi = c.dpi;
        EXPECT_EQ(d.getDPIValue({13, 19.5, 26}), c.expected) << c.dpi;
    }
}

TEST(DPIUtilTest, SystemAndSlate) {
    DPIUtil d;
    // The word "iphone" counts in any letter case and at any position. Everything else, including
    // an iPad and an empty description, is treated as Android by the loop below.
    for (const char* ios : {"iPhone OS 6.1", "IPHONE", "my iphone"}) {
        d.setOsFromDescription(QString::fromLatin1(ios));
        EXPECT_EQ(d.os, DPIUtil::IOS) << ios;
    }
    for (const char* other : {"Linux 6.1", "Android 4.2", "iPad OS", ""}) {
        d.setOsFromDescription(QString::fromLatin1(other));
        EXPECT_TRUE(d.isAndroidOS()) << other;
    }
    // The system is still Android from the loop above. A height of 960 keeps the factor 1.0 and
    // 961 is the first to get 1.5, while iOS stays at 1.0 even at that height.
    d.screenHeight = 960;
    EXPECT_EQ(d.slateMultiply(), 1.0);
    d.screenHeight = 961;
    EXPECT_EQ(d.slateMultiply(), 1.5);
    d.os = DPIUtil::IOS;
    EXPECT_EQ(d.slateMultiply(), 1.0);
}

TEST(AppConfigTest, AssetAddressBySystem) {
    TestWorld w;
    Services& s = w.make();
    s.dpi().setOsFromDescription(QStringLiteral("Linux"));
    EXPECT_EQ(s.config().assetUrl(QStringLiteral("catalogs/lit_content.xml")),
              QStringLiteral("/opt/brightleaf/assets/catalogs/lit_content.xml"));
    // The same configuration object answers differently after the system changes, so the address
    // must be worked out at each call and not stored at creation.
    s.dpi().setOsFromDescription(QStringLiteral("iPhone OS 6"));
    EXPECT_EQ(s.config().assetUrl(QStringLiteral("catalogs/lit_content.xml")),
              QStringLiteral("file:///opt/brightleaf/assets/catalogs/lit_content.xml"));
}

TEST(AppConfigTest, OneMonitorOneSubscriptionAndNothingAfterStop) {
    TestWorld w;
    Services& s = w.make();
    AppConfig& c = s.config();
    EXPECT_TRUE(c.isOnline()); // before any report
    QSignalSpy changes(&c, &AppConfig::isOnlineChanged);
    // Starting twice must reuse the monitor: one is made and it is started two times. A second one
    // would report every change twice.
    c.startUrlMonitor();
    c.startUrlMonitor();
    ASSERT_EQ(w.reachability.made.size(), 1u);
    auto* m = w.reachability.made[0];
    EXPECT_EQ(m->starts, 2);
    EXPECT_EQ(m->url, QStringLiteral("http://content.test/brightleaf/assets/xml/catalogs/online.txt"));
    m->report(false);
    EXPECT_FALSE(c.isOnline());
    // Repeats the value already held, so the signal count stays at one.
    m->report(false);
    EXPECT_EQ(changes.count(), 1);
    // The listener is copied before the stop so that it can still be called afterwards. Such a
    // late report must leave the online state at false.
    auto stale = m->listener; // a report already on its way when the monitor stops
    c.stopUrlMonitor();
    stale(true);
    EXPECT_FALSE(c.isOnline());
}

// An empty server root selects the content below the install folder. A configured root is used
// instead and gets a closing slash, so a relative guide path can be appended directly.
TEST(ServicesTest, ServerRootDefaultsToBundledContent) {
    Environment env;
    env.installDir = QStringLiteral("/opt/bl");
    EXPECT_EQ(serverRootFor(env), QStringLiteral("file:///opt/bl/content/brightleaf/assets/xml/"));
    env.settings.serverRoot = QStringLiteral("http://h/brightleaf/assets/xml");
    EXPECT_EQ(serverRootFor(env), QStringLiteral("http://h/brightleaf/assets/xml/"));
}

// Loading gives back usable settings even on failure, so the problem text is the only sign that
// something went wrong.
TEST(DeploymentSettingsTest, FallsBackToPlaceholdersAndSaysWhy) {
    QTemporaryDir dir;
    QString problem;
    auto s = DeploymentSettings::load(dir.filePath("missing.ini"), &problem);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(s.version, QStringLiteral("0.99"));

    QFile bad(dir.filePath("bad.ini"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not\x01 an ini file\n");
    bad.close();
    // Cleared before each load, so that a message left from the previous one cannot satisfy or
    // spoil the next check.
    problem.clear();
    s = DeploymentSettings::load(bad.fileName(), &problem);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(s.socialAppId.size(), 15);

    problem.clear();
    s = DeploymentSettings::load(bl::test::sourceDir() + "/assets/deployment.ini", &problem);
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(s.version, QStringLiteral("0.99"));
    // The shipped settings leave the server root empty, which makes serverRootFor choose the
    // bundled content.
    EXPECT_TRUE(s.serverRoot.isEmpty());
    EXPECT_EQ(s.adPartnerId.size(), 16);
}

namespace {
// One recorded propertyChange signal. An invalid QVariant in either value means that no state was
// set.
struct Notice {
    QString name;
    QVariant oldValue, newValue;
};
} // namespace

// Four calls give only two notices: remembering is silent and so is setting the same state again.
// What was remembered is the unset state, so restoring returns to it and the presenter has no
// state afterwards.
TEST(BaseViewPresenterTest, NoticesCarryOldAndNewState) {
    BaseViewPresenter p;
    std::vector<Notice> notices;
    QObject::connect(&p, &BaseViewPresenter::propertyChange,
                     [&](const QString& n, const QVariant& o, const QVariant& v) {
                         notices.push_back({n, o, v});
                     });
    p.rememberState();
    p.setState(QStringLiteral("loading"));
    p.setState(QStringLiteral("loading"));
    p.restoreState();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].name, QStringLiteral("state"));
    EXPECT_FALSE(notices[0].oldValue.isValid());
    EXPECT_EQ(notices[1].oldValue.toString(), QStringLiteral("loading"));
    EXPECT_FALSE(notices[1].newValue.isValid());
    EXPECT_FALSE(p.hasState());
}

// There is one remembered state, not a stack: "b" replaces "a", and a single restore brings back
// "b". The observer connects after that, so it sees just the change to "loading" and the change
// back.
TEST(BaseViewPresenterTest, SecondRememberWinsAndLateObserversSeeOnlyLaterChanges) {
    BaseViewPresenter p;
    p.setState(QStringLiteral("a")); // nobody listens: silent
    p.rememberState();
    p.setState(QStringLiteral("b"));
    p.rememberState();
    std::vector<Notice> notices;
    QObject::connect(&p, &BaseViewPresenter::propertyChange,
                     [&](const QString& n, const QVariant& o, const QVariant& v) {
                         notices.push_back({n, o, v});
                     });
    p.setState(QStringLiteral("loading"));
    p.restoreState();
    EXPECT_EQ(p.stateText(), QStringLiteral("b"));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].oldValue.toString(), QStringLiteral("b"));
    // The empty text is a state of its own, not the unset one.
    p.setState(QString());
    EXPECT_TRUE(p.hasState());
}

namespace {
// A screen that records into its record, to see what a new instance gets back.
class CountingView : public View {
    Q_OBJECT
public:
    explicit CountingView(const Context& c) : View(c) {
        // A value not yet in the record reads as 0, so the first instance writes 1. The count
        // lives in the shared record and so survives the screen itself.
        data().set("instances", data().value("instances").toInt() + 1);
    }
};
// A screen with something open that the back key closes first.
class DialogView : public View {
    Q_OBJECT
public:
    explicit DialogView(const Context& c) : View(c) {}
    bool dialogOpen = true;
    int menuKeys = 0;
    // Returning true tells the navigator that the key was used up. The first press closes the
    // dialog; the next returns false and lets the navigator go back.
    bool backKey() override {
        if (!dialogOpen)
            return false;
        dialogOpen = false;
        return true;
    }
    void menuKey() override { ++menuKeys; }
};
} // namespace

TEST(ViewNavigatorTest, AConsumedBackKeyDoesNotGoBack) {
    TestWorld w;
    Services& s = w.make();
    ViewNavigator nav(s, "t", ViewClass::of<BrightleafView>());
    nav.setShown(true);
    nav.pushView<DialogView>();
    // The cast relies on the Q_OBJECT macro in the class, which is why this file includes its own
    // moc output at the end. The pointer is last used before the second back key, which removes
    // the screen.
    auto* view = qobject_cast<DialogView*>(nav.activeView());
    nav.menuKey();
    EXPECT_EQ(view->menuKeys, 1);
    nav.backKey();
    EXPECT_EQ(nav.length(), 2);
    EXPECT_FALSE(view->dialogOpen);
    nav.backKey();
    EXPECT_EQ(nav.length(), 1);
}

TEST(ViewNavigatorTest, PopMakesANewInstanceWithTheSameRecord) {
    TestWorld w;
    Services& s = w.make();
    ViewNavigator nav(s, "t", ViewClass::of<BrightleafView>());
    nav.setShown(true);
    auto record = std::make_shared<ViewData>();
    nav.pushView<CountingView>(record);
    // QPointer turns null when its object is deleted, so the test can see the deletion without
    // touching freed memory.
    QPointer<View> first = nav.activeView();
    EXPECT_TRUE(first->isActive());
    nav.pushView<SearchView>();
    EXPECT_EQ(nav.length(), 3);
    // No event loop runs in the test, so deletions put off with deleteLater happen only when their
    // events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()); // the covered screen is gone
    nav.backKey();
    EXPECT_TRUE(nav.activeViewIs<CountingView>());
    EXPECT_EQ(nav.activeView()->dataPtr(), record);
    // Going back builds a second CountingView on the same record, which raises the count from 1 to
    // 2.
    EXPECT_EQ(record->value("instances").toInt(), 2);
    EXPECT_EQ(nav.lastAction(), QStringLiteral("pop"));
    nav.popToFirstView();
    EXPECT_EQ(nav.length(), 1);
    EXPECT_TRUE(nav.activeViewIs<BrightleafView>());
}

TEST(ViewNavigatorTest, OnlyTheShownTabsTopScreenIsActive) {
    TestWorld w;
    Services& s = w.make();
    ViewNavigator nav(s, "t", ViewClass::of<BrightleafView>());
    // The first screen exists as soon as the navigator is made, but it stays inactive until the
    // tab is shown.
    EXPECT_FALSE(nav.activeView()->isActive());
    nav.setShown(true);
    EXPECT_TRUE(nav.activeView()->isActive());
    nav.setShown(false);
    EXPECT_FALSE(nav.activeView()->isActive());
}

// The order of the members matters: the services come from the world and the application holds the
// services, so each is built after what it needs and destroyed before it.
class BrightleafShellTest : public ::testing::Test {
protected:
    TestWorld w;
    Services& s = w.make();
    Brightleaf app{s};
    void SetUp() override { app.preinitialize({QStringLiteral("Linux"), 800, 240}); }
};

TEST_F(BrightleafShellTest, ProfileIsWrittenBeforeTheScreensExist) {
    EXPECT_EQ(s.dpi().dpi, 240);
    EXPECT_EQ(s.dpi().screenHeight, 800);
    EXPECT_TRUE(s.dpi().isAndroidOS());
    EXPECT_TRUE(app.blTab().activeViewIs<BrightleafView>());
    // Made, but active only once the window is there.
    EXPECT_FALSE(app.blTab().activeView()->isActive());
    app.applicationComplete();
    EXPECT_TRUE(app.blTab().activeView()->isActive());
    EXPECT_FALSE(app.favoritesTab().activeView()->isActive());
    EXPECT_EQ(w.reachability.made.size(), 1u);
}

// The splash goes when both conditions hold: 1000 ms have passed and the window is complete. Here
// the window comes first, at 999, and the last millisecond hides it; the next test takes the
// opposite order.
TEST_F(BrightleafShellTest, SplashWaitsForTheTimeAndTheWindow) {
    w.scheduler.advance(999);
    app.applicationComplete();
    EXPECT_TRUE(app.splashVisible());
    w.scheduler.advance(1);
    EXPECT_FALSE(app.splashVisible());
}

TEST_F(BrightleafShellTest, SplashWaitsForTheWindowAfterTheTime) {
    w.scheduler.advance(5000);
    EXPECT_TRUE(app.splashVisible());
    app.applicationComplete();
    EXPECT_FALSE(app.splashVisible());
}

TEST_F(BrightleafShellTest, SearchKeyPushesOnTheProductTabWithoutSwitching) {
    app.selectTab(2);
    app.searchKey();
    EXPECT_EQ(app.selectedIndex(), 2);
    EXPECT_TRUE(app.blTab().activeViewIs<SearchView>());
    EXPECT_FALSE(app.blTab().activeView()->isActive()); // its tab is not shown
}

TEST_F(BrightleafShellTest, TabChangeWithAndWithoutPopToTop) {
    app.applicationComplete();
    app.favoritesTab().pushView<SearchView>();
    TabNavigatorEvent keep;
    keep.index = 2;
    // Sent through the screen and not to the application, to prove that the request travels from a
    // view up to the tab bar. Without popToTop the stack keeps both of its screens.
    app.favoritesTab().activeView()->dispatchTabChange(keep);
    EXPECT_EQ(app.selectedIndex(), 2);
    EXPECT_EQ(app.favoritesTab().length(), 2);
    EXPECT_TRUE(app.favoritesTab().activeView()->isActive());

    TabNavigatorEvent pop;
    pop.index = 2;
    pop.popToTop = true;
    // Tab 2 is already selected at this point, so popping to the first screen must work even when
    // the index does not change.
    app.onTabChange(pop);
    EXPECT_EQ(app.favoritesTab().length(), 1);
    EXPECT_TRUE(app.favoritesTab().activeViewIs<FavoritesView>());
    EXPECT_EQ(TabNavigatorEvent::CHANGE_TAB_INDEX, QStringLiteral("changeTabIndex"));
}

#include "FoundationTests.moc"
