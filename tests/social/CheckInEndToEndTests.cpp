// SPDX-License-Identifier: GPL-3.0-or-later
// The whole check-in as a reader goes through it: the three screens over the real social client, talking
// HTTP to the stand-in on 127.0.0.1, on the real event loop. Only the web view (a recording view the test
// walks through the dialog like a browser) and the location service (one fix) are stand-ins of the test.
#include "SocialWorld.h"
#include "app/GeolocationManager.h"
#include "qt/JsonlAnalyticsClient.h"
#include "qt/QtScheduler.h"
#include "support/FakeLocationSource.h"
#include "views/CheckInPostView.h"
#include "views/CheckInView.h"
#include "views/NearbyLocationsView.h"
#include "views/ViewNavigator.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace bl;
using namespace bl::test;

namespace {

// Notre-Dame's west front, among the shipped places: sorted by distance from here they are not in the file's
// order.
constexpr double FIX_LATITUDE = 48.8530;
constexpr double FIX_LONGITUDE = 2.3499;

// The names of the shipped places, in the file's order and nearest to the fix first, measured here on a flat
// map: over a few hundred metres it orders them as the service's great circle does.
std::pair<QStringList, QStringList> shippedPlaces() {
    QFile file(sourceDir() + "/assets/social/places.json");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<std::pair<double, QString>> places;
    for (const QJsonValue& place : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject at = place["location"].toObject();
        const double rad = std::numbers::pi / 180;
        const double dx = (at["longitude"].toDouble() - FIX_LONGITUDE) * std::cos(FIX_LATITUDE * rad);
        const double dy = at["latitude"].toDouble() - FIX_LATITUDE;
        places.emplace_back(std::hypot(dx, dy), place["name"].toString());
    }
    QStringList inFile;
    for (const auto& [distance, name] : places)
        inFile << name;
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList nearestFirst;
    for (const auto& [distance, name] : places)
        nearestFirst << name;
    return {inFile, nearestFirst};
}

// What a posted event reaches only after everything posted before it: the client hands its answers on
// through the event queue, so once this has run, an answer already on its way has been delivered.
void deliverWhatIsQueued() {
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitFor([&reached] { return reached; }));
}

// The Check In tab as the shell makes it, over the real client and the stand-in.
struct CheckInRun {
    SocialWorld world;
    std::unique_ptr<NetworkSocialClient> client = world.client();
    QtScheduler scheduler;
    FakeLocationSource location;
    FakeWebViewFactory webViews;
    TestWorld w;
    // The app's own analytics file in the data folder: a real writer there, for the token to stay out of.
    JsonlAnalyticsClient analytics{w.dataDir.path(), nullptr, QString()};
    std::unique_ptr<ViewNavigator> tab;
    std::unique_ptr<MiniBrowser> browser;

    CheckInRun() {
        w.ports.scheduler = &scheduler;
        w.ports.social = client.get();
        w.ports.location = &location;
        w.ports.webViews = &webViews;
        w.ports.analytics = &analytics;
        w.env.settings.socialAppId = APP_ID;
        Services& s = w.make();
        s.instance<GeolocationManager>().init();
        location.send({FIX_LATITUDE, FIX_LONGITUDE, 5, 8});
        tab = std::make_unique<ViewNavigator>(s, "Check In", ViewClass::of<CheckInView>());
        tab->setShown(true);
    }
    ~CheckInRun() {
        // The screens and the registry go before the ports they use.
        tab.reset();
        w.services.reset();
    }

    CheckInView* checkInScreen() const { return qobject_cast<CheckInView*>(tab->activeView()); }

    // The tap on the button: the login page comes up in the screen's own view, and the browser is on it.
    FakeWebView* tapCheckIn(CheckInView* screen) {
        screen->setScreenGeometry(480, 690, 52); // as the look reports it
        screen->checkIn();
        auto* page = dynamic_cast<FakeWebView*>(screen->webView());
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        EXPECT_TRUE(page->attached);
        EXPECT_EQ(page->viewPort(), QRect(0, 53, 480, 690));
        EXPECT_EQ(page->addresses.size(), 1);
        browser = std::make_unique<MiniBrowser>(*page);
        browser->start();
        EXPECT_EQ(browser->shown, page->addresses.value(0));
        EXPECT_TRUE(browser->shown.startsWith(world.stub->baseUrl() + "/dialog/oauth?"));
        EXPECT_TRUE(browser->page.contains(">Allow</button>")) << browser->page.toStdString();
        EXPECT_TRUE(browser->page.contains("publish_checkins"));
        return page;
    }
};

} // namespace

TEST(CheckInEndToEnd, FromTheButtonToThePostAndBackToTheCheckInScreen) {
    CheckInRun run;
    CheckInView* screen = run.checkInScreen();
    ASSERT_NE(screen, nullptr);

    FakeWebView* page = run.tapCheckIn(screen);
    ASSERT_NE(page, nullptr);
    run.browser->press("allow");
    ASSERT_TRUE(run.browser->refused.last().startsWith(run.world.stub->baseUrl() + "/login_success#"))
        << "the answer is read from the address, never loaded";
    EXPECT_FALSE(page->attached) << "the page leaves the screen with the answer";

    // The login opens the places, and their search is answered around the fix.
    ASSERT_TRUE(waitFor([&] { return run.tab->activeViewIs<NearbyLocationsView>(); }));
    const QString token = run.client->accessToken();
    ASSERT_FALSE(token.isEmpty());
    ASSERT_EQ(run.world.store.secrets.size(), 1);
    EXPECT_TRUE(run.world.store.secrets.first().contains(token)) << "the login is kept in the secret store";
    auto* places = qobject_cast<NearbyLocationsView*>(run.tab->activeView());
    ASSERT_NE(places, nullptr);
    ASSERT_TRUE(waitFor([places] { return !places->searching(); }));
    const auto [inFile, nearestFirst] = shippedPlaces();
    ASSERT_EQ(nearestFirst.size(), 12);
    ASSERT_NE(nearestFirst, inFile) << "the fix must be one where the order tells";
    EXPECT_EQ(places->listOfLocations()->names(), nearestFirst);
    EXPECT_TRUE(places->statusText().isEmpty());

    // Typed letter by letter, as the field reports it; the filter meets any case.
    for (const char* typed : {"C", "CI", "CIT", "CITÉ"})
        places->setSearchInput(typed);
    ASSERT_EQ(places->listOfLocations()->names(),
              QStringList({"Crypte archéologique de l'île de la Cité", "Cité"}));
    places->onRowSelected(1);

    ASSERT_TRUE(run.tab->activeViewIs<CheckInPostView>());
    auto* post = qobject_cast<CheckInPostView*>(run.tab->activeView());
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->placeName(), "Cité");
    EXPECT_EQ(post->placeDetail(), "Metro Station");
    // Every character the form encoding could get wrong: an ampersand, a plus, an equals sign, a percent
    // sign, letters beyond ASCII and a line break.
    const QString note =
        QStringLiteral("Reading Les Misérables & Notre-Dame de Paris + tea = 100% Hugo\nÎle");
    post->setNote(note);
    post->done();
    ASSERT_EQ(post->dialog()->kind(), CheckInPostView::CONFIRMATION);
    ASSERT_EQ(post->dialog()->buttons(), QStringList({"Cancel", "Post"}));
    post->dialog()->press(1);
    EXPECT_TRUE(post->posting());

    ASSERT_TRUE(waitFor([post] { return post->dialog()->isOpen(); }));
    EXPECT_EQ(post->dialog()->kind(), CheckInPostView::SUCCESS);
    EXPECT_EQ(post->dialog()->buttons(), QStringList{"OK"});
    EXPECT_FALSE(post->posting());
    post->dialog()->press(0);
    EXPECT_EQ(run.tab->length(), 1);
    EXPECT_TRUE(run.tab->activeViewIs<CheckInView>());

    // One post at the place, with the place's own position in the fewest digits, and the note as typed.
    const QJsonObject expected{{"place", "104201000000004"},
                               {"coordinates", R"({"latitude":"48.8549","longitude":"2.347"})"},
                               {"message", note}};
    ASSERT_EQ(run.world.stub->posts().size(), 1);
    EXPECT_EQ(run.world.stub->posts().first(), expected);
    const QStringList lines = run.world.postLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(lines.first().toUtf8()).object(), expected);

    // The token is in no file: not the app's data folder, where the analytics went, nor the posts file.
    ASSERT_TRUE(QFileInfo(run.analytics.filePath()).size() > 0);
    EXPECT_EQ(filesHolding(run.w.dataDir.path(), token), QStringList{});
    EXPECT_EQ(filesHolding(run.world.dir.path(), token), QStringList{});
}

TEST(CheckInEndToEnd, ACancelledLoginLeavesTheReaderOnTheCheckInScreen) {
    CheckInRun run;
    CheckInView* screen = run.checkInScreen();
    ASSERT_NE(screen, nullptr);

    FakeWebView* page = run.tapCheckIn(screen);
    ASSERT_NE(page, nullptr);
    run.browser->press("cancel");
    ASSERT_TRUE(run.browser->refused.last().startsWith(run.world.stub->baseUrl() + "/login_success#error="));
    deliverWhatIsQueued();

    EXPECT_EQ(run.tab->length(), 1);
    EXPECT_EQ(run.tab->activeView(), screen);
    EXPECT_FALSE(page->attached) << "the login page is off the screen";
    EXPECT_TRUE(run.client->accessToken().isEmpty());
    EXPECT_TRUE(run.world.store.secrets.isEmpty());
    EXPECT_EQ(run.world.stub->graphRequests(), 0) << "no place was searched for";
}
