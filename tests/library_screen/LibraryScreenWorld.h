// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// My Library on a real profile database in a temporary folder, with the clock, the files and analytics faked:
// the screen pushed over a first screen of its stack, and helpers to fill the table and wait for the
// asynchronous manager.
#include "sql/ProfileDatabase.h"
#include "sql/SQLManager.h"
#include "sql/SyncSQLManager.h"
#include "support/EventLoop.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "utils/GuideFiles.h"
#include "views/FavoritesView.h"
#include "views/ViewNavigator.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace bl::test {

class LibraryFirstView : public View {
    Q_OBJECT
public:
    using View::View;
};

struct LibraryWorld {
    RecordingAnalyticsClient analytics;
    TestWorld w;
    Services* s = nullptr;
    std::unique_ptr<ViewNavigator> nav;

    LibraryWorld() {
        w.ports.analytics = &analytics;
        s = &w.make();
        nav = std::make_unique<ViewNavigator>(*s, "My Library", ViewClass::of<LibraryFirstView>());
        nav->setShown(true);
    }

    SyncSQLManager& db() { return s->instance<SyncSQLManager>(); }
    SQLManager& sql() { return s->instance<SQLManager>(); }
    QString dbPath() const { return ProfileDatabase::pathIn(w.dataDir.path()); }

    // A kept guide's entry, with its stored file when the name is a file's.
    qint64 add(const QString& title, int progress, const QString& filename = {}) {
        LibraryEntry e;
        e.title = title;
        e.author = "Author of " + title;
        e.url = "lit/" + title.toLower() + "/" + title.toLower() + ".xml";
        e.filename = filename.isNull() ? GuideFiles::storedName(e.url) : filename;
        e.progress = progress;
        if (e.filename != GuideFiles::PRELOADED)
            w.storage.files[e.filename] = "<book/>";
        return db().addToFavorites(e);
    }

    // Pushes the screen and waits for its list.
    FavoritesView* open() {
        nav->pushView<FavoritesView>();
        FavoritesView* v = view();
        EXPECT_TRUE(v->loading());
        EXPECT_TRUE(waitFor([&] { return !view()->loading(); }));
        return v;
    }
    FavoritesView* view() const { return qobject_cast<FavoritesView*>(nav->activeView()); }
    // Leaves the tab and comes back to it: the same screen, activated again.
    void revisit() {
        nav->setShown(false);
        nav->setShown(true);
        EXPECT_TRUE(waitFor([&] { return !view()->loading(); }));
    }

    // Statements run in call order, so once this answer is in, everything asked before it is done.
    void settleDb() {
        bool answered = false;
        auto c = QObject::connect(&sql(), &SQLManager::bookmarkLoaded, [&] { answered = true; });
        sql().selectBookmarked({0, "no/such/guide.xml", {}});
        EXPECT_TRUE(waitFor([&] { return answered; }));
        QObject::disconnect(c);
    }
    QStringList titlesInTable() {
        settleDb();
        QStringList out;
        for (const LibraryEntry& e : db().selectTitles())
            out << e.title;
        return out;
    }
    int progressInTable(qint64 id) {
        settleDb();
        for (const LibraryEntry& e : db().selectTitles())
            if (e.id == id)
                return e.progress;
        return -2;
    }
    static QStringList shownTitles(const FavoritesView* v) {
        QStringList out;
        for (const LibraryEntryPtr& e : v->list()->entries())
            out << e->title;
        return out;
    }
    int eventCount(const QString& name) const { return static_cast<int>(analytics.events().count(name)); }
};

} // namespace bl::test
