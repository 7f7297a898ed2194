// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of My Library on virtual time: the marker's parts, the store step and its animation, and rows
// given other entries.
#include "analytics/AnalyticsEvents.h"
#include "library_screen/LibraryScreenWorld.h"
#include "renderers/FavoriteDeleteItemRenderer2.h"
#include "renderers/FavoritesRootItemRenderer.h"
#include "views/TocView.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// The marker's one shown part, with the bar's value while it animates.
QString shown(const DownloadIcon* m) {
    const int parts = int(m->iconVisible()) + int(m->progressVisible()) + int(m->textVisible());
    if (parts != 1)
        return QStringLiteral("%1 parts").arg(parts);
    if (m->progressVisible())
        return QStringLiteral("progress %1").arg(m->value());
    return m->part();
}

LibraryEntryPtr entry(int progress, const QString& title = "Tidewater") {
    auto e = std::make_shared<LibraryEntry>();
    e->id = 7;
    e->title = title;
    e->author = "Mara Ollen";
    e->progress = progress;
    return e;
}

TEST(LibraryMarker, ShowsOnePartByTheEntrysProgress) {
    TestWorld w;
    Services& s = w.make();
    const struct {
        int progress;
        const char* part;
    } cases[] = {{-1, "icon"},      {100, "text"},       {50, "progress 50"},
                 {0, "progress 0"}, {99, "progress 99"}, {-7, "progress -7"}};
    FavoritesRootItemRenderer row(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        row.setData(entry(c.progress));
        EXPECT_EQ(shown(row.marker()), c.part);
        EXPECT_EQ(row.marker()->data(), row.data()) << "the marker holds the row's very record";
    }
    EXPECT_EQ(row.label(), "Tidewater");
    EXPECT_EQ(row.message(), "Mara Ollen");
    EXPECT_EQ(row.styleName(), "favoriteItem");
}

TEST(LibraryMarker, TheStoringAnimationRunsTenStepsThenMarksTheRecordStored) {
    LibraryWorld lw;
    const qint64 id = lw.add("Tidewater", -1);
    FavoritesView* v = lw.open();
    FavoritesRootItemRenderer* row = v->list()->readingRowAt(0);
    DownloadIcon* marker = row->marker();
    const LibraryEntryPtr record = v->list()->entryAt(0);
    ASSERT_EQ(shown(marker), "icon");

    EXPECT_TRUE(row->markerPressed()) << "the touch is the marker's: the row is not chosen";
    EXPECT_EQ(lw.nav->activeView(), v);
    EXPECT_EQ(shown(marker), "progress 5");
    EXPECT_EQ(lw.progressInTable(id), 100) << "asked for at the start, not at the end";
    ASSERT_EQ(lw.eventCount(AnalyticsEvents::DOWNLOAD), 1);
    EXPECT_EQ(lw.analytics.calls.back().params,
              (AnalyticsParams{{"Title", "Tidewater"}, {"Author", "Author of Tidewater"}}));

    QStringList seen;
    for (int step = 1; step <= 10; ++step) {
        lw.w.scheduler.advance(DownloadIcon::STEP_MS);
        seen << shown(marker);
        if (step < 10) {
            EXPECT_EQ(record->progress, -1) << "step " << step;
        }
    }
    EXPECT_EQ(seen, (QStringList{"progress 15", "progress 25", "progress 35", "progress 45", "progress 55",
                                 "progress 65", "progress 75", "progress 85", "progress 95", "text"}));
    EXPECT_EQ(record->progress, 100);
    EXPECT_FALSE(marker->isAnimating());

    // Stored now: a touch on the marker goes on to the row, which opens the stored file.
    EXPECT_FALSE(row->markerPressed());
    lw.s->config().setOnline(false);
    v->onItemSelected(0);
    TocView* toc = qobject_cast<TocView*>(lw.nav->activeView());
    ASSERT_NE(toc, nullptr);
    EXPECT_TRUE(toc->data().text("dataUrl").startsWith("file:///data/brightleaf/"));
    EXPECT_EQ(lw.eventCount(AnalyticsEvents::DOWNLOAD), 1);
}

TEST(LibraryMarker, ATapDuringTheAnimationStartsItAgainAndTheRowStillOpensAsKept) {
    LibraryWorld lw;
    lw.add("Tidewater", -1);
    FavoritesView* v = lw.open();
    FavoritesRootItemRenderer* row = v->list()->readingRowAt(0);
    DownloadIcon* marker = row->marker();
    lw.w.scheduler.runPending(); // the shipped guides' list, failing to load, is out of the way
    const int timersBefore = lw.w.scheduler.pendingTimers();

    row->markerPressed();
    lw.w.scheduler.advance(450);
    EXPECT_EQ(shown(marker), "progress 45");
    EXPECT_TRUE(row->markerPressed()) << "the record still reads -1, so the store step runs again";
    EXPECT_EQ(shown(marker), "progress 5");
    EXPECT_EQ(lw.eventCount(AnalyticsEvents::DOWNLOAD), 2);
    EXPECT_EQ(lw.w.scheduler.pendingTimers(), timersBefore + 1) << "one chain of steps, not two";

    lw.w.scheduler.advance(900);
    EXPECT_EQ(shown(marker), "progress 95");
    EXPECT_EQ(v->list()->entryAt(0)->progress, -1);

    // While it runs the row opens as a kept guide: from the server online, else the alert.
    lw.s->config().setOnline(false);
    v->onItemSelected(0);
    EXPECT_TRUE(v->dialog()->isOpen());
    v->dialog()->press(0);

    lw.w.scheduler.advance(100);
    EXPECT_EQ(shown(marker), "text");
    EXPECT_EQ(v->list()->entryAt(0)->progress, 100);
    EXPECT_EQ(lw.w.scheduler.pendingTimers(), timersBefore);
}

TEST(LibraryMarker, OfflineTheInvitingMarkerDoesNothingAndOpensNothing) {
    LibraryWorld lw;
    const qint64 id = lw.add("Tidewater", -1);
    FavoritesView* v = lw.open();
    lw.s->config().setOnline(false);
    FavoritesRootItemRenderer* row = v->list()->readingRowAt(0);
    EXPECT_TRUE(row->markerPressed());
    EXPECT_EQ(shown(row->marker()), "icon");
    EXPECT_EQ(lw.eventCount(AnalyticsEvents::DOWNLOAD), 0);
    EXPECT_EQ(lw.progressInTable(id), -1);
    EXPECT_EQ(lw.nav->activeView(), v);
    EXPECT_FALSE(v->dialog()->isOpen());
}

TEST(LibraryMarker, ARowGivenAnotherEntryStopsItsAnimationAndTouchesNeitherRecord) {
    LibraryWorld lw;
    const qint64 id = lw.add("Tidewater", -1);
    FavoritesView* v = lw.open();
    FavoritesRootItemRenderer* row = v->list()->readingRowAt(0);
    const LibraryEntryPtr first = v->list()->entryAt(0);
    row->markerPressed();
    lw.w.scheduler.advance(300);

    const LibraryEntryPtr other = entry(-1, "Other");
    row->setData(other);
    EXPECT_EQ(shown(row->marker()), "icon") << "the new entry's state, at once";
    EXPECT_EQ(row->label(), "Other");
    lw.w.scheduler.advance(2000);
    EXPECT_EQ(shown(row->marker()), "icon");
    EXPECT_EQ(other->progress, -1);
    EXPECT_EQ(first->progress, -1) << "the former entry stays unstored in memory";
    EXPECT_EQ(lw.progressInTable(id), 100) << "while the database holds it stored";

    lw.revisit();
    EXPECT_EQ(shown(lw.view()->list()->readingRowAt(0)->marker()), "text");
}

TEST(LibraryMarker, EditModeKeepsTheAnimationGoingAndDeletingARowStopsIt) {
    LibraryWorld lw;
    lw.add("Alpha", -1);
    lw.add("Beta", -1);
    FavoritesView* v = lw.open();
    lw.w.scheduler.runPending(); // the shipped guides' list, failing to load, is out of the way
    const int timersBefore = lw.w.scheduler.pendingTimers();
    const LibraryEntryPtr alpha = v->list()->entryAt(0);
    const LibraryEntryPtr beta = v->list()->entryAt(1);
    v->list()->readingRowAt(0)->markerPressed();
    v->list()->readingRowAt(1)->markerPressed();
    lw.w.scheduler.advance(300);

    // The mode only swaps which rows show; the stored mark still arrives.
    v->editButtonClicked();
    v->list()->deleteRowAt(1)->deleteButton()->press();
    lw.w.scheduler.advance(1000);
    EXPECT_EQ(alpha->progress, 100);
    EXPECT_EQ(beta->progress, -1) << "a deleted row's animation ends with it";
    EXPECT_EQ(lw.w.scheduler.pendingTimers(), timersBefore);
    v->editButtonClicked();
    EXPECT_EQ(shown(v->list()->readingRowAt(0)->marker()), "text");
}

TEST(LibraryDeleteRow, ThePressSendsOneBubblingEventWithTheRowsRecord) {
    FavoriteDeleteItemRenderer2 row;
    EXPECT_EQ(row.deleteButton()->label(), "Delete");
    EXPECT_EQ(row.deleteButton()->styleName(), "deleteButton");
    QSignalSpy spy(&row, &FavoriteDeleteItemRenderer::deleteTouched);
    row.deleteButton()->press(); // no entry yet: nothing to delete
    EXPECT_EQ(spy.size(), 0);

    const LibraryEntryPtr e = entry(100);
    row.setData(e);
    DeletePressedEvent got;
    QObject::connect(&row, &FavoriteDeleteItemRenderer::deleteTouched,
                     [&](const DeletePressedEvent& ev) { got = ev; });
    row.deleteButton()->press();
    EXPECT_EQ(got.type, "deleteTouched");
    EXPECT_EQ(got.type, DeletePressedEvent::DELETE_TOUCHED);
    EXPECT_TRUE(got.bubbles);
    EXPECT_FALSE(got.cancelable);
    EXPECT_EQ(got.data, e);
}

} // namespace
