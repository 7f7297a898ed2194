// SPDX-License-Identifier: GPL-3.0-or-later
// The category and titles-by-author screens over fakes, with a real profile database in a temporary folder.
#include "analytics/AnalyticsEvents.h"
#include "ane/AdMarvel.h"
#include "sql/SyncSQLManager.h"
#include "support/FakeAdExtension.h"
#include "support/FirstScreen.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "views/CategoryView.h"
#include "views/TitleOpening.h"
#include "views/TitlesByAuthorView.h"
#include "views/TocView.h"
#include "views/ViewNavigator.h"

#include <QRect>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

QString item(const QString& title, const QString& author, const QString& folder, bool offline = false) {
    return QString("<item><name>%3.xml</name><folder>%3</folder><author>%2</author><title>%1</title>"
                   "<parent>drama</parent>%4</item>")
        .arg(title, author, folder, offline ? "<offline>true</offline>" : "");
}

// Authors: one with three guides, one of three letters, one missing; titles with leading articles, a digit,
// an accented capital and a quotation mark.
const QString CATALOGUE =
    "<items>" + item("The Wild Duck", "Henrik Ibsen", "wildduck") +
    item("Hedda Gabler", "Henrik Ibsen", "hedda", true) +
    item("A Doll's House", "Henrik Ibsen", "dollshouse") + item("Medea", "Eur", "medea") +
    item("Anonymous Play", "", "anon") + item("1984 on Stage", "Orwell Adapted", "stage1984") +
    item("Électre", "Jean Giraudoux", "electre") + item("\"Art\"", "Yasmina Reza", "art") + "</items>";

struct CategoryWorld {
    FakeAdExtension ads;
    RecordingAnalyticsClient analytics;
    TestWorld w;
    Services* s = nullptr;
    std::unique_ptr<ViewNavigator> nav;

    explicit CategoryWorld(int os = DPIUtil::ANDROID, int dpi = 240) {
        w.ports.adExtension = &ads;
        w.ports.analytics = &analytics;
        s = &w.make();
        s->dpi().os = os;
        s->dpi().dpi = dpi;
        s->dpi().screenHeight = 800;
        w.loader.serve(s->config().assetUrl("catalogs/drama_content.xml"), CATALOGUE);
        nav = std::make_unique<ViewNavigator>(*s, "Brightleaf", ViewClass::of<FirstScreen>());
        nav->setShown(true);
    }
    CategoryView* open() {
        nav->pushView<CategoryView>(std::make_shared<ViewData>(
            ViewData{{"title", "Drama"}, {"dataUrl", "catalogs/drama_content.xml"}}));
        auto* v = qobject_cast<CategoryView*>(nav->activeView());
        EXPECT_EQ(v->viewState(), CategoryView::LOADING);
        w.scheduler.runPending();
        return v;
    }
    static QStringList shown(CatalogueItemList* list, const QString& field) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->at(i).text(field);
        return out;
    }
};

TEST(CategoryScreen, TitlesThenAuthorsEachOnceInTheirOrder) {
    CategoryWorld cw;
    CategoryView* v = cw.open();
    EXPECT_EQ(v->viewState(), CategoryView::TITLES);
    EXPECT_TRUE(v->titlesSelected());
    EXPECT_EQ(CategoryWorld::shown(v->list(), "title2"),
              QStringList({"\"Art\"", "1984 on Stage", "Anonymous Play", "Doll's House, A", "Hedda Gabler",
                           "Medea", "Wild Duck, The", "Électre"}));

    v->showAuthors();
    EXPECT_TRUE(v->authorsSelected());
    // Ibsen once (the file's first of his items), no empty author; the short author has no key and sorts
    // first.
    EXPECT_EQ(CategoryWorld::shown(v->list(), "author"),
              QStringList({"Eur", "Orwell Adapted", "Jean Giraudoux", "Henrik Ibsen", "Yasmina Reza"}));
    EXPECT_EQ(v->list()->at(3).title(), "The Wild Duck");
    EXPECT_EQ(v->list()->at(0).text("rauthor"), "");

    // Pressing the current mode again changes nothing; going back and forth finds every author again.
    v->showAuthors();
    EXPECT_EQ(v->list()->count(), 5);
    v->showTitles();
    v->showAuthors();
    EXPECT_EQ(v->list()->count(), 5);
}

TEST(CategoryScreen, LetterJumpFindsTheFirstShownRowOfTheLetter) {
    CategoryWorld cw;
    CategoryView* v = cw.open();
    const struct {
        const char* letter;
        int row;
    } titles[] = {{"A", 2}, {"D", 3}, {"W", 6}, {"E", -1}, {"#", -1}, {"Z", -1}};
    for (const auto& c : titles)
        EXPECT_EQ(v->rowForLetter(c.letter), c.row) << c.letter;

    v->showAuthors();
    // rauthor is the family name first; a three-letter author has no key and is never a target.
    EXPECT_EQ(v->rowForLetter("I"), 3);
    EXPECT_EQ(v->rowForLetter("E"), -1);
    QList<int> rows;
    QObject::connect(v, &CategoryView::scrollToRow, [&](int r) { rows << r; });
    v->letterSelected("R");
    v->letterSelected("Q");
    EXPECT_EQ(rows, QList<int>{v->rowForLetter("R")});

    // Through the strip: a press on its "I" row jumps there, and the band shows while it is down.
    Alphabet* strip = v->alphabet();
    const int iRow = strip->symbolHeight() + strip->vGapHalf() + 7 * (strip->symbolHeight() + strip->vGap());
    ASSERT_EQ(strip->getLetter(iRow, strip->stripHeight()), "I");
    strip->touchBegin(iRow, strip->stripHeight());
    EXPECT_TRUE(v->bandShown());
    EXPECT_EQ(rows.last(), 3);
    strip->touchEnd();
    EXPECT_FALSE(v->bandShown());
    strip->mouseDown(iRow, strip->stripHeight());
    strip->mouseLeave();
    EXPECT_FALSE(v->bandShown());
}

TEST(CategoryScreen, ChoosingATitleFollowsTheOpeningRuleAndAnAuthorOpensTheirTitles) {
    CategoryWorld cw;
    CategoryView* v = cw.open();
    cw.s->config().setOnline(false);
    v->onRowSelected(3); // not stored, offline
    EXPECT_TRUE(v->dialog()->isOpen());
    EXPECT_EQ(v->dialog()->kind(), TitleOpening::NO_CONNECTION);
    EXPECT_EQ(v->selectedRow(), 3);
    v->dialog()->press(0);
    EXPECT_EQ(v->selectedRow(), -1) << "so that the same row can be chosen again";

    cw.s->config().setOnline(true);
    v->onRowSelected(3);
    ASSERT_TRUE(cw.nav->activeViewIs<TocView>());
    const ViewData& toc = cw.nav->activeView()->data();
    EXPECT_EQ(toc.text("url"), "drama/dollshouse/dollshouse.xml");
    EXPECT_EQ(toc.text("back"), "Title");
    EXPECT_EQ(cw.analytics.events().last(), AnalyticsEvents::SELECTED_BY_TITLE);

    // Back, in "authors": Ibsen's row hands every item of the subject over.
    cw.nav->popView();
    auto* again = qobject_cast<CategoryView*>(cw.nav->activeView());
    EXPECT_EQ(again->list()->count(), 8) << "the kept list, not loaded again";
    again->showAuthors();
    again->onRowSelected(3);
    auto* byAuthor = qobject_cast<TitlesByAuthorView*>(cw.nav->activeView());
    ASSERT_NE(byAuthor, nullptr);
    EXPECT_EQ(byAuthor->title(), "Henrik Ibsen");
    EXPECT_EQ(byAuthor->backCaption(), "Drama");
    EXPECT_EQ(byAuthor->dataPtr()->value("arr").value<CatalogueItems>().size(), 8u);
    EXPECT_EQ(CategoryWorld::shown(byAuthor->list(), "title"),
              QStringList({"The Wild Duck", "Hedda Gabler", "A Doll's House"}));

    // Coming back, the list and its mode agree: authors, each once.
    cw.nav->popView();
    auto* restored = qobject_cast<CategoryView*>(cw.nav->activeView());
    EXPECT_TRUE(restored->authorsSelected());
    EXPECT_EQ(restored->list()->count(), 5);
}

TEST(CategoryScreen, BannerAtItsPlacementAndOutOfTheMenusWay) {
    struct Case {
        int os, dpi;
        QRect banner;
        int margin;
    };
    const Case cases[] = {{DPIUtil::ANDROID, 240, QRect(0, 725, 480, 75), 75},
                          {DPIUtil::ANDROID, 160, QRect(0, 725, 480, 75), 48},
                          {DPIUtil::IOS, 320, QRect(0, 383, 320, 50), 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        CategoryWorld cw(c.os, c.dpi);
        AdMarvel& ads = cw.s->instance<AdMarvel>();
        CategoryView* v = cw.open();
        EXPECT_TRUE(ads.adVisible());
        EXPECT_EQ(QRect(ads.x(), ads.y(), ads.width(), ads.height()), c.banner);
        EXPECT_EQ(v->listBottomMargin(), 0);
        cw.ads.report(AdMarvelEvent::AD_RECEIVED);
        EXPECT_EQ(v->listBottomMargin(), c.margin);

        v->menuKey();
        EXPECT_FALSE(ads.adVisible());
        EXPECT_TRUE(v->backKey());
        EXPECT_TRUE(ads.adVisible());
        EXPECT_FALSE(v->menuShown());
        v->goBack();
        EXPECT_FALSE(ads.adVisible());
        EXPECT_EQ(cw.analytics.events().last(), AnalyticsEvents::BACK_TO_SUBJECTS);
    }
}

TEST(TitlesByAuthorScreen, ContainmentInAnyCaseInTheOrderGiven) {
    CategoryWorld cw;
    const CatalogueItems arr = {{{"title", "One"},
                                 {"author", "Ann Writerson"},
                                 {"parent", "lit"},
                                 {"folder", "one"},
                                 {"name", "one.xml"}},
                                {{"title", "Two"}, {"author", "Someone Else"}},
                                {{"title", "Three"}, {"author", "Bo Teller & Ann Writer"}},
                                {{"title", "Four"}, {"author", "ann writer"}}};
    cw.nav->pushView<TitlesByAuthorView>(
        std::make_shared<ViewData>(ViewData{{"arr", QVariant::fromValue(arr)}, {"author", "Ann Writer"}}));
    auto* v = qobject_cast<TitlesByAuthorView*>(cw.nav->activeView());
    EXPECT_EQ(CategoryWorld::shown(v->list(), "title"), QStringList({"One", "Three", "Four"}));
    EXPECT_EQ(v->backCaption(), "Search") << "no back caption given";

    v->onRowSelected(0);
    ASSERT_TRUE(cw.nav->activeViewIs<TocView>());
    EXPECT_EQ(cw.analytics.events().last(), AnalyticsEvents::SELECTED_BY_AUTHOR);
    cw.nav->popView();
    qobject_cast<TitlesByAuthorView*>(cw.nav->activeView())->goBack();
    EXPECT_EQ(cw.analytics.events().last(), AnalyticsEvents::BACK_TO_TITLES);
}

} // namespace
