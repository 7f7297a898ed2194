// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sql/LibraryRecords.h"

#include <QString>
#include <memory>

namespace SQLite {
class Database;
}

namespace bl {

class Services;

// The profile database for callers that must know at once (is this guide stored? where is its bookmark?).
// Every call blocks until SQLite has answered. A statement that fails reads as "nothing found" and writes
// nothing; the screens cannot act on a database error anyway.
class SyncSQLManager {
public:
    // Opens "profile.db" in the data folder at once, makes it ready (both tables exist before any statement
    // of either manager), then starts the preloaded-guides seeder.
    explicit SyncSQLManager(Services& services);
    ~SyncSQLManager();

    bool isInFavorites(const QString& url);
    bool isInFavoritesDownloaded(const QString& url);
    // Every row of that guide, not only one.
    void updateItem(const QString& url, int progress = 100);
    // Returns the new row's id, or -1 when nothing was added.
    qint64 addToFavorites(const LibraryEntry& entry);
    // The detail of the oldest bookmark of the guide, or -1.
    int getBookmarkIndex(const QString& url);

    // Whether the guide has an entry with that file name (the seeder asks for "preloaded.blf").
    bool hasEntryWithFilename(const QString& url, const QString& filename);
    // All rows in id order, and removal by id: for taking back an entry whose guide file never arrived.
    LibraryEntries selectTitles();
    void removeItem(qint64 id);

private:
    std::unique_ptr<SQLite::Database> db_;
};

} // namespace bl
