// SPDX-License-Identifier: GPL-3.0-or-later
// The subjects screen through the application object, on fakes and, for the welcome flag, a real store.
#include "Brightleaf.h"
#include "analytics/AnalyticsEvents.h"
#include "qt/SettingsStore.h"
#include "shell/ShellWorld.h"
#include "views/BrightleafView.h"
#include "views/CategoryView.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// One run of the app: the shell started as the platform starts it.
struct AppRun {
    ShellWorld sw;
    Services& s;
    Brightleaf app;
    explicit AppRun(KeyValueStore* store = nullptr)
        : s((store ? (sw.w.ports.keyValueStore = store) : nullptr, sw.make())), app(s) {
        app.preinitialize({"Linux", 800, 240});
        app.applicationComplete();
    }
    BrightleafView* subjects() { return qobject_cast<BrightleafView*>(app.blTab().activeView()); }
};

TEST(SubjectsScreen, SixSubjectsEachOpeningItsCatalogue) {
    AppRun run;
    BrightleafView* v = run.subjects();
    v->dialog()->press(0); // the welcome alert
    QStringList shown;
    for (const MenuItem& m : v->rows())
        shown << m.text;
    EXPECT_EQ(shown,
              QStringList({"Literature", "Shakespeare", "Poetry", "Philosophy", "Drama", "Short Stories"}));

    v->onSubjectSelected(5);
    ASSERT_TRUE(run.app.blTab().activeViewIs<CategoryView>());
    const ViewData& data = run.app.blTab().activeView()->data();
    EXPECT_EQ(data.text("title"), "Short Stories");
    EXPECT_EQ(data.text("dataUrl"), "catalogs/short-stories_content.xml");
    ASSERT_EQ(run.sw.analytics.events(), QStringList{AnalyticsEvents::SUBJECT_SELECTED});
    const AnalyticsParams params{{"Title", "Short Stories"}};
    EXPECT_EQ(run.sw.analytics.calls.back().params, params);
}

TEST(SubjectsScreen, WelcomeAlertUntilItsButtonHasBeenPressedOnceAcrossRestarts) {
    QTemporaryDir dir;
    {
        // First start: the alert opens over the list, which cannot be reached behind it; the back key leaves
        // the app without setting the flag.
        SettingsStore store(dir.path());
        AppRun run(&store);
        QSignalSpy exits(&run.app, &Brightleaf::exitRequested);
        BrightleafView* v = run.subjects();
        ASSERT_TRUE(v->dialog()->isOpen());
        EXPECT_EQ(v->dialog()->buttons(), QStringList{"OK"});
        v->onSubjectSelected(0);
        EXPECT_EQ(run.app.blTab().length(), 1);
        run.app.menuKey();
        run.app.backKey();
        EXPECT_EQ(exits.size(), 0) << "first the menu closes";
        EXPECT_TRUE(v->dialog()->isOpen());
        run.app.backKey();
        EXPECT_EQ(exits.size(), 1);
        EXPECT_TRUE(v->dialog()->isOpen());
    }
    {
        SettingsStore store(dir.path());
        AppRun run(&store);
        BrightleafView* v = run.subjects();
        ASSERT_TRUE(v->dialog()->isOpen()) << "not closed by its button yet";
        v->dialog()->press(0);
        EXPECT_FALSE(v->dialog()->isOpen());
        // Coming back to the tab and to the screen: never again.
        run.app.selectTab(1);
        run.app.selectTab(0);
        EXPECT_FALSE(run.subjects()->dialog()->isOpen());
        run.subjects()->onSubjectSelected(1);
        run.app.backKey();
        EXPECT_FALSE(run.subjects()->dialog()->isOpen());
    }
    {
        SettingsStore store(dir.path());
        AppRun run(&store);
        EXPECT_FALSE(run.subjects()->dialog()->isOpen());
    }
}

} // namespace
