// SPDX-License-Identifier: GPL-3.0-or-later
// The reading screen against fakes of the web view, the ad extension and analytics, with the real converter
// and a real profile database in a temporary folder.
#include "ane/AdMarvel.h"
#include "convertor/ReadingPage.h"
#include "convertor/XMLConvertor.h"
#include "sql/SQLManager.h"
#include "sql/SyncSQLManager.h"
#include "support/EventLoop.h"
#include "support/FakeAdExtension.h"
#include "support/FakeWebView.h"
#include "support/FirstScreen.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "views/ReadingView.h"
#include "views/ViewNavigator.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// Drives the reading screen through its navigator and compares its state with what the fakes and
// the database recorded. ReadingWorld wires the fakes into the test services, parses a guide and
// pushes the screen, and the tests then play the browser's part by finishing page loads by hand. A
// successful load sets off the asynchronous bookmark query and, where the ad bridge exists, shows
// the banner. State that depends on the database is therefore read only after waiting for the
// query's answer.
QString readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Four entries: Plot Overview, two summary sections, Quiz.
QString tidewater() {
    return readFile(sourceDir() + "/tests/convertor/golden/tidewater.xml");
}
// A guide with nothing but a plot overview, so its contents hold one entry and there is nowhere to
// step to.
const QString SINGLE = QStringLiteral(
    "<book id=\"one\"><plotoverview><headchapter>What Happens</headchapter><bodytext>Only this.</bodytext>"
    "</plotoverview></book>");
const QString URL = QStringLiteral("lit/tidewater/tidewater.xml");

struct ReadingWorld {
    // The fakes outlive the registry, whose instances unsubscribe from them.
    FakeAdExtension ads;
    RecordingAnalyticsClient analytics;
    FakeWebViewFactory webViews;
    TestWorld w;
    Services* s = nullptr;
    // Built on the services in w and declared after it, so it is destroyed first and its screens
    // go while the services still exist.
    std::unique_ptr<ViewNavigator> nav;
    std::shared_ptr<TocData> td;

    explicit ReadingWorld(int dpi = 240, int os = DPIUtil::ANDROID, int height = 800) {
        // The ports have to be filled before make builds the services from them.
        w.ports.adExtension = &ads;
        w.ports.analytics = &analytics;
        w.ports.webViews = &webViews;
        s = &w.make();
        s->dpi().dpi = dpi;
        s->dpi().os = os;
        s->dpi().screenHeight = height;
        nav = std::make_unique<ViewNavigator>(*s, "Brightleaf", ViewClass::of<FirstScreen>());
        // Shown means that this tab is in front. Hiding and showing it again is how a test
        // deactivates and reactivates the screen.
        nav->setShown(true);
    }
    // The bridge is created at the first request for it. Tests that look at the banner call this
    // before opening a screen, because the screen skips its banner calls while no bridge exists.
    AdMarvel& makeAdBridge() { return s->instance<AdMarvel>(); }

    // Pushes a reading screen on the guide's entry at `entry`, as the table of contents does.
    ReadingView* open(const QString& guide, int entry) {
        GuideParseResult parsed = parseGuide(guide);
        EXPECT_TRUE(parsed.document) << parsed.error.toStdString();
        td = std::make_shared<TocData>();
        td->document = parsed.document;
        td->contents = buildContents(*parsed.document, s->instance<XMLConvertor>());
        // The index runs over the whole contents in reading order, so in the four-entry guide 3 is
        // the quiz. An index past the end gives null.
        const ContentsEntry* chosen = td->contents.at(entry);
        EXPECT_NE(chosen, nullptr);
        td->xml = chosen->data;
        td->section = chosen->label;
        auto data = std::make_shared<ViewData>();
        data->set("td", QVariant::fromValue(TocDataPtr(td)));
        data->set("url", URL);
        data->set("title", "Tidewater");
        data->set("author", "Mara Ollen");
        nav->pushView<ReadingView>(data);
        auto* view = qobject_cast<ReadingView*>(nav->activeView());
        // The bar's 78 pixels are taken off 800, which leaves 722. Tests that need other
        // measurements set them again after opening.
        view->setScreenGeometry(480, 800 - 78, 78);
        return view;
    }
    // Every activation makes a new web view, so this is the newest one; a reference taken earlier
    // keeps pointing to the older view.
    FakeWebView& web() { return *webViews.last(); }
    // Lets the page finish loading, then waits for the bookmark query's answer.
    void loadAndAnswer() {
        bool answered = false;
        // Connected before the load finishes, so that the answer cannot slip past unseen.
        auto c = QObject::connect(&s->instance<SQLManager>(), &SQLManager::bookmarkLoaded,
                                  [&] { answered = true; });
        web().finishLoad();
        EXPECT_TRUE(waitFor([&] { return answered; }));
        // The slot writes to a local variable by reference and must not outlive this call.
        QObject::disconnect(c);
    }
    // Reads the bookmark's section index through the synchronous manager, or -1 if the guide has
    // none. The query before it serves only as a barrier, and its own answer is not looked at.
    int storedBookmark() {
        // The asynchronous manager runs statements in order: once a query answers, earlier writes are done.
        SQLManager& m = s->instance<SQLManager>();
        bool answered = false;
        auto c = QObject::connect(&m, &SQLManager::bookmarkLoaded, [&] { answered = true; });
        m.selectBookmarked({0, URL, {}});
        EXPECT_TRUE(waitFor([&] { return answered; }));
        QObject::disconnect(c);
        return s->instance<SyncSQLManager>().getBookmarkIndex(URL);
    }
};

// One row of the arrow table: where the screen opens, which arrows are enabled there, which step
// is taken, and what index and arrows must follow.
struct ArrowCase {
    const char* name;
    bool single;
    int open;
    bool previous, next; // at opening
    int step;            // -1 previous, +1 next, 0 none
    int indexAfter;
    bool previousAfter, nextAfter;
};

class Arrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(Arrows, FollowThePositionInTheSequence) {
    const ArrowCase& c = GetParam();
    ReadingWorld rw;
    ReadingView* v = rw.open(c.single ? SINGLE : tidewater(), c.open);
    EXPECT_EQ(v->sectionIndex(), c.open);
    EXPECT_EQ(v->previousEnabled(), c.previous);
    EXPECT_EQ(v->nextEnabled(), c.next);
    // Opening has already put a page into the web view, so only the growth from here on is
    // compared.
    const int pages = rw.web().pages.size();
    if (c.step < 0)
        v->previous();
    else if (c.step > 0)
        v->next();
    EXPECT_EQ(v->sectionIndex(), c.indexAfter);
    EXPECT_EQ(v->previousEnabled(), c.previousAfter);
    EXPECT_EQ(v->nextEnabled(), c.nextAfter);
    // A step that moves shows one new page; one that cannot move shows none.
    EXPECT_EQ(rw.web().pages.size(), pages + (c.indexAfter != c.open ? 1 : 0));
}

// The four-entry guide has indexes 0 to 3: onto_last starts at 2, steps to 3 and loses its next
// arrow. The one-entry guide opens with next enabled, and taking that step leaves the index at 0
// but enables previous.
INSTANTIATE_TEST_SUITE_P(
    ReadingView, Arrows,
    ::testing::Values(ArrowCase{"first", false, 0, false, true, 0, 0, false, true},
                      ArrowCase{"middle", false, 1, true, true, 0, 1, true, true},
                      ArrowCase{"last", false, 3, true, false, 0, 3, true, false},
                      ArrowCase{"onto_last", false, 2, true, true, +1, 3, true, false},
                      ArrowCase{"onto_first", false, 1, true, true, -1, 0, false, true},
                      ArrowCase{"back_from_last", false, 3, true, false, -1, 2, true, true},
                      ArrowCase{"single_entry", true, 0, false, true, 0, 0, false, true},
                      ArrowCase{"single_entry_next", true, 0, false, true, +1, 0, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingView, EveryStepForwardCountsAPageViewAndNoStepBackDoes) {
    ReadingWorld rw;
    ReadingView* v = rw.open(SINGLE, 0);
    v->next(); // nothing to step onto, still a page view
    // A second screen on another guide, stepping from 1 back to 0. This adds no page view, so the
    // count stays at the one from the first screen.
    rw.open(tidewater(), 1)->previous();
    // Counts over everything recorded so far, so the numbers below are running totals.
    auto views = [&] {
        return std::count_if(rw.analytics.calls.begin(), rw.analytics.calls.end(),
                             [](const auto& c) { return c.op == "logPageView"; });
    };
    EXPECT_EQ(views(), 1);
    // The active screen stands at 0 after the step back, so this is a real step and brings the
    // total to 2.
    qobject_cast<ReadingView*>(rw.nav->activeView())->next();
    EXPECT_EQ(views(), 2);
}

TEST(ReadingView, QuizEntriesGoThroughTheQuizConversionInAnyLetterCase) {
    ReadingWorld rw;
    ReadingView* v = rw.open(tidewater(), 3);
    EXPECT_TRUE(v->isQuiz());
    EXPECT_TRUE(rw.web().pages.last().contains("id=\"thetest\"")) << "the quiz form";
    v->previous();
    EXPECT_FALSE(v->isQuiz());
    EXPECT_FALSE(rw.web().pages.last().contains("id=\"thetest\""));

    // The same entry under a label in other letter case.
    auto td = std::make_shared<TocData>(*rw.td);
    // Only the label in the copied contents changes, while the copied section name keeps its old
    // spelling. Finding the new spelling below shows that the screen takes the label from the
    // contents.
    td->contents.otherList.front().label = "qUIZ";
    auto data = std::make_shared<ViewData>();
    data->set("td", QVariant::fromValue(TocDataPtr(td)));
    rw.nav->pushView<ReadingView>(data);
    auto* again = qobject_cast<ReadingView*>(rw.nav->activeView());
    EXPECT_EQ(again->section(), "qUIZ");
    EXPECT_TRUE(again->isQuiz());
    EXPECT_TRUE(rw.web().pages.last().contains("id=\"thetest\""));
}

TEST(ReadingView, TextSizeRunsFromFiveToFiftyAndIsSharedByEveryReadingScreen) {
    ReadingWorld rw;
    ReadingView* v = rw.open(tidewater(), 0);
    EXPECT_EQ(v->fontSize(), 15);
    EXPECT_TRUE(rw.web().pages.last().contains("font-size:15pt; "));
    // Each step is 5 points, so three of them lead from 15 to 30.
    for (int i = 0; i < 3; ++i)
        v->larger();
    EXPECT_EQ(v->fontSize(), 30);
    // The new size is applied by a statement run in the page already on display, not by composing
    // the page again.
    EXPECT_EQ(rw.web().statements.last(), ReadingPage::fontSizeStatement(30));
    // Ten more steps would reach 80; the size stops at 50.
    for (int i = 0; i < 10; ++i)
        v->larger();
    EXPECT_EQ(v->fontSize(), 50);
    EXPECT_EQ(rw.web().statements.last(), ReadingPage::fontSizeStatement(50)) << "still run at the limit";
    // Twelve steps down from 50 would end at -10; the size stops at 5, and the step up after it
    // gives 10.
    for (int i = 0; i < 12; ++i)
        v->smaller();
    EXPECT_EQ(v->fontSize(), 5);
    v->larger();

    // The next screen, and every page it composes, starts from the size the last one left.
    ReadingView* next = rw.open(tidewater(), 1);
    EXPECT_EQ(next->fontSize(), 10);
    EXPECT_TRUE(rw.web().pages.last().contains("font-size:10pt; "));
}

// Pixels taken off the screen height at three moments: on activation before any ad, with an ad and
// the menu closed, and with the menu open.
struct ReserveCase {
    int dpi;
    int activation, menuClosed, menuOpened;
};

TEST(ReadingView, PageAreaLeavesTheReserveOfItsDensityAndMoment) {
    const ReserveCase cases[] = {{160, 45, 95, 95}, {240, 68, 143, 242}, {320, 90, 190, 190}};
    for (const ReserveCase& c : cases) {
        SCOPED_TRACE(c.dpi);
        // A fresh world for each density, because the density is set while the world is being
        // built.
        ReadingWorld rw(c.dpi);
        AdMarvel& ads = rw.makeAdBridge();
        ReadingView* v = rw.open(tidewater(), 1);
        const int bar = 60, height = 700;
        v->setScreenGeometry(480, height, bar);
        // The page begins one pixel below the bar and gives up the reserve in height: at density
        // 240 on activation, 700 - 68 = 632. The web view must have been given the same rectangle.
        auto expectReserve = [&](int reserve) {
            EXPECT_EQ(v->pageArea(), QRect(0, bar + 1, 480, height - reserve));
            EXPECT_EQ(rw.web().viewPort(), v->pageArea());
        };
        expectReserve(c.activation);
        // The arrival of the first ad is what replaces the activation reserve with the larger one.
        rw.ads.report(AdMarvelEvent::AD_RECEIVED);
        expectReserve(c.menuClosed);

        v->menuKey(); // opening the menu hides the banner
        EXPECT_TRUE(v->menuShown());
        EXPECT_FALSE(ads.adVisible());
        expectReserve(c.menuOpened);
        // An ad that arrives while the menu is open must not bring back the closed-menu reserve.
        // Density 240 is the row that can tell, with 242 against 143.
        rw.ads.report(AdMarvelEvent::AD_RECEIVED);
        expectReserve(c.menuOpened);

        v->menuKey();
        EXPECT_FALSE(v->menuShown());
        EXPECT_TRUE(ads.adVisible());
        expectReserve(c.menuClosed);

        v->menuKey();
        // True means that the screen used the key itself; false leaves it to the navigator to go
        // back.
        EXPECT_TRUE(v->backKey()) << "the back key closes the menu first";
        EXPECT_FALSE(v->menuShown());
        EXPECT_TRUE(ads.adVisible());
        expectReserve(c.menuClosed);
        EXPECT_FALSE(v->backKey()) << "then it goes back";
    }
}

TEST(ReadingView, BannerGoesToItsSystemsPlaceAfterEachPageLoad) {
    struct Case {
        int os;
        int height;
        QRect banner;
    };
    // The top edge follows the screen height: on Android 800 - 142 = 658 and 1280 - 142 = 1138, on
    // iOS 480 - 93 = 387. The banner's size depends on the system as well.
    const Case cases[] = {{DPIUtil::ANDROID, 800, QRect(0, 658, 480, 75)},
                          {DPIUtil::ANDROID, 1280, QRect(0, 1138, 480, 75)},
                          {DPIUtil::IOS, 480, QRect(0, 387, 320, 50)}};
    for (const Case& c : cases) {
        ReadingWorld rw(240, c.os, c.height);
        AdMarvel& ads = rw.makeAdBridge();
        rw.open(tidewater(), 0);
        EXPECT_FALSE(ads.adVisible()) << "not before the page has loaded";
        rw.web().finishLoad();
        EXPECT_TRUE(ads.adVisible());
        EXPECT_EQ(QRect(ads.x(), ads.y(), ads.width(), ads.height()), c.banner);

        rw.nav->popView(); // leaving hides it
        EXPECT_FALSE(ads.adVisible());
    }
}

TEST(ReadingView, WithoutTheAdBridgeEveryBannerCallIsSkipped) {
    ReadingWorld rw;
    // The bridge is deliberately not made here. Loading, menu, back key and leaving all reach for
    // the banner in other tests, and the extension must hear of none of them.
    ReadingView* v = rw.open(tidewater(), 0);
    rw.web().finishLoad();
    v->menuKey();
    v->backKey();
    rw.nav->popView();
    EXPECT_TRUE(rw.ads.calls.empty());
}

TEST(ReadingView, EachActivationStartsAfreshAtTheChosenEntryInANewWebView) {
    ReadingWorld rw;
    ReadingView* v = rw.open(tidewater(), 1);
    EXPECT_TRUE(v->hidesTabBar());
    EXPECT_EQ(v->section(), "Part One: The Harbour");
    EXPECT_EQ(v->backCaption(), "TOC");
    // Kept as a pointer because web() will return the second view after the screen has been
    // reactivated.
    FakeWebView* first = &rw.web();
    EXPECT_TRUE(first->attached);
    // Changes both position and text size before leaving. Only the size survives: the screen
    // returns to entry 1, but at 15 + 5 = 20 points.
    v->next();
    v->larger();

    rw.nav->setShown(false); // another tab
    EXPECT_FALSE(first->attached);
    rw.nav->setShown(true);
    ASSERT_EQ(rw.webViews.made.size(), 2u);
    EXPECT_EQ(v->sectionIndex(), 1);
    EXPECT_EQ(v->section(), "Part One: The Harbour");
    EXPECT_TRUE(rw.web().pages.last().contains("font-size:20pt; "));
    EXPECT_TRUE(rw.web().attached);
    EXPECT_FALSE(v->bookmarkSelected());

    // The one page view comes from the step forward. Hiding ends the timed event and showing
    // starts it anew, so the reading time is measured per activation.
    EXPECT_EQ(rw.analytics.lines(),
              QStringList({"startTimedEvent Read a brightleaf", "logPageView",
                           "endTimedEvent Read a brightleaf", "startTimedEvent Read a brightleaf"}));
    // Title and author are the values handed over when the screen was pushed.
    const AnalyticsParams params{{"Title", "Tidewater"}, {"Author", "Mara Ollen"}};
    EXPECT_EQ(rw.analytics.calls.front().params, params);
}

TEST(ReadingView, OneBookmarkPerGuideFollowsTheToggle) {
    ReadingWorld rw;
    ReadingView* v = rw.open(tidewater(), 1);
    rw.loadAndAnswer();
    EXPECT_FALSE(v->bookmarkSelected());

    // Selection and marker change at once, while the database write runs in the background;
    // storedBookmark waits for it.
    v->toggleBookmark();
    EXPECT_TRUE(v->bookmarkSelected());
    EXPECT_EQ(rw.web().statements.last(), ReadingPage::showMarkerStatement());
    EXPECT_EQ(rw.storedBookmark(), 1);

    // Stepping away deselects the toggle and the new page's marker stays hidden.
    v->next();
    EXPECT_FALSE(v->bookmarkSelected());
    // Cleared so that the emptiness check below covers only what this page load runs.
    rw.web().statements.clear();
    rw.loadAndAnswer();
    EXPECT_FALSE(v->bookmarkSelected());
    EXPECT_TRUE(rw.web().statements.isEmpty());
    // Where the guide's bookmark lies is known apart from the toggle, which tells whether it lies
    // on the section being shown.
    EXPECT_EQ(v->bookmarkedIndex(), 1);

    // Set here, the bookmark moves: still one, on this section.
    v->toggleBookmark();
    // The index goes from 1 to 2 by moving the single bookmark, so section 1 must be found
    // unmarked when the reader steps back to it.
    EXPECT_EQ(rw.storedBookmark(), 2);
    EXPECT_EQ(rw.s->instance<SyncSQLManager>().getBookmarkIndex(URL), 2);

    // Stepping back and forth: the toggle comes back once the query answers.
    v->previous();
    rw.loadAndAnswer();
    EXPECT_FALSE(v->bookmarkSelected());
    v->next();
    // Drops earlier statements, so that the list must hold exactly the one that shows the marker
    // after the answer.
    rw.web().statements.clear();
    rw.loadAndAnswer();
    EXPECT_TRUE(v->bookmarkSelected());
    EXPECT_EQ(rw.web().statements, QStringList{ReadingPage::showMarkerStatement()});

    v->toggleBookmark();
    EXPECT_FALSE(v->bookmarkSelected());
    EXPECT_EQ(rw.web().statements.last(), ReadingPage::hideMarkerStatement());
    // Toggling on the bookmarked section removes the bookmark, and -1 means that none is stored
    // for the guide.
    EXPECT_EQ(rw.storedBookmark(), -1);
}

TEST(ReadingView, AnAnswerForASectionAlreadyLeftOnlyTellsWhereTheBookmarkIs) {
    ReadingWorld rw;
    // Stored before the screen opens, so the bookmark is known only to the database and has to
    // come in through the query.
    rw.s->instance<SQLManager>().addBookmarked({2, URL, {}});
    ReadingView* v = rw.open(tidewater(), 2);
    bool answered = false;
    QObject::connect(&rw.s->instance<SQLManager>(), &SQLManager::bookmarkLoaded, [&] { answered = true; });
    rw.web().finishLoad(); // asks for section 2's bookmark...
    v->next();             // ...and the reader is on section 3 before the answer comes
    rw.web().statements.clear();
    // The answer to the query from section 2 arrives while the index is 3. It must update the
    // known place without selecting the toggle or marking the wrong page.
    ASSERT_TRUE(waitFor([&] { return answered; }));
    EXPECT_EQ(v->bookmarkedIndex(), 2);
    EXPECT_FALSE(v->bookmarkSelected());
    EXPECT_TRUE(rw.web().statements.isEmpty());

    // Setting it here moves the existing bookmark rather than adding a second.
    v->toggleBookmark();
    // The stored index changes from 2 to 3, which needs the place learned from the late answer.
    EXPECT_EQ(rw.storedBookmark(), 3);
}

TEST(ReadingView, AFailedPageLoadAsksNothingAndStopsWaiting) {
    ReadingWorld rw;
    AdMarvel& ads = rw.makeAdBridge();
    ReadingView* v = rw.open(tidewater(), 0);
    EXPECT_TRUE(v->pageLoading());
    // Stays false unless a bookmark query is answered, which after a failed load would mean that
    // the screen had asked.
    bool answered = false;
    QObject::connect(&rw.s->instance<SQLManager>(), &SQLManager::bookmarkLoaded, [&] { answered = true; });
    // Reports the load as failed. The screen must stop showing progress, remember the failure and
    // keep the banner hidden.
    rw.web().finishLoad(false);
    EXPECT_FALSE(ads.adVisible());
    EXPECT_FALSE(v->pageLoading());
    EXPECT_TRUE(v->pageFailed());
    // Gives a wrongly started query 200 ms to answer. Running out of time is the expected outcome
    // here, so the wait's own result is not checked.
    waitFor([&] { return answered; }, 200);
    EXPECT_FALSE(answered);
}

} // namespace
