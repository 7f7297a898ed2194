// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestServices.h"
#include "viewpresenters/SearchViewPresentor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;
using bl::test::TestWorld;

namespace {

const QString INDEX_FILE = QStringLiteral("/opt/brightleaf/assets/catalogs/preloaded_search_db.xml");

const char* INDEX_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
<item><name>hamlet.xml</name><folder>hamlet</folder><author>William Shakespeare</author><title>Hamlet</title><parent>shakespeare</parent></item>
<item><name>emma.xml</name><folder>emma</folder><author>Jane Austen</author><title>Emma</title><parent>lit</parent><offline>true</offline></item>
<item><name>lear.xml</name><folder>lear</folder><author>William Shakespeare</author><title>The Tragedy of King Lear</title><parent>shakespeare</parent></item>
</items>)";

QStringList folders(const CatalogueItems& items) {
    QStringList out;
    for (const auto& i : items)
        out << i.text(CatalogueItem::FOLDER);
    return out;
}

CatalogueItem by(const char* folder, const char* author) {
    CatalogueItem i{{"folder", folder}};
    if (author)
        i.set(CatalogueItem::AUTHOR, QString::fromUtf8(author));
    return i;
}

} // namespace

TEST(SearchViewPresentorTest, LoadsTheIndexAsReadWithoutEverShowingLoading) {
    TestWorld world;
    world.loader.serve(INDEX_FILE, QString::fromUtf8(INDEX_XML));
    SearchViewPresentor presenter(world.make());
    QSignalSpy complete(&presenter, &SearchViewPresentor::complete);
    QSignalSpy notices(&presenter, &BaseViewPresenter::propertyChange);

    presenter.loadAllData();
    EXPECT_FALSE(presenter.hasState());
    EXPECT_EQ(world.loader.requests, QStringList{INDEX_FILE});
    world.scheduler.runPending();

    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(notices.count(), 0);
    EXPECT_FALSE(presenter.hasState());
    ASSERT_TRUE(presenter.hasData());
    EXPECT_EQ(folders(presenter.data()), QStringList({"hamlet", "emma", "lear"})); // file order
    for (const auto& i : presenter.data()) {
        EXPECT_FALSE(i.has(CatalogueItem::TITLE2));
        EXPECT_FALSE(i.has(CatalogueItem::RAUTHOR));
    }
    EXPECT_TRUE(presenter.data()[1].isOffline());
}

TEST(SearchViewPresentorTest, AKeptArraySendsCompleteWithoutReading) {
    TestWorld world;
    SearchViewPresentor presenter(world.make());
    QSignalSpy complete(&presenter, &SearchViewPresentor::complete);
    presenter.setData({by("a", "X"), by("b", "Y")});
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(presenter.count(), 2);
    presenter.setData({});
    EXPECT_EQ(complete.count(), 2); // an empty array too
    EXPECT_TRUE(world.loader.requests.isEmpty());
}

TEST(SearchViewPresentorTest, ReadErrorsAreRetriedThreeTimesFurtherApartThenGivenUp) {
    TestWorld world;
    SearchViewPresentor presenter(world.make());
    QSignalSpy complete(&presenter, &SearchViewPresentor::complete);
    presenter.loadAllData();
    world.scheduler.runPending();
    EXPECT_EQ(world.loader.requests.size(), 1);

    // Each attempt is due 500, 1000 and 2000 ms after the failure before it.
    const std::pair<long long, int> timeline[] = {{499, 1},  {500, 2},  {1499, 2},
                                                  {1500, 3}, {3499, 3}, {3500, 4}};
    long long at = 0;
    for (const auto& [time, requests] : timeline) {
        world.scheduler.advance(time - at);
        at = time;
        EXPECT_EQ(world.loader.requests.size(), requests) << "at " << time << " ms";
    }
    EXPECT_EQ(presenter.retries(), 3);
    world.scheduler.advance(3'600'000);
    EXPECT_EQ(world.loader.requests.size(), 4);
    EXPECT_EQ(world.scheduler.pendingTimers(), 0);
    EXPECT_EQ(complete.count(), 0);
    EXPECT_FALSE(presenter.hasData());
    EXPECT_FALSE(presenter.hasState());

    // A new load starts with a fresh allowance.
    world.loader.serve(INDEX_FILE, QString::fromUtf8(INDEX_XML));
    presenter.loadAllData();
    world.scheduler.runPending();
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(presenter.retries(), 0);
}

TEST(SearchViewPresentorTest, ARetryThatSucceedsDeliversOnce) {
    TestWorld world;
    SearchViewPresentor presenter(world.make());
    QSignalSpy complete(&presenter, &SearchViewPresentor::complete);
    presenter.loadAllData();
    world.scheduler.advance(500); // first retry fails too
    world.loader.serve(INDEX_FILE, QString::fromUtf8(INDEX_XML));
    world.scheduler.advance(1000);
    EXPECT_EQ(world.loader.requests.size(), 3);
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(presenter.count(), 3);
    world.scheduler.advance(10'000);
    EXPECT_EQ(world.loader.requests.size(), 3);
    EXPECT_EQ(complete.count(), 1);
}

TEST(SearchViewPresentorTest, AMalformedIndexIsNotReadAgain) {
    TestWorld world;
    world.loader.serve(INDEX_FILE, "<items><item><title>Emma</items>");
    SearchViewPresentor presenter(world.make());
    QSignalSpy complete(&presenter, &SearchViewPresentor::complete);
    presenter.loadAllData();
    world.scheduler.advance(60'000);
    EXPECT_EQ(world.loader.requests.size(), 1);
    EXPECT_EQ(complete.count(), 0);
    EXPECT_FALSE(presenter.hasData());
}

TEST(SearchViewPresentorTest, ADroppedPresenterLeavesNoRetryBehind) {
    TestWorld world;
    Services& services = world.make();
    auto presenter = std::make_unique<SearchViewPresentor>(services);
    presenter->loadAllData();
    world.scheduler.runPending();
    EXPECT_EQ(world.scheduler.pendingTimers(), 1);
    presenter.reset();
    EXPECT_EQ(world.scheduler.pendingTimers(), 0);
    world.scheduler.advance(10'000);
    EXPECT_EQ(world.loader.requests.size(), 1);
}

TEST(SearchViewPresentorTest, FilterArrayKeepsTheFirstItemOfEachText) {
    struct Case {
        const char* what;
        CatalogueItems items;
        QString field;
        QStringList kept;
    };
    const Case cases[] = {
        {"one author, many guides",
         {by("a", "Ann Lee"), by("b", "Bo Ray"), by("c", "Ann Lee"), by("d", "Bo Ray")},
         "author",
         {"a", "b"}},
        {"case counts",
         {by("a", "ann lee"), by("b", "Ann Lee"), by("c", "ANN LEE")},
         "author",
         {"a", "b", "c"}},
        {"every character counts",
         {by("a", "Ann Lee"), by("b", "Ann Lee "), by("c", "Ann  Lee")},
         "author",
         {"a", "b", "c"}},
        {"empty and missing are one text",
         {by("a", ""), by("b", "X"), by("c", nullptr), by("d", "")},
         "author",
         {"a", "b"}},
        {"empty array", {}, "author", {}},
        {"another field", {by("a", "X"), by("b", "Y"), by("a", "Z")}, "folder", {"a", "b"}},
    };
    for (const auto& c : cases) {
        const CatalogueItems before = c.items;
        EXPECT_EQ(folders(SearchViewPresentor::filterArray(c.items, c.field)), c.kept) << c.what;
        EXPECT_EQ(c.items, before) << c.what;
    }
    // The field defaults to the author.
    EXPECT_EQ(folders(SearchViewPresentor::filterArray({by("a", "X"), by("b", "X")})), QStringList{"a"});
    // The item kept is the first one itself, with all its texts.
    const CatalogueItems kept = SearchViewPresentor::filterArray({by("a", "X"), by("b", "X")});
    EXPECT_EQ(kept.front(), by("a", "X"));
}
