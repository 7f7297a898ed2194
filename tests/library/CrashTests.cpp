// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment while it keeps and deletes guides leaves a sound library: the database
// passes its integrity check, every stored file is a whole guide, and after the next start no entry lacks
// its file.
#include "LibraryTestSupport.h"
#include "models/GuideKeeper.h"
#include "qt/QtScheduler.h"
#include "qt/QtStorageFiles.h"
#include "sql/ProfileDatabase.h"
#include "sql/SQLManager.h"
#include "sql/SyncSQLManager.h"
#include "utils/GuideFiles.h"
#include "views/ViewData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <signal.h>

using namespace bl;
using namespace bl::test;

namespace {

// Few enough that the child soon returns to the same guides, so deleting and keeping again happen
// as well as first writes.
constexpr int GUIDES = 8;

// arg() fills both markers with the same number: 3 gives lit/g3/g3.xml.
QString guidePath(int i) {
    return QStringLiteral("lit/g%1/g%1.xml").arg(i);
}

// A guide of about 150 KB, so that a kill often lands inside a write.
QByteArray guideText(int i) {
    // The text depends only on i, so the parent can work out the exact bytes that the child, a
    // separate process, has to store.
    QString body;
    for (int p = 0; p < 1500; ++p)
        body +=
            QStringLiteral(
                "<bodytext>Paragraph %1 of guide %2, <italic>with</italic> its spaces kept. </bodytext>\n")
                .arg(p)
                .arg(i);
    QString text = sampleGuide(QStringLiteral("Guide %1").arg(i));
    text.replace(QStringLiteral("</context>"), body + QStringLiteral("</context>"));
    return text.toUtf8();
}

// The stored form of each guide, by stored file name.
QHash<QString, QByteArray> expectedFiles() {
    QHash<QString, QByteArray> out;
    for (int i = 0; i < GUIDES; ++i) {
        pugi::xml_document doc;
        parseGuide(doc, guideText(i));
        // Goes through the same parsing and serializing as a kept guide, so the files on disk can
        // be compared byte for byte.
        out.insert(GuideFiles::storedName(guidePath(i)), GuideKeeper::serialize(doc));
    }
    return out;
}

// Tells the parent on standard output each time a write has finished.
class ReportingStorage : public StorageFiles {
public:
    explicit ReportingStorage(StorageFiles& inner) : inner_(inner) {}
    QString storageDirectory() const override { return inner_.storageDirectory(); }
    bool exists(const QString& name) const override { return inner_.exists(name); }
    void write(const QString& name, const QByteArray& content, Done done) override {
        // The line is printed before the caller's own callback runs, and for a failed write as
        // well as a successful one.
        inner_.write(name, content, [done = std::move(done)](bool ok) {
            std::fputs("written\n", stdout);
            // Standard output to a pipe is buffered in blocks. Without the flush the parent would
            // wait for lines still held in the child, and a kill would lose them.
            std::fflush(stdout);
            if (done)
                done(ok);
        });
    }
    void remove(const QString& name, Done done) override { inner_.remove(name, std::move(done)); }

private:
    // Not owned: the wrapped storage must outlive this object.
    StorageFiles& inner_;
};

} // namespace

// The child's whole life: set up the services on the given folder, then keep or delete random
// guides, one per step, until killed. Nothing here quits the event loop, so the parent's SIGKILL
// is the expected end.
int runKeepingChild(const QString& folder) {
    QtScheduler scheduler;
    QtStorageFiles disk(folder);
    ReportingStorage storage(disk);
    FakeTextLoader loader(scheduler); // no shipped-guide list: the seeder adds nothing
    MemoryKeyValueStore store;
    Ports ports;
    ports.scheduler = &scheduler;
    ports.textLoader = &loader;
    ports.keyValueStore = &store;
    ports.storage = &storage;
    Environment env;
    env.installDir = folder;
    // The same folder that the disk storage uses, so the database and the guide files lie side by
    // side where the parent looks for them.
    env.dataDir = folder;
    env.settings = DeploymentSettings::placeholders();
    Services services(ports, env);
    SQLManager& async = services.instance<SQLManager>();
    SyncSQLManager& sync = services.instance<SyncSQLManager>();
    GuideKeeper& keeper = services.instance<GuideKeeper>();

    // Parsed once before the loop, so a step spends its time on keeping rather than parsing. Held
    // by pointer so that a document's address stays the same while the vector grows.
    std::vector<std::unique_ptr<pugi::xml_document>> docs;
    for (int i = 0; i < GUIDES; ++i) {
        docs.push_back(std::make_unique<pugi::xml_document>());
        parseGuide(*docs.back(), guideText(i));
    }
    std::mt19937 rng(std::random_device{}());
    // A std::function, so that the lambda can name itself when it schedules the next step. It
    // captures locals by reference, and they live until exec() returns.
    std::function<void()> step = [&] {
        const int i = static_cast<int>(rng() % GUIDES);
        const QString url = guidePath(i);
        // A guide that is not kept is always saved. A kept one is deleted about half the time and
        // otherwise saved again.
        if (sync.isInFavorites(url) && rng() % 2) {
            // As My Library deletes: the entry, then its file.
            for (const LibraryEntry& e : sync.selectTitles())
                if (e.url == url)
                    async.removeItem(e);
            storage.remove(GuideFiles::storedName(url), {});
        } else {
            const ViewData view{
                {"title", QStringLiteral("Guide %1").arg(i)}, {"author", QStringLiteral("A")}, {"url", url}};
            // The random last argument mixes plain keeps with downloads.
            keeper.saveTitle(view, docs[i].get(), rng() % 2);
        }
        // Schedules the next step after a delay of 0, 1 or 2 instead of looping, so control
        // returns to the event loop between steps.
        scheduler.startTimer(static_cast<int>(rng() % 3), step);
    };
    scheduler.post(step);
    return QCoreApplication::exec();
}

// All 16 rounds use the same folder, so each child starts from what the previous kill and the
// clean-up after it left behind.
TEST(CrashTest, AKillAtAnyMomentWhileKeepingLeavesASoundLibrary) {
    QTemporaryDir dir;
    const QHash<QString, QByteArray> expected = expectedFiles();
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    // Puts the seed of the parent's choices, the number of writes and the pause before each kill,
    // into every failure message.
    SCOPED_TRACE("seed " + std::to_string(seed));
    int orphansAtKill = 0;
    int killsInsideRun = 0;

    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Runs this same test program again as the child. Its standard output stays piped to the
        // parent, while its errors go straight through.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--keep-guides-child"), dir.path()});
        ASSERT_TRUE(child.waitForStarted());
        // Between 1 and 6 finished writes are awaited before the kill.
        const int writes = 1 + static_cast<int>(rng() % 6);
        int seen = 0;
        while (seen < writes && child.state() == QProcess::Running) {
            // Lines already buffered are checked first, because waitForReadyRead() waits for new
            // data. Ten seconds without any ends the loop, and the assertion below then fails.
            if (!child.canReadLine() && !child.waitForReadyRead(10000))
                break;
            while (child.canReadLine() && seen < writes)
                if (child.readLine().startsWith("written"))
                    ++seen;
        }
        ASSERT_EQ(seen, writes) << "the child stopped by itself";
        // A pause of 0 to 3999 microseconds moves the kill to different points of the work that
        // follows the last counted write. SIGKILL cannot be caught, so no destructor or flush runs
        // in the child.
        QThread::usleep(rng() % 4000);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        ++killsInsideRun;

        const QString dbPath = ProfileDatabase::pathIn(dir.path());
        {
            // Opened for writing because SQLite may have to roll back a transaction that the kill
            // cut short. The enclosing block closes this connection before the next start opens
            // the database.
            SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READWRITE);
            EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok");
            SQLite::Statement st(db, "SELECT filename FROM favorites");
            // Counted but not failed: the entry is added before its file is written, so a kill in
            // between can leave an entry alone. The next start has to remove it.
            while (st.executeStep())
                if (!QFile::exists(dir.filePath(QString::fromStdString(st.getColumn(0).getString()))))
                    ++orphansAtKill;
        }
        // A file without an entry is accepted here as long as it is whole. An unknown name fails
        // too, since expected.value() then gives an empty array.
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.blf")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            pugi::xml_document doc;
            EXPECT_TRUE(parseGuide(doc, bytes)) << name.toStdString();
            EXPECT_EQ(bytes, expected.value(name)) << name.toStdString() << " is not a whole guide";
        }

        // The next start: no entry without its whole file.
        TestWorld world;
        QtStorageFiles disk(dir.path());
        world.ports.storage = &disk;
        world.env.dataDir = dir.path();
        world.make();
        // Creating the keeper removes the entries whose file is missing, so it must come before
        // the titles are read.
        world.services->instance<GuideKeeper>();
        for (const LibraryEntry& e : world.services->instance<SyncSQLManager>().selectTitles()) {
            EXPECT_EQ(e.filename, GuideFiles::storedName(e.url));
            QFile f(dir.filePath(e.filename));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.url.toStdString();
            EXPECT_EQ(f.readAll(), expected.value(e.filename)) << e.url.toStdString();
        }
    }
    EXPECT_EQ(killsInsideRun, 16);
    std::printf("entries caught without their file at the moment of a kill: %d (removed at the next start)\n",
                orphansAtKill);
}
