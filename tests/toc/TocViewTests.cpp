// SPDX-License-Identifier: GPL-3.0-or-later
// The table-of-contents screen over fakes of the loader, files, analytics and the browser, with a real
// profile database in a temporary folder.
#include "analytics/AnalyticsEvents.h"
#include "sql/SQLManager.h"
#include "sql/SyncSQLManager.h"
#include "support/EventLoop.h"
#include "support/FakeSystemBrowser.h"
#include "support/FirstScreen.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "utils/GuideFiles.h"
#include "views/FavoritesView.h"
#include "views/ReadingView.h"
#include "views/TocView.h"
#include "views/ViewNavigator.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

const QString PATH = QStringLiteral("lit/tidewater/tidewater.xml");

QString tidewater() {
    QFile f(sourceDir() + "/tests/convertor/golden/tidewater.xml");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

struct TocWorld {
    RecordingAnalyticsClient analytics;
    FakeSystemBrowser browser;
    TestWorld w;
    Services* s = nullptr;
    std::unique_ptr<ViewNavigator> nav;

    explicit TocWorld(int os = DPIUtil::ANDROID, const QString& site = {}) {
        if (!site.isEmpty())
            w.env.settings.webSite = site;
        w.ports.analytics = &analytics;
        w.ports.browser = &browser;
        s = &w.make();
        s->dpi().os = os;
        nav = std::make_unique<ViewNavigator>(*s, "Brightleaf", ViewClass::of<FirstScreen>());
        nav->setShown(true);
    }
    QString server(const QString& path) const { return s->config().SERVER_ROOT + path; }
    QString asset(const QString& path) const { return s->config().assetUrl("offline/" + path); }

    TocView* push(ViewDataPtr data) {
        nav->pushView<TocView>(std::move(data));
        return qobject_cast<TocView*>(nav->activeView());
    }
    static ViewDataPtr record(std::initializer_list<std::pair<const QString, QVariant>> extra = {}) {
        auto d = std::make_shared<ViewData>(ViewData{{"title", "Tidewater"},
                                                     {"author", "Mara Ollen"},
                                                     {"back", "Title"},
                                                     {"url", PATH},
                                                     {"dataUrl", PATH}});
        for (const auto& [k, v] : extra)
            d->set(k, v);
        return d;
    }
    // Opens the guide from the content server and lets it load.
    TocView* pushLoaded(ViewDataPtr data = record()) {
        w.loader.serve(server(data->text("dataUrl")), tidewater());
        TocView* v = push(std::move(data));
        w.scheduler.runPending();
        return v;
    }
    void bookmark(int index) {
        SQLManager& m = s->instance<SQLManager>();
        m.addBookmarked({index, PATH, {}});
        bool answered = false;
        auto c = QObject::connect(&m, &SQLManager::bookmarkLoaded, [&] { answered = true; });
        m.selectBookmarked({0, PATH, {}});
        EXPECT_TRUE(waitFor([&] { return answered; }));
        QObject::disconnect(c);
    }
    ReadingView* reading() const { return qobject_cast<ReadingView*>(nav->activeView()); }
    // What the screens asked the loader for (the shipped guides' list, read as the library opens, left out).
    QStringList guideRequests() const {
        QStringList out;
        for (const QString& r : w.loader.requests)
            if (!r.contains("/catalogs/"))
                out << r;
        return out;
    }
};

struct SourceCase {
    const char* name;
    std::initializer_list<std::pair<const QString, QVariant>> fields;
    QString dataUrl;
    enum { Server, Asset, Complete } where;
    QString asked; // path or address handed to the loader, before its place is added
};

TEST(TocViewSource, EachWayOfOpeningLoadsFromItsPlace) {
    const QString file = "file:///data/brightleaf/" + GuideFiles::storedName(PATH);
    const SourceCase cases[] = {
        {"library_preloaded",
         {{"hideFavorites", true}, {"isPreloaded", true}},
         "Lit/Tidewater/Tidewater.xml",
         SourceCase::Asset,
         "lit/tidewater/tidewater.xml"},
        {"library_stored", {{"hideFavorites", true}, {"isOnline", false}}, file, SourceCase::Complete, file},
        {"library_kept", {{"hideFavorites", true}, {"isOnline", true}}, PATH, SourceCase::Server, PATH},
        {"preloaded",
         {{"isPreloaded", true}},
         "Lit/Tidewater/Tidewater.xml",
         SourceCase::Asset,
         "Lit/Tidewater/Tidewater.xml"},
        {"stored", {{"isDownloaded", true}}, file, SourceCase::Complete, file},
        {"server", {}, PATH, SourceCase::Server, PATH},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TocWorld tw;
        ViewDataPtr data = TocWorld::record(c.fields);
        data->set("dataUrl", c.dataUrl);
        tw.push(data);
        const QString expected = c.where == SourceCase::Server  ? tw.server(c.asked)
                                 : c.where == SourceCase::Asset ? tw.asset(c.asked)
                                                                : c.asked;
        EXPECT_EQ(tw.guideRequests(), QStringList{expected});
    }
}

TEST(TocViewSource, ComingBackShowsTheCachedGuideWithoutLoadingIt) {
    TocWorld tw;
    TocView* v = tw.pushLoaded();
    ASSERT_TRUE(v->model()->hasData());
    v->onItemSelected(2);
    ASSERT_NE(tw.reading(), nullptr);
    tw.nav->popView();
    auto* again = qobject_cast<TocView*>(tw.nav->activeView());
    EXPECT_TRUE(again->model()->hasData());
    EXPECT_EQ(again->model()->sectionCount(), 4);
    EXPECT_EQ(tw.guideRequests().size(), 1);

    // A cache of another address is not this guide's.
    ViewDataPtr other = TocWorld::record();
    other->set("cachedData", again->dataPtr()->value("cachedData"));
    other->set("dataUrl", "lit/else/else.xml");
    tw.push(other);
    EXPECT_EQ(tw.guideRequests().size(), 2);
}

TEST(TocViewBookmark, OpensTheReadingScreenOnceAtTheBookmarkedEntry) {
    struct Case {
        int bookmark;
        const char* section; // nullptr: nothing opens
    };
    const Case cases[] = {{0, "Plot Overview"}, {2, "Part Two"}, {3, "Quiz"}, {4, nullptr}, {40, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bookmark);
        TocWorld tw;
        tw.bookmark(c.bookmark);
        TocView* v = tw.pushLoaded();
        EXPECT_EQ(v->goToIndex(), c.bookmark);
        if (!c.section) {
            EXPECT_EQ(tw.reading(), nullptr);
            continue;
        }
        ASSERT_NE(tw.reading(), nullptr);
        EXPECT_EQ(tw.reading()->section(), c.section);
        EXPECT_EQ(tw.reading()->backCaption(), "TOC");
        // Back at the contents, which stay: no second jump while this visit lasts.
        tw.nav->popView();
        EXPECT_NE(qobject_cast<TocView*>(tw.nav->activeView()), nullptr);
        tw.nav->setShown(false);
        tw.nav->setShown(true);
        EXPECT_EQ(tw.reading(), nullptr);
        // A new visit of the guide opens it again.
        tw.nav->popView();
        tw.pushLoaded();
        EXPECT_NE(tw.reading(), nullptr);
    }
}

TEST(TocViewKeeping, ButtonsBeforeAndAfterTheGuideHasLoaded) {
    TocWorld tw;
    tw.w.loader.setHold(true);
    tw.w.loader.serve(tw.server(PATH), tidewater());
    TocView* v = tw.push(TocWorld::record());
    EXPECT_TRUE(v->favoritesVisible());
    EXPECT_TRUE(v->downloadVisible());

    // Still loading: only the event, no entry, no window, the download button stays.
    v->favoritesClicked();
    v->downloadButtonClicked();
    EXPECT_EQ(tw.analytics.events(),
              QStringList({AnalyticsEvents::SET_FAVORITE, AnalyticsEvents::SET_FAVORITE}));
    EXPECT_FALSE(v->dialog()->isOpen());
    EXPECT_TRUE(v->downloadVisible());
    EXPECT_FALSE(tw.s->instance<SyncSQLManager>().isInFavorites(PATH));

    while (tw.w.loader.heldCount() > 0)
        tw.w.loader.answerNext();
    tw.w.scheduler.runPending();
    v->favoritesClicked();
    EXPECT_EQ(v->dialog()->kind(), TocView::ALREADY_DOWNLOADED);
    EXPECT_EQ(v->dialog()->buttons(), QStringList({"Go to My Library", "Close"}));
    EXPECT_TRUE(tw.s->instance<SyncSQLManager>().isInFavorites(PATH));
    EXPECT_FALSE(tw.s->instance<SyncSQLManager>().isInFavoritesDownloaded(PATH));
    v->dialog()->press(1);
    EXPECT_FALSE(v->dialog()->isOpen());

    v->downloadButtonClicked();
    EXPECT_EQ(v->dialog()->kind(), TocView::DOWNLOAD_WINDOW);
    EXPECT_FALSE(v->downloadVisible());
    EXPECT_TRUE(tw.s->instance<SyncSQLManager>().isInFavoritesDownloaded(PATH));
    tw.w.scheduler.runPending();
    EXPECT_TRUE(tw.w.storage.files.contains(GuideFiles::storedName(PATH)));

    // A stored guide shows no download button when the screen comes again.
    tw.push(TocWorld::record());
    EXPECT_FALSE(qobject_cast<TocView*>(tw.nav->activeView())->downloadVisible());
    // Opened from My Library: no keep button.
    tw.push(TocWorld::record({{"hideFavorites", true}, {"isOnline", true}}));
    EXPECT_FALSE(qobject_cast<TocView*>(tw.nav->activeView())->favoritesVisible());
}

TEST(TocViewKeeping, TheWindowsLeadToMyLibraryBySystem) {
    {
        TocWorld android(DPIUtil::ANDROID);
        TocView* v = android.pushLoaded();
        v->favoritesClicked();
        v->dialog()->press(0);
        EXPECT_TRUE(android.nav->activeViewIs<FavoritesView>());
    }
    {
        TocWorld ios(DPIUtil::IOS);
        QSignalSpy tabs(ios.nav.get(), &ViewNavigator::tabChangeRequested);
        TocView* v = ios.pushLoaded();
        v->downloadButtonClicked();
        v->dialog()->press(0);
        ASSERT_EQ(tabs.size(), 1);
        const auto event = tabs.front().at(0).value<TabNavigatorEvent>();
        EXPECT_EQ(event.index, 2);
        EXPECT_FALSE(event.popToTop);
        EXPECT_FALSE(v->dialog()->isOpen());
        EXPECT_TRUE(ios.nav->activeViewIs<TocView>());
    }
}

TEST(TocViewSharing, LinkAndShareAddressesAreEncoded) {
    struct Case {
        QString site, path, link, facebook, twitter;
    };
    const Case cases[] = {
        {"https://www.example.org/brightleaf", "lit/frankenstein/frankenstein.xml",
         "https://www.example.org/brightleaf/lit/frankenstein",
         "https://www.facebook.com/"
         "share.php?u=https%3A%2F%2Fwww.example.org%2Fbrightleaf%2Flit%2Ffrankenstein",
         "https://twitter.com/home?status=https%3A%2F%2Fwww.example.org%2Fbrightleaf%2Flit%2Ffrankenstein"},
        {"https://www.example.org/brightleaf/", "lit/a b&c#d+e/x.xml",
         "https://www.example.org/brightleaf/lit/a b&c#d+e",
         "https://www.facebook.com/"
         "share.php?u=https%3A%2F%2Fwww.example.org%2Fbrightleaf%2Flit%2Fa%20b%26c%23d%2Be",
         "https://twitter.com/"
         "home?status=https%3A%2F%2Fwww.example.org%2Fbrightleaf%2Flit%2Fa%20b%26c%23d%2Be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        TocWorld tw(DPIUtil::IOS, c.site);
        TocView* v = tw.push(TocWorld::record({{"url", c.path}}));
        EXPECT_EQ(v->getLink(), c.link);
        v->shareClicked();
        EXPECT_TRUE(v->actionsShown());
        v->shareOnFacebook();
        EXPECT_FALSE(v->actionsShown());
        v->shareOnTwitter();
        EXPECT_EQ(tw.browser.opened, QStringList({c.facebook, c.twitter}));
        EXPECT_EQ(tw.analytics.events(), QStringList({AnalyticsEvents::SHARE, AnalyticsEvents::SHARE}));
    }
}

TEST(TocViewSharing, TheShareWindowOpensTheChosenPageAndLogsNothing) {
    TocWorld tw(DPIUtil::ANDROID);
    TocView* v = tw.push(TocWorld::record());
    ShareWindow* share = v->shareWindow();
    const QString link = v->getLink();
    v->shareClicked();
    EXPECT_FALSE(v->actionsShown()) << "no menu of actions on Android";
    ASSERT_TRUE(share->isOpen());
    EXPECT_EQ(share->title(), "Information");
    share->selectFacebook();
    share->onOkPressed();
    EXPECT_FALSE(share->isOpen());

    v->shareClicked();
    EXPECT_FALSE(share->facebookSelected()) << "each opening starts with nothing chosen";
    share->onOkPressed(); // nothing chosen: Twitter
    v->shareClicked();
    share->selectTwitter();
    share->onCancelPressed();
    EXPECT_EQ(tw.browser.opened, QStringList({ShareWindow::facebookAddress("https://www.facebook.com", link),
                                              ShareWindow::twitterAddress("https://twitter.com", link)}));
    EXPECT_TRUE(tw.analytics.events().isEmpty());
}

TEST(TocViewKeys, BackKeyClosesTheOpenWindowThenTheMenuThenGoesBack) {
    TocWorld tw(DPIUtil::ANDROID);
    TocView* v = tw.pushLoaded();
    v->favoritesClicked();
    v->menuKey();
    tw.nav->backKey();
    EXPECT_FALSE(v->dialog()->isOpen());
    EXPECT_TRUE(v->menuShown());

    v->shareClicked();
    tw.nav->backKey();
    EXPECT_FALSE(v->shareWindow()->isOpen());
    EXPECT_TRUE(tw.browser.opened.isEmpty()) << "closing is not sharing";
    EXPECT_TRUE(v->menuShown());
    tw.nav->backKey();
    EXPECT_FALSE(v->menuShown());
    EXPECT_TRUE(tw.nav->activeViewIs<TocView>());

    // After the share window closed itself, the back key is as with no window open.
    v->shareClicked();
    v->shareWindow()->onCancelPressed();
    tw.nav->backKey();
    EXPECT_TRUE(tw.nav->activeViewIs<FirstScreen>());
}

TEST(TocViewReading, ChoosingAnEntryCountsAPageViewAndHandsOverTheGuide) {
    TocWorld tw;
    TocView* v = tw.pushLoaded();
    v->onItemSelected(3);
    ReadingView* r = tw.reading();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->section(), "Quiz");
    EXPECT_TRUE(r->isQuiz());
    EXPECT_EQ(r->sectionCount(), 4);
    EXPECT_EQ(r->dataPtr()->text("url"), PATH);
    EXPECT_EQ(r->dataPtr()->text("title"), "Tidewater");
    EXPECT_EQ(tw.analytics.lines().first(), "logPageView");
    tw.nav->popView();
    qobject_cast<TocView*>(tw.nav->activeView())->goBack();
    EXPECT_TRUE(tw.nav->activeViewIs<FirstScreen>());
    EXPECT_EQ(tw.analytics.events().last(), AnalyticsEvents::BACK_TO_TITLES);
}

} // namespace
