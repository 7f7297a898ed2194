// SPDX-License-Identifier: GPL-3.0-or-later
// The search screen over fakes on virtual time, with a real profile database in a temporary folder: the
// start 80 ms after activation, the two result lists as the text changes, the kept text and index, and
// where a chosen result leads.
#include "analytics/AnalyticsEvents.h"
#include "sql/SyncSQLManager.h"
#include "support/FirstScreen.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "utils/GuideFiles.h"
#include "views/SearchView.h"
#include "views/TitleOpening.h"
#include "views/TitlesByAuthorView.h"
#include "views/TocView.h"
#include "views/ViewNavigator.h"

#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

QString item(const QString& title, const QString& author, const QString& folder) {
    return QString("<item><name>%3.xml</name><folder>%3</folder><author>%2</author><title>%1</title>"
                   "<parent>lit</parent></item>")
        .arg(title, author, folder);
}

// Three guides by one author, far apart; "ham" inside a word of a title and of an author, and at a title's
// start after a title it sorts behind; a space before "Sa" in a title but not in an author; an accented and
// an unaccented capital; an empty author; a character outside the basic plane (two UTF-16 code units).
const QString INDEX =
    "<items>" + item("Shame", "Salman Rushdie", "shame") + item("Hamlet", "William Shakespeare", "hamlet") +
    item("Brighton Rock", "Graham Greene", "brighton") +
    item("The Tempest", "William Shakespeare", "tempest") + item("Électre", "Jean Giraudoux", "electre") +
    item("Electra", "Sophocles", "electra") + item("Death of a Salesman", "Arthur Miller", "salesman") +
    item("Beowulf", "", "beowulf") + item("Macbeth", "William Shakespeare", "macbeth") +
    item("Clefs: \U0001D11E and \U0001D122", "Ann Staff", "clefs") + "</items>";
constexpr size_t INDEX_SIZE = 10;

struct SearchWorld {
    RecordingAnalyticsClient analytics;
    TestWorld w;
    Services* s = nullptr;
    std::unique_ptr<ViewNavigator> nav;
    QString indexUrl;

    // As the Search tab (the screen is its first) or, with pushed, on top of the product tab's subjects.
    explicit SearchWorld(bool pushed = false) {
        w.ports.analytics = &analytics;
        s = &w.make();
        indexUrl = s->config().assetUrl(SearchViewPresentor::INDEX_PATH);
        w.loader.serve(indexUrl, INDEX);
        if (pushed) {
            nav = std::make_unique<ViewNavigator>(*s, "Brightleaf", ViewClass::of<FirstScreen>());
            nav->setShown(true);
            nav->pushView<SearchView>();
        } else {
            nav = std::make_unique<ViewNavigator>(*s, "Search", ViewClass::of<SearchView>());
            nav->setShown(true);
        }
    }
    SearchView* view() const { return qobject_cast<SearchView*>(nav->activeView()); }
    // The start delay, then the read.
    SearchView* ready() {
        w.scheduler.advance(SearchView::START_DELAY_MS);
        w.scheduler.runPending();
        return view();
    }
    int indexReads() const { return static_cast<int>(w.loader.requests.count(indexUrl)); }
    static QStringList shown(CatalogueItemList* list, const QString& field) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->at(i).text(field);
        return out;
    }
    QStringList authors() const { return shown(view()->authors(), CatalogueItem::AUTHOR); }
    QStringList titles() const { return shown(view()->titles(), CatalogueItem::TITLE); }
};

TEST(SearchScreen, TextsMatchInLowerCaseAnywhereInIndexOrderFromThreeCodeUnits) {
    struct Case {
        const char* text;
        bool listsShown;
        QStringList authors, titles;
        QString hint;
    };
    const Case cases[] = {
        {"", true, {}, {}, SearchView::HINT_TYPE_MORE},
        {"ha", false, {}, {}, SearchView::HINT_TYPE_MORE},
        // Inside words too, in the index's order ("Shame" comes first there).
        {"ham", true, {"Graham Greene"}, {"Shame", "Hamlet"}, ""},
        {"HAM", true, {"Graham Greene"}, {"Shame", "Hamlet"}, ""},
        {"hAmL", true, {}, {"Hamlet"}, ""},
        // The space counts: only a space followed by "sa" matches.
        {" sa", true, {}, {"Death of a Salesman"}, ""},
        {"sal", true, {"Salman Rushdie"}, {"Death of a Salesman"}, ""},
        // Accented letters match only themselves, in either case.
        {"éle", true, {}, {"Électre"}, ""},
        {"ÉLE", true, {}, {"Électre"}, ""},
        {"ele", true, {}, {"Electra"}, ""},
        // An author with three guides is listed once.
        {"shakespeare", true, {"William Shakespeare"}, {}, ""},
        // One character of two UTF-16 code units is still too short; with a third unit it searches.
        {"\U0001D11E", false, {}, {}, SearchView::HINT_TYPE_MORE},
        {"\U0001D11E ", true, {}, {"Clefs: \U0001D11E and \U0001D122"}, ""},
        {"zzz", true, {}, {}, SearchView::HINT_NO_MATCHES},
    };
    SearchWorld sw;
    SearchView* v = sw.ready();
    ASSERT_TRUE(v->resultsShown());
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(text.toStdString());
        v->textEdited(text);
        EXPECT_EQ(v->listsShown(), c.listsShown);
        EXPECT_EQ(sw.authors(), c.authors);
        EXPECT_EQ(sw.titles(), c.titles);
        EXPECT_EQ(v->authorsShown(), c.listsShown && !c.authors.isEmpty());
        EXPECT_EQ(v->titlesShown(), c.listsShown && !c.titles.isEmpty());
        EXPECT_EQ(v->hint(), c.hint);
    }
}

TEST(SearchScreen, DeletingToTwoCharactersHidesTheListsAndTypingOnShowsTheMatchesAgain) {
    SearchWorld sw;
    SearchView* v = sw.ready();
    // As typed and deleted one character at a time: narrowing, widening again, and through the short texts.
    const struct {
        const char* text;
        bool shown;
        QStringList titles;
    } steps[] = {{"h", false, {}},
                 {"ha", false, {}},
                 {"ham", true, {"Shame", "Hamlet"}},
                 {"haml", true, {"Hamlet"}},
                 {"ham", true, {"Shame", "Hamlet"}},
                 {"ha", false, {}},
                 {"ham", true, {"Shame", "Hamlet"}},
                 {"hame", true, {"Shame"}},
                 {"ame", true, {"Shame"}},
                 {"am", false, {}},
                 {"", true, {}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        v->textEdited(step.text);
        EXPECT_EQ(v->listsShown(), step.shown);
        EXPECT_EQ(v->titlesShown(), !step.titles.isEmpty());
        EXPECT_EQ(sw.titles(), step.titles);
    }
}

TEST(SearchScreen, StartsEightyMillisecondsAfterActivationOnTheSchedulersClock) {
    SearchWorld sw;
    sw.w.loader.setHold(true);
    SearchView* v = sw.view();
    EXPECT_EQ(v->title(), "Search");
    EXPECT_EQ(v->viewState(), SearchView::LOADING);
    sw.w.scheduler.advance(SearchView::START_DELAY_MS - 1);
    EXPECT_EQ(sw.indexReads(), 0);
    // Typed before the index is there: the lists are built through the text when it arrives.
    v->textEdited("ham");
    sw.w.scheduler.advance(1);
    EXPECT_EQ(sw.indexReads(), 1);
    EXPECT_FALSE(v->resultsShown()) << "until the read completes";
    EXPECT_FALSE(v->fieldFocused());
    ASSERT_TRUE(sw.w.loader.answerNext());
    sw.w.scheduler.runPending();
    EXPECT_TRUE(v->resultsShown());
    EXPECT_EQ(v->viewState(), SearchView::DEFAULT);
    EXPECT_TRUE(v->fieldFocused());
    EXPECT_EQ(sw.titles(), QStringList({"Shame", "Hamlet"}));

    // Another tab shown before the delay has passed: nothing is read, and the record keeps the text but no
    // index, so that the next visit reads it.
    SearchWorld early;
    early.w.scheduler.advance(50);
    early.view()->textEdited("mac");
    early.nav->setShown(false);
    early.w.scheduler.advance(1000);
    EXPECT_EQ(early.indexReads(), 0);
    EXPECT_EQ(early.view()->data().text(SearchView::SEARCH_TEXT), "mac");
    EXPECT_FALSE(early.view()->data().has(SearchView::ARR));
    early.nav->setShown(true);
    early.w.scheduler.advance(SearchView::START_DELAY_MS);
    early.w.scheduler.runPending();
    EXPECT_EQ(early.indexReads(), 1);
    EXPECT_EQ(early.titles(), QStringList{"Macbeth"});
}

TEST(SearchScreen, AnIndexThatCannotBeReadLeavesTheResultsHiddenWithoutAWord) {
    for (const bool malformed : {false, true}) {
        SCOPED_TRACE(malformed ? "malformed" : "unreadable");
        SearchWorld sw;
        if (malformed)
            sw.w.loader.serve(sw.indexUrl, "<items><item>");
        else
            sw.w.loader.fail(sw.indexUrl);
        SearchView* v = sw.view();
        sw.w.scheduler.advance(60'000);
        EXPECT_FALSE(v->resultsShown());
        EXPECT_EQ(v->hint(), "");
        EXPECT_FALSE(v->dialog()->isOpen());
        v->textEdited("ham");
        v->onTitleSelected(0);
        v->onAuthorSelected(0);
        EXPECT_EQ(sw.nav->activeView(), v) << "nothing to choose";
    }
}

TEST(SearchScreen, ComingBackFindsTheTextTheCaretAtItsEndAndTheSameResultsWithoutReading) {
    SearchWorld sw(true);
    SearchView* v = sw.ready();
    v->textEdited("william sh");
    v->textEdited("william shakespeare");
    v->setCaretPosition(3); // the user moved the caret back into the text
    v->textEdited("shakes");
    const QStringList authors = sw.authors();
    ASSERT_EQ(authors, QStringList{"William Shakespeare"});

    // Into the author's titles and back: a new screen from the same record.
    v->onAuthorSelected(0);
    ASSERT_TRUE(sw.nav->activeViewIs<TitlesByAuthorView>());
    sw.nav->popView();
    SearchView* again = sw.view();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->resultsShown());
    SearchView* restored = sw.ready();
    EXPECT_EQ(restored, again);
    EXPECT_EQ(sw.indexReads(), 1) << "the kept index, not read again";
    EXPECT_EQ(again->searchText(), "shakes");
    EXPECT_EQ(again->caretPosition(), 6);
    EXPECT_TRUE(again->fieldFocused());
    EXPECT_TRUE(again->listsShown());
    EXPECT_EQ(sw.authors(), authors);
    EXPECT_EQ(again->titles()->sourceItems().size(), INDEX_SIZE);

    // To another tab and back: the same instance, the same again.
    again->textEdited("mac");
    again->setCaretPosition(1);
    again->keyboardClosed();
    sw.nav->setShown(false);
    sw.nav->setShown(true);
    sw.ready();
    EXPECT_EQ(sw.view(), again);
    EXPECT_EQ(sw.indexReads(), 1);
    EXPECT_EQ(again->searchText(), "mac");
    EXPECT_EQ(again->caretPosition(), 3);
    EXPECT_TRUE(again->fieldFocused());
    EXPECT_EQ(sw.titles(), QStringList{"Macbeth"});

    // A kept text of two characters comes back on a new screen with its lists hidden.
    again->textEdited("ma");
    sw.nav->pushView<FirstScreen>();
    sw.nav->popView();
    SearchView* fresh = sw.ready();
    EXPECT_EQ(fresh->searchText(), "ma");
    EXPECT_TRUE(fresh->resultsShown());
    EXPECT_FALSE(fresh->listsShown());
    EXPECT_FALSE(fresh->titlesShown());
}

TEST(SearchScreen, AnAuthorOpensAllTheirTitlesInTheIndex) {
    SearchWorld sw;
    SearchView* v = sw.ready();
    v->textEdited("WILLIAM");
    ASSERT_EQ(sw.authors(), QStringList{"William Shakespeare"});
    EXPECT_TRUE(sw.titles().isEmpty()) << "no title contains the text";
    v->onAuthorSelected(0);

    auto* byAuthor = qobject_cast<TitlesByAuthorView*>(sw.nav->activeView());
    ASSERT_NE(byAuthor, nullptr);
    EXPECT_EQ(byAuthor->data().text("author"), "William Shakespeare");
    EXPECT_FALSE(byAuthor->data().has("back"));
    EXPECT_EQ(byAuthor->backCaption(), "Search");
    EXPECT_EQ(byAuthor->data().value("arr").value<CatalogueItems>().size(), INDEX_SIZE);
    EXPECT_EQ(SearchWorld::shown(byAuthor->list(), CatalogueItem::TITLE),
              QStringList({"Hamlet", "The Tempest", "Macbeth"}));
    ASSERT_EQ(sw.analytics.calls.size(), 1u);
    EXPECT_EQ(sw.analytics.calls[0].text, AnalyticsEvents::SEARCH);
    EXPECT_EQ(sw.analytics.calls[0].params, (AnalyticsParams{{AnalyticsEvents::PARAM_SEARCH, "WILLIAM"}}));
}

TEST(SearchScreen, ATitleOpensByTheRuleOrTheAlertOpensAndItsClosingClearsTheSelection) {
    SearchWorld sw(true);
    SearchView* v = sw.ready();
    sw.s->config().setOnline(false);
    v->textEdited("sal");
    v->onAuthorSelected(-1);
    v->onTitleSelected(1); // past the one match
    EXPECT_EQ(sw.nav->activeView(), v);
    EXPECT_FALSE(v->dialog()->isOpen());

    // Offline, not stored: the alert, and nothing logged. Its button and the back key both close it.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "button");
        v->onTitleSelected(0);
        EXPECT_EQ(sw.nav->activeView(), v);
        ASSERT_TRUE(v->dialog()->isOpen());
        EXPECT_EQ(v->dialog()->kind(), TitleOpening::NO_CONNECTION);
        EXPECT_EQ(v->dialog()->buttons(), QStringList{"OK"});
        EXPECT_EQ(v->selectedTitle(), 0);
        if (byBackKey)
            EXPECT_TRUE(v->backKey());
        else
            v->dialog()->press(0);
        EXPECT_FALSE(v->dialog()->isOpen());
        EXPECT_EQ(v->selectedTitle(), -1);
        EXPECT_EQ(v->selectedAuthor(), -1);
    }
    EXPECT_TRUE(sw.analytics.calls.empty());

    // Stored, it opens offline too, from its file.
    const QString path = "lit/salesman/salesman.xml";
    sw.s->instance<SyncSQLManager>().addToFavorites(
        {-1, "Death of a Salesman", "Arthur Miller", path, GuideFiles::storedName(path), 100});
    v->onTitleSelected(0);
    ASSERT_TRUE(sw.nav->activeViewIs<TocView>());
    EXPECT_TRUE(sw.nav->activeView()->data().value("isDownloaded").toBool());
    sw.nav->popView();

    // Online, the content server; the table of contents goes back to "Search", and the search is logged.
    sw.s->config().setOnline(true);
    SearchView* back = sw.ready();
    EXPECT_EQ(back->searchText(), "sal");
    back->onTitleSelected(0);
    ASSERT_TRUE(sw.nav->activeViewIs<TocView>());
    const ViewData& toc = sw.nav->activeView()->data();
    EXPECT_EQ(toc.text("back"), "Search");
    EXPECT_EQ(toc.text("url"), path);
    EXPECT_EQ(toc.text("title"), "Death of a Salesman");
    EXPECT_EQ(sw.analytics.events(), QStringList({AnalyticsEvents::SEARCH, AnalyticsEvents::SEARCH}));
    const AnalyticsParams searched{{AnalyticsEvents::PARAM_SEARCH, "sal"}};
    EXPECT_EQ(sw.analytics.calls.back().params, searched) << "the text searched for, not the guide's";
}

TEST(SearchScreen, BackKeyClosesTheAlertThenTheMenuThenGoesBack) {
    SearchWorld sw(true);
    SearchView* v = sw.ready();
    sw.s->config().setOnline(false);
    v->textEdited("ham");
    v->menuKey();
    v->menuKey();
    EXPECT_FALSE(v->menuShown()) << "the menu key toggles";
    v->menuKey();
    v->onTitleSelected(1);
    ASSERT_TRUE(v->dialog()->isOpen());
    ASSERT_TRUE(v->menuShown());

    sw.nav->backKey();
    EXPECT_FALSE(v->dialog()->isOpen());
    EXPECT_EQ(v->selectedTitle(), -1);
    EXPECT_TRUE(v->menuShown()) << "only the alert closes";
    sw.nav->backKey();
    EXPECT_FALSE(v->menuShown());
    EXPECT_EQ(sw.nav->activeView(), v);
    sw.nav->backKey();
    EXPECT_TRUE(sw.nav->activeViewIs<FirstScreen>());
}

TEST(SearchScreen, TheKeyboardClosingTakesTheFocusOffTheFieldWhileTheScreenIsActive) {
    SearchWorld sw;
    SearchView* v = sw.ready();
    ASSERT_TRUE(v->fieldFocused());
    v->keyboardClosed();
    EXPECT_FALSE(v->fieldFocused());
    v->setFieldFocused(true); // a tap into the field
    sw.nav->setShown(false);
    v->keyboardClosed();
    EXPECT_TRUE(v->fieldFocused()) << "no longer watched once another tab shows";
}

} // namespace
