// SPDX-License-Identifier: GPL-3.0-or-later
// The check-in: the Check In screen and its login, the places nearby with their filter, and the post, over
// the recording social client, web views and location service.
#include "analytics/AnalyticsEvents.h"
#include "app/GeolocationManager.h"
#include "support/FakeLocationSource.h"
#include "support/FakeSocialClient.h"
#include "support/FakeWebView.h"
#include "support/FirstScreen.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "views/CheckInPostView.h"
#include "views/CheckInView.h"
#include "views/NearbyLocationsView.h"
#include "views/ViewNavigator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// A web view that says when it is taken off the screen and when it goes, into one shared log.
class TrackedWebView : public FakeWebView {
public:
    explicit TrackedWebView(QStringList& log) : log_(log) {}
    ~TrackedWebView() override { log_ << "gone"; }
    void detach() override {
        FakeWebView::detach();
        log_ << "detach";
    }

private:
    QStringList& log_;
};

class TrackedWebViews : public WebViewFactory {
public:
    std::unique_ptr<WebView> createWebView() override {
        auto view = std::make_unique<TrackedWebView>(log);
        made.push_back(view.get());
        return view;
    }
    std::vector<TrackedWebView*> made; // only the newest may still be alive
    QStringList log;
};

const QString APP_ID = QStringLiteral("123456789012345");
const QString TOKEN = QStringLiteral("EAAB-test-token");

// Places as the service answers a search: ids as texts, coordinates as numbers (one a whole number).
const char* PLACES = R"([
  {"id": "1001", "name": "Café Rouge", "category": "Restaurant/cafe",
   "location": {"latitude": 0, "longitude": -73.5}},
  {"id": "1002", "name": "CITY LIBRARY", "category": "Library",
   "location": {"latitude": 40.7532, "longitude": -73.9822, "city": "New York"}},
  {"id": "1003", "name": "Central Park", "category": "Park",
   "location": {"latitude": 40.7829, "longitude": -73.9654}},
  {"id": "1004", "name": "The Book Nook", "category": "Book store",
   "location": {"latitude": 51.5, "longitude": -0.1275}},
  {"id": "1005", "name": "Library Annex", "category": "Library",
   "location": {"latitude": 48.85, "longitude": 2.35}}
])";

QJsonValue json(const char* text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

struct CheckInWorld {
    RecordingAnalyticsClient analytics;
    FakeLocationSource location;
    FakeSocialClient social;
    TrackedWebViews webViews;
    TestWorld w;
    Services* s = nullptr;
    std::unique_ptr<ViewNavigator> productTab;
    std::unique_ptr<ViewNavigator> checkInTab;

    explicit CheckInWorld(bool withLocation = true) {
        w.ports.analytics = &analytics;
        w.ports.location = withLocation ? &location : nullptr;
        w.ports.social = &social;
        w.ports.webViews = &webViews;
        w.env.settings.socialAppId = APP_ID;
        s = &w.make();
        // As the shell does before the first screens are made.
        s->instance<GeolocationManager>().init();
        productTab = std::make_unique<ViewNavigator>(*s, "Brightleaf", ViewClass::of<FirstScreen>());
        s->setProductTab(productTab.get());
        checkInTab = std::make_unique<ViewNavigator>(*s, "Check In", ViewClass::of<CheckInView>());
        checkInTab->setShown(true);
    }
    ~CheckInWorld() {
        checkInTab.reset();
        productTab.reset();
    }

    CheckInView* checkIn(ViewNavigator* tab = nullptr) {
        return qobject_cast<CheckInView*>((tab ? tab : checkInTab.get())->activeView());
    }
    void fix(double latitude, double longitude) { location.send({latitude, longitude, 5, 8}); }
    // Hidden and shown again: the screen on top is deactivated and activated, the same instance.
    void revisit() {
        checkInTab->setShown(false);
        checkInTab->setShown(true);
    }
    // As the client does: the login is current by the time its callback runs.
    void answerLogin(SocialClient::LoginCallback& callback) {
        social.token = TOKEN;
        callback(SocialLogin{TOKEN, 0}, {});
    }
    // From the Check In screen of the tab to the places, with a login, and the search answered.
    NearbyLocationsView* toPlaces(ViewNavigator* tab = nullptr) {
        tab = tab ? tab : checkInTab.get();
        CheckInView* v = checkIn(tab);
        v->checkIn();
        answerLogin(social.logins.back());
        auto* places = qobject_cast<NearbyLocationsView*>(tab->activeView());
        EXPECT_NE(places, nullptr);
        if (places && !social.requests.empty())
            social.requests.back().callback(json(PLACES), {});
        return places;
    }
    CheckInPostView* toPost(int row, ViewNavigator* tab = nullptr) {
        tab = tab ? tab : checkInTab.get();
        NearbyLocationsView* places = toPlaces(tab);
        places->onRowSelected(row);
        auto* post = qobject_cast<CheckInPostView*>(tab->activeView());
        EXPECT_NE(post, nullptr);
        return post;
    }
};

// ---------------------------------------------------------------------------------------------------------
// The Check In screen

TEST(CheckInScreen, EachActivationLogsAndHandsThePositionOnOnlyOnlineWithALocationService) {
    struct Case {
        const char* name;
        bool online, withService, supported, hasFix;
        bool located;
    };
    const Case cases[] = {
        {"online with a fix", true, true, true, true, true},
        {"online before the first fix", true, true, true, false, true},
        {"offline", false, true, true, true, false},
        {"no location service", true, false, true, false, false},
        {"a device without location", true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckInWorld cw(c.withService);
        cw.location.supported = c.supported;
        if (c.hasFix)
            cw.location.send({48.85, -2.5, 30, 12});
        cw.s->config().setOnline(c.online);
        cw.analytics.clear();
        cw.revisit();

        EXPECT_EQ(cw.analytics.events(), QStringList{AnalyticsEvents::OPENED_CHECK_IN});
        std::vector<RecordingAnalyticsClient::Call> located;
        for (const auto& call : cw.analytics.calls)
            if (call.op == "setLocation")
                located.push_back(call);
        ASSERT_EQ(located.size(), c.located ? 1u : 0u);
        if (!c.located)
            continue;
        const double* n = located[0].numbers;
        if (c.hasFix) { // latitude, longitude, horizontal and vertical accuracy, in this order
            EXPECT_EQ(n[0], 48.85);
            EXPECT_EQ(n[1], -2.5);
            EXPECT_EQ(n[2], 30);
            EXPECT_EQ(n[3], 12);
        } else {
            EXPECT_TRUE(std::isnan(n[0]) && std::isnan(n[1]) && std::isnan(n[2]) && std::isnan(n[3]));
        }
        // The button works all the same.
        cw.checkIn()->checkIn();
        EXPECT_EQ(cw.social.logins.size(), 1u);
    }
}

TEST(CheckInScreen, InitialisesTheClientAtEveryActivationAndAStoredLoginOpensNothing) {
    CheckInWorld cw;
    ASSERT_EQ(cw.social.initIds, std::vector<QString>{APP_ID});
    CheckInView* v = cw.checkIn();

    // A valid stored login, reported without a tap.
    cw.answerLogin(cw.social.inits[0]);
    EXPECT_EQ(cw.checkInTab->length(), 1);
    EXPECT_FALSE(v->openList());

    cw.revisit();
    EXPECT_EQ(cw.social.initIds, (std::vector<QString>{APP_ID, APP_ID}));
    EXPECT_EQ(cw.analytics.events(),
              QStringList({AnalyticsEvents::OPENED_CHECK_IN, AnalyticsEvents::OPENED_CHECK_IN}));
    cw.answerLogin(cw.social.inits[1]);
    EXPECT_EQ(cw.checkInTab->activeView(), v);
}

TEST(CheckInScreen, TheButtonShowsTheLoginPageInOneViewBelowTheTitleBar) {
    CheckInWorld cw;
    CheckInView* v = cw.checkIn();
    v->setScreenGeometry(480, 690, 52);
    QSignalSpy changes(v, &CheckInView::webViewChanged);
    cw.analytics.clear();

    v->checkIn();
    EXPECT_EQ(cw.analytics.events(), QStringList{AnalyticsEvents::USER_CHECKS_IN});
    EXPECT_TRUE(v->openList());
    ASSERT_EQ(cw.webViews.made.size(), 1u);
    TrackedWebView* page = cw.webViews.made[0];
    EXPECT_EQ(v->webView(), page);
    EXPECT_TRUE(page->attached);
    EXPECT_EQ(page->viewPort(), QRect(0, 53, 480, 690));
    ASSERT_EQ(cw.social.logins.size(), 1u);
    EXPECT_EQ(cw.social.loginPermissions[0], QStringList{"publish_checkins"});
    EXPECT_EQ(cw.social.loginViews[0], page);

    // Tapped again while the page shows: the same view, asked again.
    v->checkIn();
    EXPECT_EQ(cw.webViews.made.size(), 1u);
    EXPECT_EQ(cw.social.loginViews, (std::vector<WebView*>{page, page}));
    EXPECT_EQ(cw.analytics.events().count(AnalyticsEvents::USER_CHECKS_IN), 2);
    // The page follows the screen's size.
    v->setScreenGeometry(800, 410, 52);
    EXPECT_EQ(page->viewPort(), QRect(0, 53, 800, 410));
    EXPECT_EQ(changes.count(), 1);

    // The login: the page goes and the places open, with empty view data.
    cw.answerLogin(cw.social.logins[1]);
    EXPECT_EQ(cw.webViews.log, QStringList({"detach", "gone"}));
    EXPECT_EQ(v->webView(), nullptr);
    EXPECT_FALSE(v->openList());
    ASSERT_TRUE(cw.checkInTab->activeViewIs<NearbyLocationsView>());
    EXPECT_TRUE(cw.checkInTab->activeView()->data().fields().isEmpty());
    // The first login's late answer comes to a screen that is gone.
    cw.answerLogin(cw.social.logins[0]);
    EXPECT_EQ(cw.checkInTab->length(), 2);
}

TEST(CheckInScreen, LeavingTakesThePageAwayAndARefusedLoginWaitsForTheNextValidOne) {
    CheckInWorld cw;
    CheckInView* v = cw.checkIn();
    v->checkIn();
    // Refused: nothing changes, the page stays and the tap is remembered.
    cw.social.logins[0](std::nullopt, "the user cancelled");
    EXPECT_NE(v->webView(), nullptr);
    EXPECT_TRUE(v->openList());
    EXPECT_EQ(cw.checkInTab->length(), 1);

    cw.checkInTab->setShown(false);
    EXPECT_EQ(cw.webViews.log, QStringList({"detach", "gone"}));
    EXPECT_EQ(v->webView(), nullptr);

    // Back on the screen, the client reports a login it now holds: the places the reader asked for open.
    cw.checkInTab->setShown(true);
    ASSERT_EQ(cw.social.inits.size(), 2u);
    cw.answerLogin(cw.social.inits[1]);
    EXPECT_TRUE(cw.checkInTab->activeViewIs<NearbyLocationsView>());
    EXPECT_FALSE(v->openList());
}

// ---------------------------------------------------------------------------------------------------------
// The places nearby

TEST(NearbyPlaces, EachActivationSearchesAroundTheLastKnownPositionWhenLoggedIn) {
    struct Case {
        const char* name;
        bool fix;
        double latitude, longitude;
        const char* center;
    };
    const Case cases[] = {
        {"before the first fix", false, 0, 0, "NaN, NaN"},
        {"a fix", true, 48.85, -2.5, "48.85, -2.5"},
        {"whole degrees and many digits", true, 40, -73.98571429, "40, -73.98571429"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckInWorld cw;
        if (c.fix)
            cw.fix(c.latitude, c.longitude);
        NearbyLocationsView* places = cw.toPlaces();
        ASSERT_EQ(cw.social.requests.size(), 1u);
        const FakeSocialClient::Graph& search = cw.social.requests[0];
        EXPECT_EQ(search.path, "search");
        EXPECT_EQ(search.method, "GET");
        EXPECT_EQ(search.parameters,
                  (QVariantMap{{"type", "place"}, {"center", c.center}, {"access_token", TOKEN}}));
        EXPECT_EQ(places->listOfLocations()->count(), 5);

        // Again at the next activation, with the position of then.
        cw.fix(1.5, 2.25);
        cw.revisit();
        ASSERT_EQ(cw.social.requests.size(), 2u);
        EXPECT_EQ(cw.social.requests[1].parameters.value("center"), "1.5, 2.25");
    }

    // Without a current login nothing is asked.
    CheckInWorld cw;
    cw.checkInTab->pushView<NearbyLocationsView>();
    EXPECT_TRUE(cw.social.requests.empty());
    auto* places = qobject_cast<NearbyLocationsView*>(cw.checkInTab->activeView());
    EXPECT_FALSE(places->searching());
    EXPECT_FALSE(places->statusText().isEmpty()) << "the empty list says what to do";
}

TEST(NearbyPlaces, TheAnswerShowsInFullThenTheFilterKeepsNamesHoldingTheText) {
    const QStringList all = {"Café Rouge", "CITY LIBRARY", "Central Park", "The Book Nook", "Library Annex"};
    struct Case {
        QStringList typed; // each a new text of the field, in order
        QStringList shown;
    };
    const Case cases[] = {
        {{}, all},
        {{"LIB"}, {"CITY LIBRARY", "Library Annex"}}, // capitals meet any case
        {{"book"}, {"The Book Nook"}},                // anywhere in the name
        {{"k n"}, {"The Book Nook"}},
        {{" lib"}, {"CITY LIBRARY"}}, // blanks are not trimmed
        {{"CAFÉ"}, {"Café Rouge"}},
        {{"c"}, {"Café Rouge", "CITY LIBRARY", "Central Park"}},
        {{"c", ""}, {}}, // one letter typed and deleted: an empty text lets nothing through
        {{"zz"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join('|').toStdString());
        CheckInWorld cw;
        NearbyLocationsView* places = cw.toPlaces();
        for (const QString& text : c.typed)
            places->setSearchInput(text);
        EXPECT_EQ(places->listOfLocations()->names(), c.shown);
        EXPECT_EQ(places->statusText().isEmpty(), !c.shown.isEmpty());
    }
}

TEST(NearbyPlaces, TypingBeforeAnAnswerDoesNothingAndEachAnswerShowsInFullAgain) {
    CheckInWorld cw;
    cw.checkIn()->checkIn();
    cw.answerLogin(cw.social.logins[0]);
    auto* places = qobject_cast<NearbyLocationsView*>(cw.checkInTab->activeView());
    ASSERT_NE(places, nullptr);
    EXPECT_TRUE(places->searching());
    places->setSearchInput("lib");
    EXPECT_EQ(places->listOfLocations()->count(), 0);

    // The answer shows every place though the field holds text, until the text changes.
    cw.social.requests[0].callback(json(PLACES), {});
    EXPECT_FALSE(places->searching());
    EXPECT_EQ(places->listOfLocations()->count(), 5);
    places->setSearchInput("libr");
    EXPECT_EQ(places->listOfLocations()->names(), QStringList({"CITY LIBRARY", "Library Annex"}));

    // A failed search keeps the list; the next answer replaces the places, unfiltered.
    cw.revisit();
    cw.social.requests[1].callback(std::nullopt, "expired");
    EXPECT_EQ(places->listOfLocations()->count(), 2);
    cw.revisit();
    cw.social.requests[2].callback(json(R"([{"id": "7", "name": "Quiet Corner", "category": "Cafe"}])"), {});
    EXPECT_EQ(places->listOfLocations()->names(), QStringList{"Quiet Corner"});
    places->setSearchInput("libra");
    EXPECT_EQ(places->listOfLocations()->count(), 0);

    // An empty answer: nothing to list, and the screen says so.
    cw.revisit();
    cw.social.requests[3].callback(QJsonValue(QJsonArray()), {});
    EXPECT_EQ(places->listOfLocations()->count(), 0);
    EXPECT_EQ(places->statusText(), "No places were found near you.");
}

TEST(NearbyPlaces, ARowOpensThePostWithItsPlaceRecord) {
    CheckInWorld cw;
    NearbyLocationsView* places = cw.toPlaces();
    places->setSearchInput("annex");
    places->onRowSelected(0);
    ASSERT_TRUE(cw.checkInTab->activeViewIs<CheckInPostView>());
    const QVariantMap item = cw.checkInTab->activeView()->data().value("item").toMap();
    EXPECT_EQ(item.value("id"), "1005");
    EXPECT_EQ(item.value("name"), "Library Annex");
    EXPECT_EQ(item.value("location").toMap().value("latitude").toDouble(), 48.85);
    auto* post = qobject_cast<CheckInPostView*>(cw.checkInTab->activeView());
    EXPECT_EQ(post->placeName(), "Library Annex");
    EXPECT_EQ(post->placeDetail(), "Library");
}

// ---------------------------------------------------------------------------------------------------------
// The post

TEST(CheckInPost, PostsThePlaceItsOwnCoordinatesAndTheNote) {
    struct Case {
        int row;
        const char* note;
        const char* place;
        const char* coordinates;
    };
    const Case cases[] = {
        {0, "", "1001", R"({"latitude":"0","longitude":"-73.5"})"}, // an empty note still posts
        {1, "Reading Hamlet here", "1002", R"({"latitude":"40.7532","longitude":"-73.9822"})"},
        {3, "Line one\nline two", "1004", R"({"latitude":"51.5","longitude":"-0.1275"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        CheckInWorld cw;
        cw.fix(10.25, 20.5); // the device's position is not the place's
        CheckInPostView* post = cw.toPost(c.row);
        post->setNote(c.note);
        post->done();
        ASSERT_EQ(post->dialog()->kind(), CheckInPostView::CONFIRMATION);
        EXPECT_EQ(post->dialog()->buttons(), QStringList({"Cancel", "Post"}));
        post->dialog()->press(1);
        EXPECT_FALSE(post->dialog()->isOpen());
        ASSERT_EQ(cw.social.requests.size(), 2u);
        const FakeSocialClient::Graph& sent = cw.social.requests[1];
        EXPECT_EQ(sent.path, "me/checkins");
        EXPECT_EQ(sent.method, "POST");
        EXPECT_EQ(sent.parameters, (QVariantMap{{"access_token", TOKEN},
                                                {"place", c.place},
                                                {"coordinates", c.coordinates},
                                                {"message", c.note}}));
    }
}

TEST(CheckInPost, CoordinatesTextIsExactlyTheTemplate) {
    EXPECT_EQ(CheckInPostView::coordinatesText(0, -73.5), R"({"latitude":"0","longitude":"-73.5"})");
    EXPECT_EQ(CheckInPostView::coordinatesText(0.1 + 0.2, 1e-7),
              R"({"latitude":"0.30000000000000004","longitude":"0.0000001"})");
    EXPECT_EQ(CheckInPostView::coordinatesText(NAN, 180), R"({"latitude":"NaN","longitude":"180"})");
}

TEST(CheckInPost, CancelSendsNothingARefusedPostMayBeConfirmedAgain) {
    CheckInWorld cw;
    CheckInPostView* post = cw.toPost(2);
    post->setNote("Picnic and Plato");
    post->done();
    post->dialog()->press(0); // Cancel
    EXPECT_FALSE(post->dialog()->isOpen());
    EXPECT_EQ(cw.social.requests.size(), 1u) << "only the search";
    EXPECT_EQ(post->note(), "Picnic and Plato");

    post->done();
    post->dialog()->press(1);
    ASSERT_EQ(cw.social.requests.size(), 2u);
    EXPECT_TRUE(post->posting());
    // While the post is on its way a second one is not asked for.
    post->done();
    EXPECT_FALSE(post->dialog()->isOpen());

    cw.social.requests[1].callback(std::nullopt, "refused");
    EXPECT_FALSE(post->posting());
    EXPECT_FALSE(post->dialog()->isOpen());
    EXPECT_EQ(post->note(), "Picnic and Plato");
    EXPECT_TRUE(cw.checkInTab->activeViewIs<CheckInPostView>());

    post->done();
    post->dialog()->press(1);
    ASSERT_EQ(cw.social.requests.size(), 3u);
    EXPECT_EQ(cw.social.requests[2].parameters, cw.social.requests[1].parameters);
    cw.social.requests[2].callback(json(R"({"id": "99"})"), {});
    EXPECT_EQ(post->dialog()->kind(), CheckInPostView::SUCCESS);
    EXPECT_EQ(post->dialog()->buttons(), QStringList{"OK"});
}

TEST(CheckInPost, SuccessOkGoesBackToTheFirstScreenOfItsStack) {
    // On the Check In tab: back to the Check In screen.
    {
        CheckInWorld cw;
        CheckInPostView* post = cw.toPost(1);
        post->done();
        post->dialog()->press(1);
        cw.social.requests.back().callback(QJsonValue(true), {}); // whatever it holds
        ASSERT_TRUE(post->dialog()->isOpen());
        post->dialog()->press(0);
        EXPECT_EQ(cw.checkInTab->length(), 1);
        EXPECT_TRUE(cw.checkInTab->activeViewIs<CheckInView>());
    }
    // Pushed onto the product tab by the quick menu: back to the subjects screen there.
    {
        CheckInWorld cw;
        cw.checkInTab->setShown(false);
        cw.productTab->setShown(true);
        cw.productTab->activeView()->menu()->press("Check In");
        ASSERT_TRUE(cw.productTab->activeViewIs<CheckInView>());
        CheckInPostView* post = cw.toPost(4, cw.productTab.get());
        ASSERT_EQ(cw.productTab->length(), 4);
        post->done();
        post->dialog()->press(1);
        cw.social.requests.back().callback(json("{}"), {});
        post->dialog()->press(0);
        EXPECT_EQ(cw.productTab->length(), 1);
        EXPECT_TRUE(cw.productTab->activeViewIs<FirstScreen>());
        EXPECT_EQ(cw.checkInTab->length(), 1);
    }
}

TEST(CheckInPost, TheBackKeyLeavesAlertsOpenButTakesThemAlongWhenItGoesBack) {
    CheckInWorld cw;
    CheckInPostView* post = cw.toPost(0);
    QPointer<ModalDialog> confirmation = post->dialog();

    // With the quick menu shown the key only hides the menu; the alert stays.
    post->done();
    post->menuKey();
    cw.checkInTab->backKey();
    EXPECT_FALSE(post->menuShown());
    EXPECT_TRUE(post->dialog()->isOpen());
    EXPECT_TRUE(cw.checkInTab->activeViewIs<CheckInPostView>());

    // The next goes back, and the alert goes with the screen: its buttons no longer post anything.
    cw.checkInTab->backKey();
    EXPECT_TRUE(cw.checkInTab->activeViewIs<NearbyLocationsView>());
    ASSERT_FALSE(confirmation.isNull());
    EXPECT_FALSE(confirmation->isOpen());
    confirmation->press(1);
    EXPECT_EQ(cw.social.requests.size(), 2u) << "the search and the next screen's search only";

    // A post whose screen went back before the answer: the success is nobody's to show.
    auto* places = qobject_cast<NearbyLocationsView*>(cw.checkInTab->activeView());
    cw.social.requests.back().callback(json(PLACES), {});
    places->onRowSelected(1);
    auto* again = qobject_cast<CheckInPostView*>(cw.checkInTab->activeView());
    again->done();
    again->dialog()->press(1);
    cw.checkInTab->backKey();
    cw.social.requests.back().callback(json("{}"), {});
    EXPECT_TRUE(cw.checkInTab->activeViewIs<NearbyLocationsView>());
    EXPECT_FALSE(cw.checkInTab->activeView()->dialog()->isOpen());
}

TEST(CheckInScreens, MenuKeyTogglesTheQuickMenuAndTheBackKeyHidesItBeforeGoingBack) {
    CheckInWorld cw;
    cw.toPost(0);
    // From the post screen down to the Check In screen, which is the first of its tab.
    for (const char* screen : {"CheckInPostView", "NearbyLocationsView"}) {
        SCOPED_TRACE(screen);
        View* v = cw.checkInTab->activeView();
        ASSERT_EQ(v->screenName(), screen);
        const int length = cw.checkInTab->length();
        v->menuKey();
        EXPECT_TRUE(v->menuShown());
        v->menuKey();
        EXPECT_FALSE(v->menuShown());
        v->menuKey();
        cw.checkInTab->backKey();
        EXPECT_FALSE(v->menuShown());
        EXPECT_EQ(cw.checkInTab->length(), length);
        cw.checkInTab->backKey();
        EXPECT_EQ(cw.checkInTab->length(), length - 1);
    }
    EXPECT_TRUE(cw.checkInTab->activeViewIs<CheckInView>());
}

} // namespace
