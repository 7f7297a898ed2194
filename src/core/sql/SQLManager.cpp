// SPDX-License-Identifier: GPL-3.0-or-later
#include "sql/SQLManager.h"

#include "app/Services.h"
#include "sql/ProfileDatabase.h"
#include "sql/SyncSQLManager.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

namespace bl {

SQLManager::SQLManager(Services& services) {
    // The synchronous manager opens the file first and creates both tables, so no statement of either
    // manager can find them missing, and a damaged file is dealt with before this connection sees it.
    services.instance<SyncSQLManager>();
    const QString path = ProfileDatabase::pathIn(services.environment().dataDir);
    worker_ = std::thread([this, path] { workerLoop(path); });

    phase_ = Phase::CreatingFavorites;
    run([](SQLite::Database& db) { db.exec(ProfileDatabase::CREATE_FAVORITES); },
        [this] { phase_ = Phase::CreatingBookmarks; });
    run([](SQLite::Database& db) { db.exec(ProfileDatabase::CREATE_BOOKMARKS); },
        [this] { phase_ = Phase::Ready; });
}

SQLManager::~SQLManager() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable())
        worker_.join();
}

void SQLManager::run(Work work, std::function<void()> then) {
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(std::move(work), std::move(then));
    }
    wake_.notify_one();
}

void SQLManager::workerLoop(QString path) {
    std::unique_ptr<SQLite::Database> db = ProfileDatabase::openConnection(path);
    for (;;) {
        std::pair<Work, std::function<void()>> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return; // stopping, and everything asked for is done
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        if (!db)
            continue;
        try {
            job.first(*db);
        } catch (const std::exception&) {
            continue;
        }
        // Delivered through this object's event queue: it runs on the thread that made the manager, in the
        // order the statements finished, and is dropped if the manager is gone by then.
        if (job.second)
            QMetaObject::invokeMethod(this, std::move(job.second), Qt::QueuedConnection);
    }
}

void SQLManager::setArrayCollection(const LibraryEntries& rows) {
    if (arrayCollection_ && *arrayCollection_ == rows)
        return;
    replaceArrayCollection(rows);
}

void SQLManager::replaceArrayCollection(const LibraryEntries& rows) {
    const QVariant old = arrayCollection_ ? QVariant::fromValue(*arrayCollection_) : QVariant();
    arrayCollection_ = rows;
    emit propertyChange(ARRAY_COLLECTION, old, QVariant::fromValue(rows));
}

void SQLManager::selectTitles() {
    auto rows = std::make_shared<LibraryEntries>();
    // Every answer is a new list, so it is announced even when it holds the same rows as before.
    run([rows](SQLite::Database& db) { *rows = ProfileDatabase::selectEntries(db); },
        [this, rows] { replaceArrayCollection(*rows); });
}

void SQLManager::updateItem(const LibraryEntry& item, int progress) {
    const qint64 id = item.id;
    run([id, progress](SQLite::Database& db) {
        SQLite::Statement st(db, "UPDATE favorites SET progress = ? WHERE id = ?");
        st.bind(1, progress);
        st.bind(2, static_cast<int64_t>(id));
        st.exec();
    });
}

void SQLManager::removeItem(const LibraryEntry& item) {
    const qint64 id = item.id;
    run([id](SQLite::Database& db) {
        SQLite::Statement st(db, "DELETE FROM favorites WHERE id = ?");
        st.bind(1, static_cast<int64_t>(id));
        st.exec();
    });
}

void SQLManager::addBookmarked(const Bookmark& b) {
    const int index = b.index;
    const QString url = b.url;
    run([index, url](SQLite::Database& db) {
        SQLite::Statement st(db, "INSERT INTO bookmarks (detail, url, filename) VALUES (?, ?, '0')");
        st.bind(1, index);
        ProfileDatabase::bindText(st, 2, url);
        st.exec();
    });
}

void SQLManager::updateBookmarked(const Bookmark& b) {
    const int index = b.index;
    const QString url = b.url;
    run([index, url](SQLite::Database& db) {
        SQLite::Statement st(db, "UPDATE bookmarks SET detail = ? WHERE url = ?");
        st.bind(1, index);
        ProfileDatabase::bindText(st, 2, url);
        st.exec();
    });
}

void SQLManager::removeBookmarked(const Bookmark& b) {
    const QString url = b.url;
    run([url](SQLite::Database& db) {
        SQLite::Statement st(db, "DELETE FROM bookmarks WHERE url = ?");
        ProfileDatabase::bindText(st, 1, url);
        st.exec();
    });
}

void SQLManager::selectBookmarked(const Bookmark& b) {
    bookmarkIndex_ = -1;
    const QString url = b.url;
    auto found = std::make_shared<int>(-1);
    run(
        [url, found](SQLite::Database& db) {
            SQLite::Statement st(db, "SELECT detail FROM bookmarks WHERE url = ? ORDER BY id ASC LIMIT 1");
            ProfileDatabase::bindText(st, 1, url);
            if (st.executeStep())
                *found = st.getColumn(0).getInt();
        },
        [this, found] {
            bookmarkIndex_ = *found;
            emit bookmarkLoaded();
        });
}

} // namespace bl
