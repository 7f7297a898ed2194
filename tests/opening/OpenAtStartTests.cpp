// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a guide named on the command line, over the real shell with fakes of its ports and a real profile
// database in a temporary folder.
#include "Brightleaf.h"
#include "OpenAtStart.h"
#include "analytics/AnalyticsEvents.h"
#include "shell/ShellWorld.h"
#include "sql/SyncSQLManager.h"
#include "utils/GuideFiles.h"
#include "viewpresenters/SearchViewPresentor.h"
#include "views/BrightleafView.h"
#include "views/TitleOpening.h"
#include "views/TocView.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace bl;
using namespace bl::test;

namespace {

const QString INDEX = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
  <item><name>tidewater.xml</name><folder>tidewater</folder><author>Mara Ollen</author>
    <title>Tidewater</title><parent>lit</parent></item>
  <item><name>frankenstein.xml</name><folder>frankenstein</folder><author>Mary W. Shelley</author>
    <title>Frankenstein</title><parent>lit</parent><offline>true</offline></item>
</items>
)");

struct StartingShell {
    ShellWorld sw;
    Services& s = sw.make();
    Brightleaf app{s};
    std::unique_ptr<OpenAtStart> opener;
    QStringList notFound;

    // A reader who has been greeted before, so the first screen's dialog is free.
    StartingShell() { sw.w.store.setValue(BrightleafView::WELCOME_STORE, BrightleafView::INIT_ALERT, true); }

    // The shell's order: pre-initialisation, then the opener, then the window is up (application complete)
    // and the platform's first activation.
    void start(const QString& path, bool complete = true) {
        app.preinitialize({QStringLiteral("Linux"), 800, 160});
        sw.w.loader.serve(s.config().assetUrl(SearchViewPresentor::INDEX_PATH), INDEX);
        opener = std::make_unique<OpenAtStart>(app, path);
        QObject::connect(opener.get(), &OpenAtStart::notFound, [this](const QString& p) { notFound << p; });
        if (complete)
            app.applicationComplete();
        app.activate();
    }
    QStringList chosen() const {
        QStringList out;
        for (const QString& e : sw.analytics.events())
            if (e == AnalyticsEvents::SELECTED_BY_TITLE)
                out << e;
        return out;
    }
    bool opened() { return app.blTab().activeViewIs<TocView>(); }
};

TEST(OpenAtStart, OpensOverTheFirstScreenAsATapOnTheTitleWouldOnceTheSplashHasGone) {
    struct Case {
        const char* name;
        bool holdIndex;    // the index is read only after the splash time
        bool lateComplete; // the window comes up only after the splash time
    };
    const Case cases[] = {
        {"index first", false, false},
        {"index last", true, false},
        {"window last", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartingShell t; // a fresh shell for each order
        t.sw.w.loader.setHold(c.holdIndex);
        t.start("lit/frankenstein/frankenstein.xml", !c.lateComplete);
        t.sw.w.scheduler.advance(Brightleaf::SPLASH_MS - 1);
        EXPECT_FALSE(t.opened());
        t.sw.w.scheduler.advance(1);
        if (c.holdIndex || c.lateComplete) {
            EXPECT_FALSE(t.opened());
            EXPECT_TRUE(t.chosen().isEmpty());
            t.sw.w.scheduler.advance(500);
            if (c.holdIndex) {
                // The seeder's list was asked for too; answer every held read.
                while (t.sw.w.loader.answerNext())
                    t.sw.w.scheduler.runPending();
            }
            if (c.lateComplete)
                t.app.applicationComplete();
        }
        ASSERT_TRUE(t.opened());
        EXPECT_EQ(t.app.blTab().length(), 2);
        EXPECT_FALSE(t.app.splashVisible());
        const ViewData& d = t.app.blTab().activeView()->data();
        EXPECT_EQ(d.text("title"), "Frankenstein");
        EXPECT_EQ(d.text("author"), "Mary W. Shelley");
        EXPECT_EQ(d.text("back"), "Title");
        EXPECT_EQ(d.text("url"), "lit/frankenstein/frankenstein.xml");
        EXPECT_EQ(d.text("dataUrl"), "lit/frankenstein/frankenstein.xml");
        EXPECT_TRUE(d.value("isPreloaded").toBool());
        ASSERT_EQ(t.chosen().size(), 1);
        const auto& call =
            *std::find_if(t.sw.analytics.calls.begin(), t.sw.analytics.calls.end(),
                          [](const auto& k) { return k.text == AnalyticsEvents::SELECTED_BY_TITLE; });
        EXPECT_EQ(call.params, (AnalyticsParams{{"Title", "Frankenstein"}, {"Author", "Mary W. Shelley"}}));
        EXPECT_TRUE(t.notFound.isEmpty());

        // Once only: back at the first screen, nothing opens again.
        t.app.blTab().popView();
        t.sw.w.scheduler.advance(5000);
        EXPECT_TRUE(t.app.blTab().activeViewIs<BrightleafView>());
        EXPECT_EQ(t.chosen().size(), 1);
    }
}

TEST(OpenAtStart, StoredGuideOpensFromItsFileWhenTheServerIsOutOfReach) {
    StartingShell t;
    t.start("lit/tidewater/tidewater.xml");
    const QString name = GuideFiles::storedName("lit/tidewater/tidewater.xml");
    t.sw.w.storage.files[name] = "<book/>";
    t.s.instance<SyncSQLManager>().addToFavorites(
        {-1, "Tidewater", "Mara Ollen", "lit/tidewater/tidewater.xml", name, 100});
    t.sw.w.reachability.made.at(0)->report(false);
    t.sw.w.scheduler.advance(Brightleaf::SPLASH_MS);

    ASSERT_TRUE(t.opened());
    const ViewData& d = t.app.blTab().activeView()->data();
    EXPECT_EQ(d.text("dataUrl"), "file:///data/brightleaf/" + name);
    EXPECT_TRUE(d.value("isDownloaded").toBool());
    EXPECT_EQ(t.chosen().size(), 1);
}

TEST(OpenAtStart, NotStoredAndServerOutOfReachGivesTheAlertOverTheFirstScreen) {
    StartingShell t;
    t.start("lit/tidewater/tidewater.xml");
    t.sw.w.reachability.made.at(0)->report(false);
    t.sw.w.scheduler.advance(Brightleaf::SPLASH_MS);

    ASSERT_TRUE(t.app.blTab().activeViewIs<BrightleafView>());
    EXPECT_EQ(t.app.blTab().length(), 1);
    ModalDialog* alert = t.app.blTab().activeView()->dialog();
    EXPECT_TRUE(alert->isOpen());
    EXPECT_EQ(alert->kind(), TitleOpening::NO_CONNECTION);
    EXPECT_TRUE(t.chosen().isEmpty());
}

TEST(OpenAtStart, APathTheIndexDoesNotListIsReportedOnceAndNothingOpens) {
    // Guide paths are keys: only the exact text names a guide.
    for (const char* path : {"lit/nothing/nothing.xml", "Lit/Frankenstein/frankenstein.xml",
                             "lit/frankenstein", "lit/frankenstein/frankenstein.xml/"}) {
        SCOPED_TRACE(path);
        StartingShell t;
        t.start(QString::fromLatin1(path));
        t.sw.w.scheduler.runPending();
        EXPECT_EQ(t.notFound, QStringList{path}); // as soon as the index is read
        t.sw.w.scheduler.advance(5000);
        EXPECT_EQ(t.notFound.size(), 1);
        EXPECT_TRUE(t.app.blTab().activeViewIs<BrightleafView>());
        EXPECT_EQ(t.app.blTab().length(), 1);
        EXPECT_FALSE(t.app.blTab().activeView()->dialog()->isOpen());
        EXPECT_TRUE(t.chosen().isEmpty());
    }
}

} // namespace
