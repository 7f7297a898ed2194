// SPDX-License-Identifier: GPL-3.0-or-later
// Both profile-database managers against real SQLite files in a temporary folder.
#include "sql/ProfileDatabase.h"
#include "sql/SQLManager.h"
#include "sql/SyncSQLManager.h"
#include "support/EventLoop.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace bl;
using bl::test::TestWorld;
using bl::test::waitFor;

namespace {

// A run of the app on a data folder: fakes for the outside, the real database.
struct AppRun {
    // The folder is set before make(), so that the services are made with it in place.
    explicit AppRun(const QString& dataDir) {
        world.env.dataDir = dataDir;
        world.make();
        async(); // as the first screen does at start-up
    }
    SyncSQLManager& sync() { return world.services->instance<SyncSQLManager>(); }
    SQLManager& async() { return world.services->instance<SQLManager>(); }

    // Statements run in call order, so once this list arrives everything asked before it is done.
    LibraryEntries titles() {
        SQLManager& m = async();
        bool arrived = false;
        LibraryEntries rows;
        // Connected before the query is asked for, so its answer cannot be missed. The name is
        // checked because the signal carries the property it speaks of.
        auto c = QObject::connect(&m, &SQLManager::propertyChange,
                                  [&](const QString& name, const QVariant&, const QVariant& v) {
                                      if (name == SQLManager::ARRAY_COLLECTION) {
                                          rows = v.value<LibraryEntries>();
                                          arrived = true;
                                      }
                                  });
        m.selectTitles();
        EXPECT_TRUE(waitFor([&] { return arrived; }));
        // The handler holds references to locals of this call, so it has to go before they do; a
        // later announcement would write into a dead frame.
        QObject::disconnect(c);
        return rows;
    }
    // The bookmark query's answer, or nullopt when no "bookmarkLoaded" came.
    int bookmark(const QString& url) {
        SQLManager& m = async();
        bool loaded = false;
        auto c = QObject::connect(&m, &SQLManager::bookmarkLoaded, [&] { loaded = true; });
        // Rows are looked up by url. The -5 is a detail no test stores, so a query that handed its
        // argument back would show.
        m.selectBookmarked({-5, url, {}});
        EXPECT_EQ(m.bookmarkIndex(), -1) << "reset at once";
        // The index is -1 both while the query is under way and when there is no bookmark, so the
        // signal is what tells that the answer is in.
        EXPECT_TRUE(waitFor([&] { return loaded; }));
        QObject::disconnect(c);
        return m.bookmarkIndex();
    }
    TestWorld world;
};

// A progress of -1 makes a guide that is in the list but not downloaded, 100 one that is.
LibraryEntry entry(const QString& title, const QString& url, int progress, const QString& file = "f.blf") {
    LibraryEntry e;
    e.title = title;
    e.author = QStringLiteral("Mara Ollen");
    e.url = url;
    e.filename = file;
    e.progress = progress;
    return e;
}

// Reads through a connection of its own, so it sees what was committed to the file and not what a
// manager holds in memory. Columns are joined with a bar and NULL is spelled out: a row of 2, x
// and NULL becomes "2|x|NULL". The file has to exist, as a read-only open does not create it.
std::vector<std::string> rowsOf(const QString& path, const char* sql) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement st(db, sql);
    std::vector<std::string> out;
    while (st.executeStep()) {
        std::string row;
        for (int i = 0; i < st.getColumnCount(); ++i)
            row += (i ? "|" : "") +
                   (st.getColumn(i).isNull() ? std::string("NULL") : st.getColumn(i).getString());
        out.push_back(row);
    }
    return out;
}

// Standard error of a piece of work, caught at the file descriptor.
template <class F> std::string captureStderr(F work) {
    // Text still buffered from before would otherwise land in the capture file.
    std::fflush(stderr);
    char name[] = "/tmp/bl-stderr-XXXXXX";
    const int fd = mkstemp(name);
    const int saved = dup(2);
    dup2(fd, 2);
    work();
    // Brings what the work printed into the file while descriptor 2 still points there.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // Opened anew by name, because the offset of fd stands at the end of what was written.
    QFile f(QString::fromLocal8Bit(name));
    f.open(QIODevice::ReadOnly);
    const std::string text = f.readAll().toStdString();
    close(fd);
    unlink(name);
    return text;
}

// GoogleTest makes a new fixture object for each test, so each starts with an empty folder. The
// folder outlives an AppRun in the test's body, which means the database is closed before its
// files are removed.
class ProfileDb : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return ProfileDatabase::pathIn(dir.path()); }
};

} // namespace

TEST_F(ProfileDb, FirstStartMakesBothTablesAndAnEmptyListIsAnnounced) {
    AppRun run(dir.path());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(rowsOf(path(), "SELECT name, type FROM pragma_table_info('favorites') ORDER BY cid"),
              (std::vector<std::string>{"id|INTEGER", "title|TEXT", "author|TEXT", "url|TEXT",
                                        "filename|TEXT", "progress|INTEGER"}));
    EXPECT_EQ(rowsOf(path(), "SELECT name, type FROM pragma_table_info('bookmarks') ORDER BY cid"),
              (std::vector<std::string>{"id|INTEGER", "detail|INTEGER", "url|TEXT", "filename|TEXT"}));
    // The schema version this app writes; the damaged-file test sets a higher one to pass for a
    // newer app.
    EXPECT_EQ(rowsOf(path(), "PRAGMA user_version"), std::vector<std::string>{"1"});
    // WAL mode is recorded in the file itself, which is why this separate connection can see it.
    EXPECT_EQ(rowsOf(path(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});

    SQLManager& m = run.async();
    // No value means that no list was loaded yet, which is different from a loaded list without
    // rows.
    EXPECT_FALSE(m.arrayCollection().has_value());
    int notices = 0;
    // Starts as a valid value, so the check for an invalid one below passes only if the signal
    // really delivered it.
    QVariant oldValue = QStringLiteral("unset");
    QObject::connect(&m, &SQLManager::propertyChange,
                     [&](const QString& name, const QVariant& old, const QVariant&) {
                         EXPECT_EQ(name, SQLManager::ARRAY_COLLECTION);
                         oldValue = old;
                         ++notices;
                     });
    EXPECT_TRUE(run.titles().isEmpty());
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(oldValue.isValid()) << "no list before the first one";
    EXPECT_EQ(m.phase(), SQLManager::Phase::Ready);

    // My Library empties the list before asking again: a change from nothing to an empty list, then the
    // query's new list is announced although it holds the same (no) rows.
    m.setArrayCollection({});
    EXPECT_EQ(notices, 1) << "an empty list replaced by an equal one";
    run.titles();
    // The setter stays quiet on an equal list but a query's answer is announced regardless.
    // titles() depends on that: without the notice it would wait in vain whenever nothing had
    // changed.
    EXPECT_EQ(notices, 2);
}

TEST_F(ProfileDb, BookmarksOfOneGuide) {
    AppRun run(dir.path());
    SQLManager& m = run.async();
    const QString url = QStringLiteral("lit/quiethills/quiethills.xml");
    EXPECT_EQ(run.bookmark(url), -1) << "no bookmark: -1 and the event all the same";

    // Two bookmarks for one guide, the larger detail first: the answer 7 comes from the row added
    // first, not from the smallest or the latest detail.
    m.addBookmarked({7, url, QStringLiteral("ignored.blf")});
    m.addBookmarked({3, url, QString()});
    m.addBookmarked({11, QStringLiteral("lit/other/other.xml"), QStringLiteral("x")});
    EXPECT_EQ(run.bookmark(url), 7) << "the older of two";
    EXPECT_EQ(run.sync().getBookmarkIndex(url), 7);
    // The filename handed in is not stored: a name, a null text and "x" all end up as "0".
    EXPECT_EQ(rowsOf(path(), "SELECT filename FROM bookmarks"), (std::vector<std::string>{"0", "0", "0"}));

    // The update goes by url, so both rows of this guide turn from 7 and 3 into 9, while the other
    // guide keeps its 11.
    m.updateBookmarked({9, url, {}});
    EXPECT_EQ(run.bookmark(url), 9);
    EXPECT_EQ(rowsOf(path(), "SELECT detail FROM bookmarks ORDER BY id"),
              (std::vector<std::string>{"9", "9", "11"}));

    // The detail 0 matches no row, so the url alone decides. Both rows have to go: one left behind
    // would still answer 9.
    m.removeBookmarked({0, url, {}});
    EXPECT_EQ(run.bookmark(url), -1);
    EXPECT_EQ(run.sync().getBookmarkIndex(url), -1);
    EXPECT_EQ(run.bookmark(QStringLiteral("lit/other/other.xml")), 11);
}

TEST_F(ProfileDb, AKeptGuideBecomesStoredThroughEitherManager) {
    for (const bool throughAsync : {false, true}) {
        SCOPED_TRACE(throughAsync ? "asynchronous updateItem" : "synchronous updateItem");
        // Each pass needs its own folder, or the guide stored by the first would already be there
        // in the second.
        QTemporaryDir fresh;
        AppRun run(fresh.path());
        SyncSQLManager& db = run.sync();
        const QString url = QStringLiteral("lit/ode/ode.xml");
        EXPECT_FALSE(db.isInFavorites(url));
        const qint64 id = db.addToFavorites(entry("An Ode", url, -1));
        // Row ids start at 1; a failed insert gives -1.
        ASSERT_GE(id, 1);
        EXPECT_TRUE(db.isInFavorites(url));
        EXPECT_FALSE(db.isInFavoritesDownloaded(url));
        if (throughAsync) {
            LibraryEntry row;
            // The asynchronous update finds its row by id, so nothing else has to be filled in.
            row.id = id;
            run.async().updateItem(row, 100);
            // Called for its wait alone. updateItem sends no answer of its own, and the
            // synchronous reads below must not run before the worker has written.
            run.titles();
        } else {
            // Without a progress argument the update marks the guide as downloaded.
            db.updateItem(url);
        }
        EXPECT_TRUE(db.isInFavorites(url));
        EXPECT_TRUE(db.isInFavoritesDownloaded(url));
    }
}

TEST_F(ProfileDb, SynchronousUpdateTakesEveryRowOfTheGuideAsynchronousOnlyTheRowOfTheId) {
    AppRun run(dir.path());
    SyncSQLManager& db = run.sync();
    const QString a = QStringLiteral("lit/a/a.xml");
    const qint64 a1 = db.addToFavorites(entry("A", a, -1));
    db.addToFavorites(entry("A again", a, -1));
    db.addToFavorites(entry("B", QStringLiteral("lit/b/b.xml"), -1));

    LibraryEntry first;
    first.id = a1;
    // Only the id is set, so just the first of the two rows with this url changes: the progresses
    // go from -1, -1, -1 to 100, -1, -1.
    run.async().updateItem(first, 100);
    LibraryEntries rows = run.titles();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].progress, 100);
    EXPECT_EQ(rows[1].progress, -1);

    // This one goes by url and reaches the second row too, giving 100, 100, -1.
    db.updateItem(a, 100);
    rows = run.titles();
    EXPECT_EQ(rows[1].progress, 100);
    EXPECT_EQ(rows[2].progress, -1) << "another guide";

    LibraryEntry missing;
    missing.id = 999;
    run.async().removeItem(missing);
    EXPECT_EQ(run.titles(), rows) << "removing an id that does not exist changes nothing";
    // Kept before the row goes, as rows is replaced below. This is the highest id in the table:
    // with ids 1, 2 and 3, a plain integer key would give 3 out again after the removal, while
    // AUTOINCREMENT goes on to 4.
    const qint64 lastId = rows[2].id;
    run.async().removeItem(rows[2]);
    rows = run.titles();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].title, QStringLiteral("A again"));

    // Ids of deleted rows are not given again.
    EXPECT_GT(db.addToFavorites(entry("C", QStringLiteral("lit/c/c.xml"), -1)), lastId);
}

TEST_F(ProfileDb, QuotesAndOtherTextsAreStoredAsTheyAre) {
    // Texts that would do harm if pasted into a statement: an apostrophe ends a literal early, and
    // the DROP TABLE text could then run as SQL. The others look like placeholders, go beyond
    // ASCII or are empty.
    const QString texts[] = {
        QStringLiteral("Tess of the d'Urbervilles"),
        QStringLiteral("\"Quoted\" and 'single' and `back`"),
        QStringLiteral("x'); DROP TABLE favorites; --"),
        QString::fromUtf8("Ünïcödé — ’curly’ 漢字"),
        QStringLiteral("?1 ? :name @x $y %"),
        QStringLiteral(""),
    };
    AppRun run(dir.path());
    SyncSQLManager& db = run.sync();
    for (const QString& t : texts) {
        // The same text goes into title, url and filename, and into the author below, so each text
        // column is tried with it.
        LibraryEntry e = entry(t, QStringLiteral("lit/") + t + QStringLiteral("/g.xml"), -1, t);
        e.author = t;
        db.addToFavorites(e);
        EXPECT_TRUE(db.isInFavorites(e.url)) << t.toStdString();
        // One quote more is another url. This shows that the comparison is exact and that the
        // extra quote does not upset the query.
        EXPECT_FALSE(db.isInFavorites(e.url + QLatin1Char('\''))) << t.toStdString();
        run.async().addBookmarked({4, e.url, {}});
        EXPECT_EQ(run.bookmark(e.url), 4) << t.toStdString();
    }
    const LibraryEntries rows = run.titles();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(texts)));
    // Relies on the list coming back in the order the rows were added.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].title, texts[i]);
        EXPECT_EQ(rows[i].author, texts[i]);
        EXPECT_EQ(rows[i].filename, texts[i]);
        // An empty QString and a null one compare equal, so the check on the title above could not
        // tell them apart.
        EXPECT_FALSE(rows[i].title.isNull()) << "the empty text is not NULL";
    }

    LibraryEntry absent; // a view record without title, author or url
    absent.filename = QStringLiteral("n.blf");
    db.addToFavorites(absent);
    EXPECT_EQ(rowsOf(path(), "SELECT title, author, url FROM favorites ORDER BY id DESC LIMIT 1"),
              std::vector<std::string>{"NULL|NULL|NULL"});
    // The null text makes the whole round trip: stored as NULL, read back as a null QString rather
    // than an empty one.
    EXPECT_TRUE(run.titles().last().title.isNull());
}

TEST_F(ProfileDb, AsynchronousStatementsRunAndAnswerInCallOrderUnderABurst) {
    AppRun run(dir.path());
    SQLManager& m = run.async();
    const QString url = QStringLiteral("lit/burst/burst.xml");
    const qint64 id = run.sync().addToFavorites(entry("Burst", url, -1));
    LibraryEntry row;
    row.id = id;

    std::vector<int> bookmarks;
    std::vector<int> progresses;
    // The index is read inside the handler, while it still belongs to the answer just announced;
    // the next answer replaces it.
    QObject::connect(&m, &SQLManager::bookmarkLoaded, [&] { bookmarks.push_back(m.bookmarkIndex()); });
    QObject::connect(&m, &SQLManager::propertyChange,
                     [&](const QString&, const QVariant&, const QVariant& v) {
                         const auto rows = v.value<LibraryEntries>();
                         // An empty list is noted as 0, which is neither of the two expected
                         // values and so fails the comparison at the end.
                         progresses.push_back(rows.isEmpty() ? 0 : rows.first().progress);
                     });
    constexpr int N = 300;
    // All 1500 statements are asked for before the event loop gets to run. Round i removes the
    // last bookmark, adds detail i and reads it back, so a statement out of turn would show as a
    // wrong or missing number. The progress alternates for the same reason: -1 in round 0, 100 in
    // round 1, -1 in round 2.
    for (int i = 0; i < N; ++i) {
        m.removeBookmarked({0, url, {}});
        m.addBookmarked({i, url, {}});
        m.selectBookmarked({0, url, {}});
        m.updateItem(row, i % 2 ? 100 : -1);
        m.selectTitles();
    }
    ASSERT_TRUE(waitFor([&] { return static_cast<int>(progresses.size()) == N; }));
    // No wait is needed here: in each round the list is asked for after the bookmark, so the last
    // list arrives after the last bookmark.
    ASSERT_EQ(static_cast<int>(bookmarks.size()), N);
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(bookmarks[i], i);
        EXPECT_EQ(progresses[i], i % 2 ? 100 : -1);
    }
}

TEST_F(ProfileDb, EachManagerSeesTheOthersWriteAtOnce) {
    AppRun run(dir.path());
    SyncSQLManager& db = run.sync();
    const QString url = QStringLiteral("lit/seen/seen.xml");

    db.addToFavorites(entry("Seen", url, -1));
    const LibraryEntries rows = run.titles();
    ASSERT_EQ(rows.size(), 1);

    LibraryEntry row = rows.first();
    run.async().updateItem(row, 100);
    run.async().addBookmarked({5, url, {}});
    bool loaded = false;
    QObject::connect(&run.async(), &SQLManager::bookmarkLoaded, [&] {
        // The same moment the answer arrives, the other connection sees what the worker wrote before it.
        EXPECT_TRUE(db.isInFavoritesDownloaded(url));
        EXPECT_EQ(db.getBookmarkIndex(url), 5);
        loaded = true;
    });
    // Asked for last, so the update and the new bookmark are already written when its answer
    // comes.
    run.async().selectBookmarked({0, url, {}});
    ASSERT_TRUE(waitFor([&] { return loaded; }));
}

TEST_F(ProfileDb, WritesOfBothConnectionsAtTheSameTimeNeverFailAsBusy) {
    AppRun run(dir.path());
    SQLManager& m = run.async();
    // SQLite lets one connection write at a time, even in WAL mode. With 400 inserts queued on the
    // worker and 400 made here, the two are bound to compete, and the one that finds the file
    // locked has to wait instead of giving up.
    constexpr int N = 400;
    for (int i = 0; i < N; ++i)
        m.addBookmarked({i, QStringLiteral("lit/busy/busy.xml"), {}});
    // While the worker writes, the interface thread writes too.
    for (int i = 0; i < N; ++i)
        ASSERT_GE(run.sync().addToFavorites(entry("T", QStringLiteral("lit/t%1/t.xml").arg(i), -1)), 1) << i;
    // The list query is queued behind the bookmark inserts, so they have run by the time it
    // answers.
    EXPECT_EQ(run.titles().size(), N);
    // A failed asynchronous write is not reported to the caller, so the rows have to be counted.
    EXPECT_EQ(rowsOf(path(), "SELECT count(*) FROM bookmarks"), std::vector<std::string>{std::to_string(N)});
}

TEST_F(ProfileDb, StatementsAskedForBeforeExitAreWritten) {
    {
        // Nothing is waited for: the run ends with its inserts possibly still queued, and closing
        // down has to finish them first. The inner scope makes sure that has happened before the
        // count.
        AppRun run(dir.path());
        for (int i = 0; i < 50; ++i)
            run.async().addBookmarked({i, QStringLiteral("lit/exit/exit.xml"), {}});
    }
    EXPECT_EQ(rowsOf(path(), "SELECT count(*) FROM bookmarks"), std::vector<std::string>{"50"});
}

TEST_F(ProfileDb, ADamagedFileIsKeptAsideAndANewOneStarted) {
    struct Case {
        const char* what;
        std::function<void(const QString& path)> damage;
        const char* reason; // part of the message
    };
    const Case cases[] = {
        {"not a database",
         [](const QString& p) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("These are my notes, not a database.\n").repeated(200));
         },
         "not a database"},
        {"a schema from a newer version",
         [](const QString& p) {
             SQLite::Database db(p.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             // A sound SQLite file, so just its version number, 7 against the app's 1, can give it
             // away. Its favorites table also lacks the columns the app needs.
             db.exec("CREATE TABLE favorites (id INTEGER PRIMARY KEY, shelf TEXT)");
             db.exec("PRAGMA user_version = 7");
         },
         "newer version"},
        {"a torn header",
         [](const QString& p) {
             {
                 // The inner scope closes the database before its file is overwritten.
                 SQLite::Database db(p.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                 db.exec("CREATE TABLE t (x)");
             }
             QFile f(p);
             // ReadWrite keeps the content, where WriteOnly would cut the file to nothing.
             f.open(QIODevice::ReadWrite);
             // An SQLite header is 100 bytes long and opens with a 16-byte signature. The
             // signature stays and the other 84 bytes are spoiled, so the file still passes for a
             // database at first sight.
             f.seek(16);
             f.write(QByteArray(84, '\xff'));
         },
         "profile.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir fresh;
        const QString p = ProfileDatabase::pathIn(fresh.path());
        c.damage(p);
        QFile original(p);
        original.open(QIODevice::ReadOnly);
        // Taken before the app touches the file, to compare with the copy set aside.
        const QByteArray bytes = original.readAll();
        original.close();

        std::string said = captureStderr([&] {
            // The run begins and ends inside the capture, so messages from opening and from
            // closing are both caught.
            AppRun run(fresh.path());
            const QString url = QStringLiteral("lit/after/after.xml");
            EXPECT_GE(run.sync().addToFavorites(entry("After", url, 100)), 1);
            EXPECT_TRUE(run.sync().isInFavoritesDownloaded(url));
            EXPECT_EQ(run.titles().size(), 1);
        });
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(said.find("profile.db.damaged-1"), std::string::npos) << said;
        // The first and the last place of the prefix are the same only if it is not repeated. Both
        // managers use this database, but the user should be told once.
        EXPECT_EQ(said.find("brightleaf:"), said.rfind("brightleaf:")) << "said once: " << said;

        QFile aside(p + QStringLiteral(".damaged-1"));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        EXPECT_EQ(aside.readAll(), bytes) << "kept as it was, for recovery";

        // The next start finds the new file healthy and says nothing.
        said = captureStderr([&] {
            AppRun run(fresh.path());
            EXPECT_EQ(run.titles().size(), 1);
        });
        // The whole of standard error has to be empty, not just free of the app's own prefix.
        EXPECT_EQ(said, "");
    }
}

TEST_F(ProfileDb, ASecondDamagedFileTakesTheNextFreeName) {
    // Opening for writing creates the file, which is enough to take the first name; the temporary
    // closes it at once.
    QFile(path() + QStringLiteral(".damaged-1")).open(QIODevice::WriteOnly);
    {
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(
            "junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk junk");
    }
    // No query is needed: starting the app is enough to find the damage and set the file aside.
    const std::string said = captureStderr([&] { AppRun run(dir.path()); });
    EXPECT_NE(said.find("profile.db.damaged-2"), std::string::npos) << said;
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral(".damaged-2")));
}

TEST_F(ProfileDb, AStatementThatFailsReportsNothingAndTheNextOnesStillRun) {
    AppRun run(dir.path());
    SQLManager& m = run.async();
    SyncSQLManager& db = run.sync();
    const QString url = QStringLiteral("lit/failing/failing.xml");
    db.addToFavorites(entry("Kept", url, 100));
    const LibraryEntries before = run.titles();
    ASSERT_EQ(before.size(), 1);

    // Counted from here on, so the notice of the list loaded above is not included.
    int notices = 0, loaded = 0;
    QObject::connect(&m, &SQLManager::propertyChange, [&] { ++notices; });
    QObject::connect(&m, &SQLManager::bookmarkLoaded, [&] { ++loaded; });
    // Another connection takes a table away, so the statements on it fail.
    auto withOther = [&](const char* sql) {
        SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
        // Waits up to five seconds for a lock that one of the app's connections may hold, instead
        // of failing at once.
        other.setBusyTimeout(5000);
        other.exec(sql);
    };

    withOther("DROP TABLE bookmarks");
    m.selectBookmarked({0, url, {}});
    EXPECT_EQ(db.getBookmarkIndex(url), -1);
    m.selectTitles();
    // A failed query sends nothing that could be waited for. The list asked for after it serves as
    // the marker: once its notice is in, the bookmark query has had its turn.
    ASSERT_TRUE(waitFor([&] { return notices == 1; }));
    EXPECT_EQ(loaded, 0) << "no bookmarkLoaded for a query that failed";
    EXPECT_EQ(m.bookmarkIndex(), -1);

    withOther("CREATE TABLE bookmarks (id INTEGER PRIMARY KEY AUTOINCREMENT, detail INTEGER, url TEXT, "
              "filename TEXT)");
    // The detail 6 has not been used before, so finding it proves that the query read the new
    // table.
    withOther("INSERT INTO bookmarks (detail, url, filename) VALUES (6, 'lit/failing/failing.xml', '0')");
    withOther("DROP TABLE favorites");
    m.selectTitles();
    // The same marker the other way round: the list query fails first, and the answer to this one
    // shows that the worker carried on.
    m.selectBookmarked({0, url, {}});
    ASSERT_TRUE(waitFor([&] { return loaded == 1; }));
    EXPECT_EQ(m.bookmarkIndex(), 6);
    EXPECT_EQ(notices, 1) << "a failed list query announces nothing";
    ASSERT_TRUE(m.arrayCollection().has_value());
    EXPECT_EQ(*m.arrayCollection(), before) << "the previous list is kept";

    // The synchronous manager answers "nothing" and writes nothing.
    EXPECT_FALSE(db.isInFavorites(url));
    EXPECT_FALSE(db.isInFavoritesDownloaded(url));
    EXPECT_EQ(db.addToFavorites(entry("Lost", url, -1)), -1);
    // Has no result to check; the point is that the failure does not come out as an exception.
    db.updateItem(url);
    // The connection still works after its failures: the bookmarks table is there and gives its
    // row.
    EXPECT_EQ(db.getBookmarkIndex(url), 6);
}
