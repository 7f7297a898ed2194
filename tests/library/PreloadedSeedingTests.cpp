// SPDX-License-Identifier: GPL-3.0-or-later
// Seeding My Library with the shipped guides, on virtual time, into a real database.
#include "LibraryTestSupport.h"
#include "models/PreloadedBLManager.h"
#include "sql/SyncSQLManager.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

QString catalogue(std::initializer_list<const char*> titles) {
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<items>\n");
    int i = 0;
    for (const char* t : titles) {
        ++i;
        xml += QStringLiteral("  <item><name>g%1.xml</name><folder>g%1</folder><author>Author %1</author>"
                              "<title>%2</title><parent>lit</parent><offline>true</offline></item>\n")
                   .arg(i)
                   .arg(QString::fromUtf8(t).toHtmlEscaped());
    }
    return xml + QStringLiteral("</items>\n");
}

class Seeding : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestWorld world;
    QString listAddress;

    Seeding() {
        world.env.dataDir = dir.path();
        world.make();
        listAddress = world.services->config().assetUrl(PreloadedBLManager::LIST_ASSET);
        world.services.reset();
    }
    // One start of the app: the database is opened, which starts the seeder.
    SyncSQLManager& start() {
        world.make();
        return world.services->instance<SyncSQLManager>();
    }
    QStringList titles() {
        QStringList out;
        for (const LibraryEntry& e : world.services->instance<SyncSQLManager>().selectTitles())
            out << e.title;
        return out;
    }
    bool flagSaved() const {
        return world.store.savedValue(PreloadedBLManager::STORE, PreloadedBLManager::INIT_PRELOADED).toBool();
    }
};

} // namespace

TEST_F(Seeding, ThreeGuidesInTitleKeyOrderOneEvery100msThenTheFlag) {
    world.loader.serve(listAddress, catalogue({"The B", "C", "A D"}));
    start();
    world.scheduler.runPending(); // the list arrives at 0 ms
    EXPECT_TRUE(titles().isEmpty());

    const QStringList expected{"The B", "C", "A D"}; // keys "B, The", "C", "D, A"
    for (int n = 1; n <= 3; ++n) {
        world.scheduler.advance(99);
        EXPECT_EQ(titles().size(), n - 1);
        world.scheduler.advance(1);
        EXPECT_EQ(titles(), expected.mid(0, n));
    }
    world.scheduler.advance(99);
    EXPECT_FALSE(flagSaved());
    world.scheduler.advance(1);
    EXPECT_TRUE(flagSaved()) << "at 400 ms";
    EXPECT_EQ(world.store.saves, QStringList{"preloaded"});

    const LibraryEntries rows = world.services->instance<SyncSQLManager>().selectTitles();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].url, QStringLiteral("lit/g1/g1.xml"));
    EXPECT_EQ(rows[0].author, QStringLiteral("Author 1"));
    for (const LibraryEntry& e : rows) {
        EXPECT_EQ(e.filename, QStringLiteral("preloaded.blf"));
        EXPECT_EQ(e.progress, 100);
    }
    EXPECT_LT(rows[0].id, rows[1].id);
    EXPECT_LT(rows[1].id, rows[2].id);
    EXPECT_EQ(world.scheduler.pendingTimers(), 0);
}

TEST_F(Seeding, TheSecondStartReadsNothingAndAddsNothing) {
    world.loader.serve(listAddress, catalogue({"The B", "C"}));
    start();
    world.scheduler.runPending();
    world.scheduler.advance(1000);
    ASSERT_TRUE(flagSaved());

    world.services.reset();
    world.loader.requests.clear();
    start();
    world.scheduler.runPending();
    world.scheduler.advance(1000);
    EXPECT_TRUE(world.loader.requests.isEmpty());
    EXPECT_EQ(titles().size(), 2);
}

TEST_F(Seeding, AnEmptyListSetsTheFlagAfter100ms) {
    world.loader.serve(listAddress, QStringLiteral("<items/>"));
    start();
    world.scheduler.runPending();
    world.scheduler.advance(99);
    EXPECT_FALSE(flagSaved());
    world.scheduler.advance(1);
    EXPECT_TRUE(flagSaved());
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(Seeding, KeysCompareByCharacterCode) {
    world.loader.serve(listAddress,
                       catalogue({"zeta", "Theory", "apple", "The Zoo", "Apple", "An Ode", "the hills"}));
    start();
    world.scheduler.runPending();
    world.scheduler.advance(800);
    EXPECT_EQ(titles(), (QStringList{"Apple", "An Ode", "Theory", "The Zoo", "apple", "the hills", "zeta"}));
    EXPECT_TRUE(flagSaved());
}

TEST_F(Seeding, AnUnreadableListAddsNothingAndTriesAgainNextStart) {
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable ? "readable but not XML" : "missing");
        if (readable)
            world.loader.serve(listAddress, QStringLiteral("<items><item>"));
        start();
        world.scheduler.runPending();
        world.scheduler.advance(1000);
        EXPECT_TRUE(titles().isEmpty());
        EXPECT_FALSE(flagSaved());
        world.services.reset();
    }
}

TEST_F(Seeding, AnItemWithoutSomeFieldsIsAddedWithEmptyTexts) {
    world.loader.serve(listAddress, QStringLiteral("<items><item><name>n.xml</name></item></items>"));
    start();
    world.scheduler.runPending();
    world.scheduler.advance(100);
    const LibraryEntries rows = world.services->instance<SyncSQLManager>().selectTitles();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].url, QStringLiteral("//n.xml"));
    EXPECT_FALSE(rows[0].title.isNull());
    EXPECT_TRUE(rows[0].title.isEmpty());
    EXPECT_FALSE(rows[0].author.isNull());
}

TEST_F(Seeding, AnInterruptedRunDoesNotAddTheSameGuidesTwice) {
    world.loader.serve(listAddress, catalogue({"The B", "C", "A D"}));
    start();
    world.scheduler.runPending();
    world.scheduler.advance(250); // two of three added, then the app stops
    ASSERT_EQ(titles(), (QStringList{"The B", "C"}));
    world.services.reset();
    ASSERT_FALSE(flagSaved());

    // The user had also kept one shipped guide from the content server: that entry is not a shipped one.
    {
        start();
        LibraryEntry own;
        own.title = QStringLiteral("A D");
        own.url = QStringLiteral("lit/g3/g3.xml");
        own.filename = QStringLiteral("0123456789abcdef0123456789abcdef.blf");
        world.services->instance<SyncSQLManager>().addToFavorites(own);
        world.scheduler.runPending();
        world.scheduler.advance(100);
        EXPECT_EQ(titles(), (QStringList{"The B", "C", "A D", "A D"})) << "only the missing shipped entry";
        world.scheduler.advance(100);
        EXPECT_TRUE(flagSaved());
    }
    const LibraryEntries rows = world.services->instance<SyncSQLManager>().selectTitles();
    EXPECT_EQ(rows[3].filename, QStringLiteral("preloaded.blf"));
}

TEST_F(Seeding, ARunWhoseDatabaseCannotBeUsedLeavesTheFlagUnsetForTheNextStart) {
    world.loader.serve(listAddress, catalogue({"The B", "C"}));
    // The data folder is not there yet: "profile.db" cannot be opened in this run.
    const QString folder = dir.filePath(QStringLiteral("not-yet"));
    world.env.dataDir = folder;
    start();
    world.scheduler.runPending();
    world.scheduler.advance(1000);
    EXPECT_FALSE(flagSaved()) << "no guide was added, so the seeding is not finished";
    EXPECT_EQ(world.scheduler.pendingTimers(), 0);
    world.services.reset();

    ASSERT_TRUE(QDir().mkpath(folder));
    start();
    world.scheduler.runPending();
    world.scheduler.advance(1000);
    EXPECT_EQ(titles(), (QStringList{"The B", "C"}));
    EXPECT_TRUE(flagSaved());
}
