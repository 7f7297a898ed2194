// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping and storing a guide: the entry, the stored file and what is logged, with storage fakes that can
// fail and with the real Qt storage.
#include "LibraryTestSupport.h"
#include "analytics/AnalyticsEvents.h"
#include "convertor/XMLConvertor.h"
#include "models/GuideKeeper.h"
#include "qt/NetworkTextLoader.h"
#include "qt/QtScheduler.h"
#include "qt/QtStorageFiles.h"
#include "sql/SyncSQLManager.h"
#include "utils/GuideFiles.h"
#include "viewpresenters/GuideDocument.h"
#include "viewpresenters/TocViewPresentor.h"
#include "views/ViewData.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

const QString URL = QStringLiteral("lit/quiethills/quiethills.xml");

// Gives each test a fresh world, one parsed sample guide and the view data that belongs to it. A
// test keeps the guide through save() or the keeper, lets the scheduler run, then compares the
// entries, the stored files and the logged events.
class Keeping : public ::testing::Test {
protected:
    TestWorld world;
    RecordingAnalyticsClient analytics;
    pugi::xml_document doc;
    ViewData view{
        {"title", QStringLiteral("The Quiet Hills")}, {"author", QStringLiteral("Mara Ollen")}, {"url", URL}};
    QString name = GuideFiles::storedName(URL);

    Keeping() {
        // The recorder has to be in the ports before make() builds the services from them.
        world.ports.analytics = &analytics;
        world.make();
        EXPECT_TRUE(parseGuide(doc, sampleGuide().toUtf8()));
    }
    // The constructor does not ask for the keeper, so a test can first put files and entries in
    // place and then see what creating it does.
    GuideKeeper& keeper() { return world.services->instance<GuideKeeper>(); }
    SyncSQLManager& db() { return world.services->instance<SyncSQLManager>(); }
    // Keeps the guide and runs the pending work, so the write has been answered on return. The
    // result is the one saveTitle() gave before that: it tells whether there was a guide to keep,
    // not whether the file was written.
    bool save(bool download, const pugi::xml_document* d = nullptr) {
        const bool loaded = keeper().saveTitle(view, d ? d : &doc, download);
        world.scheduler.runPending(); // the write completes
        return loaded;
    }
    LibraryEntries entries() { return db().selectTitles(); }
    // Builds one logEvent call for each name, all with the sample guide's title and author. The
    // order counts, because the whole vector is compared.
    std::vector<RecordingAnalyticsClient::Call> expectedEvents(std::initializer_list<QString> names) const {
        std::vector<RecordingAnalyticsClient::Call> calls;
        for (const QString& n : names)
            calls.push_back(
                {"logEvent",
                 n,
                 {{"Title", QStringLiteral("The Quiet Hills")}, {"Author", QStringLiteral("Mara Ollen")}}});
        return calls;
    }
};

} // namespace

TEST_F(Keeping, ANewGuideIsWrittenAndAdded) {
    struct Case {
        bool download;
        // -1 for a guide that is only kept, 100 for one that is downloaded.
        int progress;
        std::initializer_list<QString> events;
    };
    const Case cases[] = {
        {false, -1, {AnalyticsEvents::SET_FAVORITE}},
        {true, 100, {AnalyticsEvents::SET_FAVORITE, AnalyticsEvents::DOWNLOAD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.download ? "download" : "keep");
        // Each case needs its own world: in a shared one the second would find the guide already
        // kept and take the other path. Only the document, the view and the expected values come
        // from the fixture.
        TestWorld w;
        RecordingAnalyticsClient a;
        w.ports.analytics = &a;
        w.make();
        EXPECT_TRUE(w.services->instance<GuideKeeper>().saveTitle(view, &doc, c.download));
        // Checked before runPending(): the write is requested inside saveTitle() and only its
        // completion comes later.
        EXPECT_EQ(w.storage.writes, QStringList{name}) << "asked at once";
        w.scheduler.runPending();

        const LibraryEntries rows = w.services->instance<SyncSQLManager>().selectTitles();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].title, QStringLiteral("The Quiet Hills"));
        EXPECT_EQ(rows[0].author, QStringLiteral("Mara Ollen"));
        EXPECT_EQ(rows[0].url, URL);
        EXPECT_EQ(rows[0].filename, name);
        EXPECT_EQ(rows[0].progress, c.progress);
        EXPECT_EQ(w.storage.files.value(name), GuideKeeper::serialize(doc));
        EXPECT_EQ(a.calls, expectedEvents(c.events));
    }
}

TEST_F(Keeping, DownloadingAKeptGuideOnlySetsProgress) {
    EXPECT_TRUE(save(false));
    // Text that the keeper would never write. If it survives the second save, the file was not
    // rewritten.
    world.storage.files[name] = "left as it is";
    EXPECT_TRUE(save(true));
    EXPECT_EQ(world.storage.writes.size(), 1);
    EXPECT_EQ(world.storage.files[name], QByteArray("left as it is"));
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0].progress, 100);
    EXPECT_EQ(analytics.calls, expectedEvents({AnalyticsEvents::SET_FAVORITE, AnalyticsEvents::SET_FAVORITE}))
        << "a kept guide downloaded later logs no download here";
}

TEST_F(Keeping, KeepingAGuideAlreadyKeptChangesNothing) {
    for (const bool download : {false, true}) {
        SCOPED_TRACE(download ? "stored, downloaded again" : "stored, kept again");
        TestWorld w;
        RecordingAnalyticsClient a;
        w.ports.analytics = &a;
        w.make();
        GuideKeeper& k = w.services->instance<GuideKeeper>();
        // Stored as a download first, so progress is 100. Keeping it again without download must
        // not put it back to -1, which the comparison of whole rows would show.
        k.saveTitle(view, &doc, true);
        w.scheduler.runPending();
        // Drops the events of the first save, so that only those of the second are compared.
        a.calls.clear();
        const LibraryEntries before = w.services->instance<SyncSQLManager>().selectTitles();
        EXPECT_TRUE(k.saveTitle(view, &doc, download));
        w.scheduler.runPending();
        EXPECT_EQ(w.services->instance<SyncSQLManager>().selectTitles(), before);
        EXPECT_EQ(w.storage.writes.size(), 1);
        EXPECT_EQ(a.events(), QStringList{AnalyticsEvents::SET_FAVORITE});
    }
}

TEST_F(Keeping, NothingIsWrittenBeforeTheGuideHasLoaded) {
    // A document without a root element must be refused just like a null pointer.
    pugi::xml_document empty;
    for (const bool download : {false, true}) {
        EXPECT_FALSE(keeper().saveTitle(view, nullptr, download));
        EXPECT_FALSE(keeper().saveTitle(view, &empty, download));
    }
    world.scheduler.runPending();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(world.storage.writes.isEmpty());
    // Two documents times two download values make four calls. Each logs the favorite event
    // although nothing is kept, and none logs a download.
    EXPECT_EQ(analytics.events(), QStringList(4, AnalyticsEvents::SET_FAVORITE));
}

TEST_F(Keeping, AFailedWriteTakesBackTheEntryItAdded) {
    world.storage.failWrites = true;
    // Still true, because the guide was loaded. The write fails only when the scheduler runs, and
    // the entry is taken back then.
    EXPECT_TRUE(keeper().saveTitle(view, &doc, true));
    EXPECT_EQ(entries().size(), 1) << "the entry is there while the file is written";
    world.scheduler.runPending();
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_FALSE(world.storage.exists(name)) << "no half file left behind";
    EXPECT_FALSE(db().isInFavoritesDownloaded(URL));

    // Entries of other guides stay, and the next try that can write keeps the guide.
    LibraryEntry other;
    other.url = QStringLiteral("lit/other/other.xml");
    other.filename = QStringLiteral("preloaded.blf");
    db().addToFavorites(other);
    world.storage.failWrites = false;
    EXPECT_TRUE(save(false));
    ASSERT_EQ(entries().size(), 2);
    // The other entry was added first and survived, so the guide kept now comes second.
    EXPECT_EQ(entries()[1].url, URL);
    EXPECT_EQ(world.storage.files.value(name), GuideKeeper::serialize(doc));
}

// Storage whose writes wait until the test answers each one, succeeding or failing.
class HeldStorage : public StorageFiles {
public:
    QString storageDirectory() const override { return QStringLiteral("/data/brightleaf"); }
    bool exists(const QString& name) const override { return files.contains(name); }
    void write(const QString& name, const QByteArray& content, Done done) override {
        // Only queues the request. exists() stays false for the name until the write is answered
        // with success.
        held.push_back({name, content, std::move(done)});
    }
    void remove(const QString& name, Done done) override {
        // Takes effect at once, unlike write(), so a file removed by mistake is missing straight
        // away.
        files.remove(name);
        if (done)
            done(true);
    }
    // Answers the oldest waiting write. At least one must be waiting, and it must have come with a
    // callback.
    void answerNext(bool ok) {
        Held h = std::move(held.front());
        // Taken off the queue before the callback runs, so a callback that writes again finds the
        // queue in order.
        held.pop_front();
        // The file is in place before the callback hears of success; a failed write leaves the
        // files as they were.
        if (ok)
            files[h.name] = h.content;
        h.done(ok);
    }
    struct Held {
        QString name;
        QByteArray content;
        Done done;
    };
    std::deque<Held> held;
    QMap<QString, QByteArray> files;
};

TEST_F(Keeping, AFailedWriteAfterTheGuideWasDeletedAndKeptAgainLeavesTheNewKeep) {
    HeldStorage storage;
    TestWorld w;
    w.ports.storage = &storage;
    w.make();
    GuideKeeper& k = w.services->instance<GuideKeeper>();
    SyncSQLManager& sql = w.services->instance<SyncSQLManager>();
    k.saveTitle(view, &doc, false);           // write 1, which will fail
    sql.removeItem(sql.selectTitles()[0].id); // My Library deletes the entry meanwhile
    k.saveTitle(view, &doc, true);            // and the guide is stored again: write 2
    // The failure of write 1 arrives while the entry of write 2 is in place. Both have the same
    // address and file name, so these alone cannot tell the keeper whose entry it would be taking
    // back.
    storage.answerNext(false);
    storage.answerNext(true);
    const LibraryEntries rows = sql.selectTitles();
    ASSERT_EQ(rows.size(), 1);
    // 100 shows that the row is from the second keep; the first would have left -1.
    EXPECT_EQ(rows[0].progress, 100);
    EXPECT_TRUE(storage.exists(name)) << "the failure of the first write does not delete the second";
}

TEST_F(Keeping, AFileLeftWithoutAnEntryIsKeptAgain) {
    // A file with no entry. The entry decides whether to write, not the file: with an entry, as in
    // the download test above, the existing file is left alone.
    world.storage.files[name] = "<book>an older copy";
    EXPECT_TRUE(save(false));
    ASSERT_EQ(entries().size(), 1);
    EXPECT_EQ(entries()[0].progress, -1);
    EXPECT_EQ(world.storage.files.value(name), GuideKeeper::serialize(doc))
        << "rewritten from the loaded guide";
}

TEST_F(Keeping, TheStoredTextIsTheMarkupFromTheRootDown) {
    const QByteArray text = GuideKeeper::serialize(doc);
    EXPECT_TRUE(text.startsWith("<book id=\"g1\">")) << "no declaration, no byte-order mark";
    EXPECT_TRUE(text.endsWith("</book>"));
    // The line break and the spaces around the text must survive; indenting the output or trimming
    // text would change them.
    EXPECT_TRUE(text.contains("<headchapter>Chapter 1\n  </headchapter><bodytext> a </bodytext>"));
    // The ampersand stays escaped, while the quotation mark is written as its UTF-8 bytes and not
    // as a character reference.
    EXPECT_TRUE(
        text.contains("The <italic>hills</italic> are <smallcaps>quiet</smallcaps> &amp; \xe2\x80\x99old"));
    pugi::xml_document back;
    ASSERT_TRUE(parseGuide(back, text));
    // Parsing the stored text and serializing it again must give the same bytes, so a stored guide
    // does not change by being read and stored once more.
    EXPECT_EQ(GuideKeeper::serialize(back), text);
}

// Three entries differ only in their files: one has none, one has its own, and one carries the
// shared name of the shipped guides. Only the first may go.
TEST_F(Keeping, TheKeeperRemovesEntriesWhoseFileNeverArrived) {
    LibraryEntry orphan;
    orphan.url = QStringLiteral("lit/orphan/orphan.xml");
    orphan.filename = GuideFiles::storedName(orphan.url);
    orphan.progress = 100;
    LibraryEntry whole = orphan;
    whole.url = QStringLiteral("lit/whole/whole.xml");
    whole.filename = GuideFiles::storedName(whole.url);
    // Not a complete guide, yet its entry stays: it is enough that the file exists.
    world.storage.files[whole.filename] = "<book/>";
    LibraryEntry shipped = orphan;
    shipped.url = QStringLiteral("lit/shipped/shipped.xml");
    // No file of this name is put into storage, so the entry survives because of the name itself.
    shipped.filename = GuideFiles::PRELOADED;
    for (const LibraryEntry& e : {orphan, whole, shipped})
        db().addToFavorites(e);

    // Creating the keeper does the clean-up, so the entries have to be in the database before this
    // call.
    keeper(); // made at start-up
    QStringList left;
    for (const LibraryEntry& e : entries())
        left << e.url;
    EXPECT_EQ(left, (QStringList{whole.url, shipped.url}));
}

TEST(KeepingOnDisk, TheStoredFileReadBackThroughItsAddressHasTheSameContents) {
    QTemporaryDir dir;
    TestWorld world;
    // The real scheduler and storage replace the fakes, so the write finishes on its own and the
    // test has to wait for it instead of calling runPending().
    QtScheduler qtScheduler;
    QtStorageFiles storage(dir.path());
    world.ports.scheduler = &qtScheduler;
    world.ports.storage = &storage;
    world.env.dataDir = dir.path();
    world.make();
    pugi::xml_document doc;
    ASSERT_TRUE(parseGuide(doc, sampleGuide().toUtf8()));
    const ViewData view{{"title", QStringLiteral("Q")}, {"author", QStringLiteral("M")}, {"url", URL}};
    ASSERT_TRUE(world.services->instance<GuideKeeper>().saveTitle(view, &doc, true));

    const QString name = GuideFiles::storedName(URL);
    ASSERT_TRUE(waitFor([&] { return storage.exists(name); }));
    // Opened the way My Library opens it: the table of contents reads the file address as it stands.
    QNetworkAccessManager network;
    NetworkTextLoader loader(&network);
    // The services are dropped and built again so that the new ones use the network loader. The
    // entry and the file were made by the earlier ones.
    world.services.reset();
    world.ports.textLoader = &loader;
    world.make();
    TocViewPresentor presenter(*world.services);
    bool populated = false;
    QObject::connect(&presenter, &TocViewPresentor::dataPopulated, [&] { populated = true; });
    presenter.loadData(GuideFiles::fileAddress(storage.storageDirectory(), name), true);
    // Waits for either outcome, so a load error ends the wait at once and the next line reports
    // the state.
    ASSERT_TRUE(waitFor([&] { return populated || presenter.stateText() == QLatin1String("error"); }));
    ASSERT_TRUE(populated) << presenter.stateText().toStdString();

    XMLConvertor converter;
    // The expected labels come from the document in memory, which never passed through the disk.
    const GuideContents original = buildContents(doc, converter);
    QStringList labelsBack, labelsOriginal;
    for (int i = 0; i < original.size(); ++i)
        labelsOriginal << original.at(i)->label;
    for (int i = 0; i < presenter.sectionCount(); ++i)
        labelsBack << presenter.labelAt(i);
    EXPECT_EQ(labelsBack, labelsOriginal);
    // Equal labels do not prove equal text below the headings, so the whole markup is compared as
    // well.
    EXPECT_EQ(GuideKeeper::serialize(*presenter.document()), GuideKeeper::serialize(doc));
}
