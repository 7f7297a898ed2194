// SPDX-License-Identifier: GPL-3.0-or-later
// My Library's rules: what a chosen entry opens, the edit mode, deleting entries with their stored files,
// the list's life across visits and the device keys.
#include "analytics/AnalyticsEvents.h"
#include "library_screen/LibraryScreenWorld.h"
#include "renderers/FavoriteDeleteItemRenderer2.h"
#include "renderers/FavoritesRootItemRenderer.h"
#include "views/TitleOpening.h"
#include "views/TocView.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

TocView* pushedToc(LibraryWorld& lw) {
    return qobject_cast<TocView*>(lw.nav->activeView());
}

struct OpenCase {
    const char* name;
    int progress;
    QString filename; // null: the guide's stored name
    bool online;
    bool editing;
    QVariantHash pushed; // empty: nothing is pushed
    bool alert;
};

TEST(LibraryOpening, EachKindOfEntryOpensFromItsPlace) {
    const QString url = "lit/tidewater/tidewater.xml";
    const QString stored = GuideFiles::storedName(url);
    const QVariantHash common{{"title", "Tidewater"},
                              {"author", "Author of Tidewater"},
                              {"url", url},
                              {"back", "My Library"},
                              {"hideFavorites", true}};
    auto with = [&](QVariantHash extra) {
        QVariantHash h = common;
        h.insert(extra);
        return h;
    };
    const QVariantHash fromFile =
        with({{"dataUrl", "file:///data/brightleaf/" + stored}, {"isOnline", false}});
    const QVariantHash fromAssets = with({{"dataUrl", url}, {"isOnline", false}, {"isPreloaded", true}});
    const QVariantHash fromServer = with({{"dataUrl", url}, {"isOnline", true}, {"isPreloaded", false}});
    const OpenCase cases[] = {
        {"stored", 100, {}, true, false, fromFile, false},
        {"stored, offline", 100, {}, false, false, fromFile, false},
        {"shipped", 100, GuideFiles::PRELOADED, true, false, fromAssets, false},
        {"shipped, offline", 100, GuideFiles::PRELOADED, false, false, fromAssets, false},
        {"kept, online", -1, {}, true, false, fromServer, false},
        {"kept, offline", -1, {}, false, false, {}, true},
        {"half stored counts as kept", 50, {}, true, false, fromServer, false},
        {"stored, edit mode", 100, {}, true, true, {}, false},
        {"kept offline, edit mode", -1, {}, false, true, {}, false},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryWorld lw;
        lw.add("Tidewater", c.progress, c.filename);
        FavoritesView* v = lw.open();
        ASSERT_EQ(v->list()->count(), 1);
        lw.s->config().setOnline(c.online);
        if (c.editing)
            v->editButtonClicked();

        v->onItemSelected(0);
        if (c.pushed.isEmpty()) {
            EXPECT_EQ(lw.nav->activeView(), v);
            EXPECT_EQ(v->selectedRow(), -1) << "the selection is cleared, so the row can be chosen again";
            EXPECT_EQ(v->dialog()->isOpen(), c.alert);
            continue;
        }
        ASSERT_NE(pushedToc(lw), nullptr);
        EXPECT_EQ(pushedToc(lw)->data().fields(), c.pushed);
    }
}

TEST(LibraryOpening, TheNoConnectionAlertClosesByItsButtonAndLeavesTheListChoosable) {
    LibraryWorld lw;
    lw.add("Tidewater", -1);
    FavoritesView* v = lw.open();
    lw.s->config().setOnline(false);
    v->onItemSelected(0);
    ASSERT_TRUE(v->dialog()->isOpen());
    EXPECT_EQ(v->dialog()->buttons(), QStringList{"OK"});
    EXPECT_EQ(v->dialog()->kind(), TitleOpening::NO_CONNECTION);
    v->dialog()->press(0);
    EXPECT_FALSE(v->dialog()->isOpen());

    // A choice that is no longer in the list (a stale tap) does nothing.
    v->onItemSelected(1);
    v->onItemSelected(-1);
    EXPECT_FALSE(v->dialog()->isOpen());
    EXPECT_EQ(lw.nav->activeView(), v);
}

TEST(LibraryEditMode, TheToggleSwapsItsCaptionAndEveryRowAtOnce) {
    LibraryWorld lw;
    FavoritesView* empty = lw.open();
    EXPECT_EQ(empty->list()->count(), 0);
    EXPECT_EQ(empty->editCaption(), "Edit");
    empty->editButtonClicked();
    EXPECT_EQ(empty->editCaption(), "Done");
    EXPECT_EQ(empty->viewState(), "delete");
    empty->editButtonClicked();
    EXPECT_EQ(empty->viewState(), "reading");

    lw.add("Alpha", -1);
    lw.add("Beta", 100);
    lw.add("Gamma", 100, GuideFiles::PRELOADED);
    FavoritesView* v = lw.open();
    FavoritesList* list = v->list();
    auto kinds = [&] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->data(list->index(i), FavoritesList::KindRole).toString();
        return out;
    };
    EXPECT_EQ(kinds(), QStringList(3, "FavoritesRootItemRenderer"));
    v->editButtonClicked();
    EXPECT_TRUE(v->editSelected());
    EXPECT_EQ(kinds(), QStringList(3, "FavoriteDeleteItemRenderer2"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->rowAt(i)->label(), LibraryWorld::shownTitles(v).at(i));
        EXPECT_EQ(list->rowAt(i)->decorator(), "") << "no arrow in edit mode";
    }
    v->editButtonClicked();
    EXPECT_EQ(kinds(), QStringList(3, "FavoritesRootItemRenderer"));
    EXPECT_EQ(v->editCaption(), "Edit");
}

struct DeleteCase {
    const char* name;
    int progress;
    QString filename; // null: the guide's stored name
    bool fileGoes;
};

TEST(LibraryDelete, RemovesTheRowTheEntryAndItsOwnStoredFileOnly) {
    const DeleteCase cases[] = {
        {"stored", 100, {}, true},
        {"kept, its file written by the keep", -1, {}, true},
        {"shipped", 100, GuideFiles::PRELOADED, false},
        // A name the database should never hold; a delete must not follow it out of the guides' files.
        {"the database's own file", 100, "profile.db", false},
        {"a path", 100, "../other.blf", false},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryWorld lw;
        lw.add("Alpha", 100);
        lw.add("Tidewater", c.progress, c.filename);
        lw.add("Omega", -1);
        const QString name =
            c.filename.isNull() ? GuideFiles::storedName("lit/tidewater/tidewater.xml") : c.filename;
        lw.w.storage.files[name] = "something";
        const auto filesBefore = lw.w.storage.files.size();
        FavoritesView* v = lw.open();
        v->editButtonClicked();

        v->list()->deleteRowAt(1)->deleteButton()->press();
        EXPECT_EQ(LibraryWorld::shownTitles(v), (QStringList{"Alpha", "Omega"})) << "at once, on the press";
        EXPECT_TRUE(v->editSelected()) << "still editing";
        EXPECT_EQ(lw.titlesInTable(), (QStringList{"Alpha", "Omega"}));
        lw.w.scheduler.runPending();
        EXPECT_EQ(lw.w.storage.files.contains(name), !c.fileGoes);
        EXPECT_EQ(lw.w.storage.files.size(), filesBefore - (c.fileGoes ? 1 : 0));
        ASSERT_EQ(lw.analytics.calls.size(), 1u);
        EXPECT_EQ(lw.analytics.calls[0].text, AnalyticsEvents::DELETE);
        EXPECT_EQ(lw.analytics.calls[0].params,
                  (AnalyticsParams{{"Title", "Tidewater"}, {"Author", "Author of Tidewater"}}));
        // The manager's list is what the screen shows.
        ASSERT_TRUE(lw.sql().arrayCollection().has_value());
        EXPECT_EQ(lw.sql().arrayCollection()->size(), 2);
    }
}

TEST(LibraryDelete, AFileThatAnotherEntryStillOpensFromStays) {
    LibraryWorld lw;
    lw.add("Tidewater", 100);
    lw.add("Tidewater", -1); // the same guide twice, sharing its file
    const QString name = GuideFiles::storedName("lit/tidewater/tidewater.xml");
    FavoritesView* v = lw.open();
    v->editButtonClicked();
    v->list()->deleteRowAt(0)->deleteButton()->press();
    EXPECT_TRUE(lw.w.storage.files.contains(name));
    v->list()->deleteRowAt(0)->deleteButton()->press();
    EXPECT_FALSE(lw.w.storage.files.contains(name)) << "the last entry of the guide takes the file with it";
}

TEST(LibraryDelete, TheLastEntryLeavesAnEmptyListStillInEditMode) {
    LibraryWorld lw;
    lw.add("Alone", 100);
    FavoritesView* v = lw.open();
    v->editButtonClicked();
    v->list()->deleteRowAt(0)->deleteButton()->press();
    EXPECT_EQ(v->list()->count(), 0);
    EXPECT_EQ(v->editCaption(), "Done");
    EXPECT_FALSE(v->loading());
    EXPECT_TRUE(lw.titlesInTable().isEmpty());
    lw.revisit();
    EXPECT_EQ(v->list()->count(), 0);
}

TEST(LibraryDelete, ARecordThatIsNotTheShownOneLeavesTheListAlone) {
    LibraryWorld lw;
    lw.add("Alpha", -1);
    lw.add("Beta", -1);
    FavoritesView* v = lw.open();
    // An equal copy of the shown record, as a row of an earlier list would hold it.
    DeletePressedEvent event;
    event.data = std::make_shared<LibraryEntry>(*v->list()->entryAt(0));
    emit v->list()->deleteTouched(event);
    EXPECT_EQ(LibraryWorld::shownTitles(v), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(lw.titlesInTable(), QStringList{"Beta"}) << "the database row goes by its id all the same";
}

TEST(LibraryDelete, ADeleteTheDatabaseRefusesShowsTheEntryAgainAtTheNextVisit) {
    LibraryWorld lw;
    lw.add("Alpha", -1);
    lw.add("Beta", -1);
    {
        SQLite::Database db(lw.dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER keep_rows BEFORE DELETE ON favorites BEGIN SELECT RAISE(ABORT, 'kept'); END");
    }
    FavoritesView* v = lw.open();
    v->editButtonClicked();
    v->list()->deleteRowAt(0)->deleteButton()->press();
    EXPECT_EQ(LibraryWorld::shownTitles(v), QStringList{"Beta"});
    EXPECT_FALSE(v->dialog()->isOpen()) << "nothing is reported";
    EXPECT_EQ(lw.titlesInTable(), (QStringList{"Alpha", "Beta"}));
    lw.revisit();
    EXPECT_EQ(LibraryWorld::shownTitles(v), (QStringList{"Alpha", "Beta"}));
}

TEST(LibraryVisits, EveryVisitStartsEmptyReloadsAndListensForDeletesOnce) {
    LibraryWorld lw;
    lw.add("Alpha", -1);
    FavoritesView* v = lw.open();
    EXPECT_EQ(LibraryWorld::shownTitles(v), QStringList{"Alpha"});

    // A guide kept elsewhere meanwhile shows at the next visit; nothing of the last visit shows before it.
    lw.add("Beta", -1);
    lw.nav->setShown(false);
    lw.nav->setShown(true);
    EXPECT_TRUE(v->loading());
    EXPECT_EQ(v->list()->count(), 0);
    ASSERT_TRUE(waitFor([&] { return !v->loading(); }));
    EXPECT_EQ(LibraryWorld::shownTitles(v), (QStringList{"Alpha", "Beta"}));
    lw.revisit();
    lw.revisit();

    v->editButtonClicked();
    v->list()->deleteRowAt(0)->deleteButton()->press();
    EXPECT_EQ(lw.eventCount(AnalyticsEvents::DELETE), 1);
    EXPECT_EQ(LibraryWorld::shownTitles(v), QStringList{"Beta"});
    EXPECT_EQ(lw.titlesInTable(), QStringList{"Beta"});
}

TEST(LibraryVisits, AStorageSetElsewhereShowsOnReturnFromTheContents) {
    LibraryWorld lw;
    const qint64 id = lw.add("Tidewater", -1);
    FavoritesView* v = lw.open();
    v->onItemSelected(0);
    ASSERT_NE(pushedToc(lw), nullptr);
    lw.db().updateItem("lit/tidewater/tidewater.xml", 100); // the contents' download button
    lw.nav->popView();
    FavoritesView* again = lw.view();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(waitFor([&] { return !again->loading(); }));
    EXPECT_EQ(again->list()->entryAt(0)->progress, 100);
    EXPECT_EQ(again->list()->entryAt(0)->id, id);
    EXPECT_TRUE(again->list()->readingRowAt(0)->marker()->textVisible());
}

struct KeyCase {
    const char* name;
    bool alert, menu;
    bool alertAfter, menuAfter;
    bool pops;
};

TEST(LibraryKeys, TheBackKeyClosesTheAlertThenTheMenuThenGoesBack) {
    const KeyCase cases[] = {
        {"alert and menu", true, true, false, true, false},
        {"alert", true, false, false, false, false},
        {"menu", false, true, false, false, false},
        {"nothing open", false, false, false, false, true},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryWorld lw;
        lw.add("Tidewater", -1);
        FavoritesView* v = lw.open();
        if (c.alert) {
            lw.s->config().setOnline(false);
            v->onItemSelected(0);
            ASSERT_TRUE(v->dialog()->isOpen());
        }
        if (c.menu)
            lw.nav->menuKey();
        ASSERT_EQ(v->menuShown(), c.menu);

        lw.nav->backKey();
        if (c.pops) {
            EXPECT_EQ(lw.nav->length(), 1);
            continue;
        }
        EXPECT_EQ(lw.nav->activeView(), v);
        EXPECT_EQ(v->dialog()->isOpen(), c.alertAfter);
        EXPECT_EQ(v->menuShown(), c.menuAfter);
        EXPECT_EQ(v->selectedRow(), -1);
    }
}

TEST(LibraryKeys, TheMenuKeyShowsAndHidesTheQuickMenu) {
    LibraryWorld lw;
    FavoritesView* v = lw.open();
    EXPECT_FALSE(v->menuShown());
    lw.nav->menuKey();
    EXPECT_TRUE(v->menuShown());
    lw.nav->menuKey();
    EXPECT_FALSE(v->menuShown());
}

} // namespace
