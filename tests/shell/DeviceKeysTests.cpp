// SPDX-License-Identifier: GPL-3.0-or-later
// The quick menu and the device's keys on every screen built so far, through the application object as the
// window reports the keys.
#include "Brightleaf.h"
#include "shell/ShellWorld.h"
#include "support/FakeWebView.h"
#include "views/BrightleafView.h"
#include "views/CheckInView.h"
#include "views/FavoritesView.h"
#include "views/ReadingView.h"
#include "views/SearchView.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

class DeviceKeys : public ::testing::Test {
protected:
    FakeWebViewFactory webViews;
    ShellWorld sw;
    Services& s = (sw.w.ports.webViews = &webViews, sw.make());
    Brightleaf app{s};
    QSignalSpy exits{&app, &Brightleaf::exitRequested};

    void SetUp() override {
        // A reader who has been greeted already: the table opens its alerts itself.
        sw.w.store.setValue("welcome", "initAlert", true);
        app.preinitialize({"Linux", 800, 240});
        app.applicationComplete();
    }
    View* top() { return app.blTab().activeView(); }
    void push(const QString& screen) {
        if (screen == "BrightleafView")
            app.blTab().pushView<BrightleafView>();
        else if (screen == "SearchView")
            app.blTab().pushView<SearchView>();
        else if (screen == "FavoritesView")
            app.blTab().pushView<FavoritesView>();
        else if (screen == "CheckInView")
            app.blTab().pushView<CheckInView>();
        else if (screen == "ReadingView")
            app.blTab().pushView<ReadingView>();
    }
};

// What one back key does, from each state, on each screen: closes the alert, hides the menu, goes back or
// leaves the application.
struct BackCase {
    const char* screen;
    bool dialog, menu;
    bool dialogAfter, menuAfter;
    const char* then; // "stay", "pop" or "exit"
};

TEST_F(DeviceKeys, BackKeyTableOfEveryScreen) {
    const BackCase cases[] = {
        // The subjects screen keeps its welcome alert open and leaves the application instead of going back;
        // another alert over it closes first.
        {"BrightleafView", true, true, false, true, "stay"},
        {"BrightleafView", false, true, false, false, "stay"},
        {"BrightleafView", true, false, false, false, "stay"},
        {"BrightleafView", false, false, false, false, "exit"},
        {"SearchView", true, true, false, true, "stay"},
        {"SearchView", false, true, false, false, "stay"},
        {"SearchView", false, false, false, false, "pop"},
        {"FavoritesView", true, false, false, false, "stay"},
        {"FavoritesView", true, true, false, true, "stay"},
        {"FavoritesView", false, false, false, false, "pop"},
        // Check In's alerts stay open under the back key.
        {"CheckInView", true, true, true, false, "stay"},
        {"CheckInView", true, false, true, false, "pop"},
        {"ReadingView", false, true, false, false, "stay"},
        {"ReadingView", false, false, false, false, "pop"},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + (c.dialog ? " dialog" : "") + (c.menu ? " menu" : ""));
        app.blTab().popToFirstView();
        push(c.screen);
        View* v = top();
        ASSERT_EQ(v->screenName(), c.screen);
        if (c.dialog)
            v->dialog()->show("alert", "Title", "Message", {"OK"});
        if (c.menu)
            app.menuKey();
        ASSERT_EQ(v->menuShown(), c.menu);
        exits.clear();

        app.backKey();
        if (QString(c.then) == "pop") {
            EXPECT_EQ(app.blTab().length(), 1);
            EXPECT_TRUE(exits.isEmpty());
            continue;
        }
        EXPECT_EQ(app.blTab().length(), 2);
        EXPECT_EQ(exits.size(), QString(c.then) == "exit" ? 1 : 0);
        EXPECT_EQ(v->dialog()->isOpen(), c.dialogAfter);
        EXPECT_EQ(v->menuShown(), c.menuAfter);
    }
}

TEST_F(DeviceKeys, MenuKeyShowsAndHidesTheQuickMenuOfTheShownScreen) {
    for (const char* screen :
         {"BrightleafView", "SearchView", "FavoritesView", "CheckInView", "ReadingView"}) {
        SCOPED_TRACE(screen);
        push(screen);
        View* v = top();
        app.menuKey();
        EXPECT_TRUE(v->menuShown());
        app.menuKey();
        EXPECT_FALSE(v->menuShown());
    }
    app.selectTab(2);
    app.menuKey();
    EXPECT_TRUE(app.favoritesTab().activeView()->menuShown());
    EXPECT_FALSE(top()->menuShown());
}

TEST_F(DeviceKeys, SubjectsScreenExitsOnlyWhileItIsTheActiveScreen) {
    app.backKey(); // the first screen: menu hidden, leave
    EXPECT_EQ(exits.size(), 1);
    app.menuKey();
    app.backKey();
    EXPECT_EQ(exits.size(), 1) << "first the menu closes";
    EXPECT_FALSE(top()->menuShown());

    // Covered by another screen it stops listening: the back key goes back to it.
    app.blTab().pushView<SearchView>();
    app.backKey();
    EXPECT_EQ(exits.size(), 1);
    EXPECT_TRUE(app.blTab().activeViewIs<BrightleafView>());

    // On another tab it does not hear the key either.
    app.selectTab(1);
    app.searchTab().pushView<FavoritesView>();
    app.backKey();
    EXPECT_EQ(exits.size(), 1);
    EXPECT_EQ(app.searchTab().length(), 1);
}

TEST_F(DeviceKeys, QuickMenuEntriesOpenOnTheProductTabFromEveryTab) {
    // "Brightleaf" over the subjects screen: nothing pushed, the entry pressed until released.
    top()->menu()->press("Brightleaf");
    AndroidIconMenu* entry = top()->menu()->entry("Brightleaf");
    EXPECT_EQ(app.blTab().length(), 1);
    EXPECT_TRUE(entry->isSelected());
    EXPECT_EQ(entry->currentState(), "down");
    top()->menu()->release("Brightleaf");
    EXPECT_EQ(entry->currentState(), "up");

    // From the Search tab's menu, "My Library" lands on the product tab; the Search tab stays selected.
    app.selectTab(1);
    View* search = app.searchTab().activeView();
    app.menuKey();
    search->menu()->press("My Library");
    EXPECT_EQ(app.selectedIndex(), 1);
    EXPECT_TRUE(app.blTab().activeViewIs<FavoritesView>());
    EXPECT_EQ(app.searchTab().length(), 1);
    EXPECT_TRUE(search->menuShown()) << "the menu does not hide itself";

    // A search screen on the Search tab does not count: "Search" still pushes one on the product tab.
    search->menu()->press("Search");
    EXPECT_TRUE(app.blTab().activeViewIs<SearchView>());
    search->menu()->press("Search");
    EXPECT_EQ(app.blTab().length(), 3) << "already a search screen on top";

    // Going back makes the covered screen anew, its menu hidden.
    app.selectTab(0);
    top()->menu()->press("Check In");
    app.backKey();
    EXPECT_TRUE(app.blTab().activeViewIs<SearchView>());
    EXPECT_FALSE(top()->menuShown());

    // A subjects screen the menu pushed on top of others leaves the application rather than going back.
    top()->menu()->press("Brightleaf");
    EXPECT_EQ(app.blTab().length(), 4);
    app.backKey();
    EXPECT_EQ(exits.size(), 1);
    EXPECT_EQ(app.blTab().length(), 4);
}

TEST_F(DeviceKeys, SearchKeyActsOnKeyUpFromEveryTab) {
    app.selectTab(2);
    app.keyDown(DeviceKey::Search);
    EXPECT_EQ(app.blTab().length(), 1);
    app.keyUp(DeviceKey::Search);
    EXPECT_EQ(app.blTab().length(), 2);
    EXPECT_TRUE(app.blTab().activeViewIs<SearchView>());
    EXPECT_EQ(app.selectedIndex(), 2);
    app.pressKey(DeviceKey::Search);
    EXPECT_EQ(app.blTab().length(), 3) << "also over a search screen";
}

TEST(DeviceKeysBeforeTheWindow, SearchKeyIsHeardOnlyOnceTheApplicationIsComplete) {
    ShellWorld sw;
    Services& s = sw.make();
    Brightleaf app{s};
    app.preinitialize({"Linux", 800, 240});
    app.pressKey(DeviceKey::Search);
    EXPECT_EQ(app.blTab().length(), 1);
    app.applicationComplete();
    app.pressKey(DeviceKey::Search);
    EXPECT_EQ(app.blTab().length(), 2);
}

TEST(ModalDialogTest, ButtonsReachTheScreenAndTheAlertNeverClosesByItself) {
    ShellWorld sw;
    Services& s = sw.make();
    ViewNavigator nav(s, "t", ViewClass::of<SearchView>());
    View* v = nav.activeView();
    ModalDialog* d = v->dialog();
    d->show("noConnection", "No connection", "Try again later.", {"OK", "Retry", "Third"});
    EXPECT_EQ(d->buttons(), QStringList({"OK", "Retry"})) << "one or two buttons";
    QSignalSpy pressed(d, &ModalDialog::buttonPressed);
    d->press(5);
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_TRUE(d->isOpen());
    d->press(1);
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.front().at(0).toString(), "noConnection");
    EXPECT_FALSE(d->isOpen()) << "by default a button closes it";
}

} // namespace
