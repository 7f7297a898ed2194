// SPDX-License-Identifier: GPL-3.0-or-later
#include "sql/SyncSQLManager.h"

#include "app/Services.h"
#include "models/PreloadedBLManager.h"
#include "sql/ProfileDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace bl {

SyncSQLManager::SyncSQLManager(Services& services)
    : db_(ProfileDatabase::openAndPrepare(ProfileDatabase::pathIn(services.environment().dataDir))) {
    services.instance<PreloadedBLManager>();
}

SyncSQLManager::~SyncSQLManager() = default;

bool SyncSQLManager::isInFavorites(const QString& url) {
    if (!db_)
        return false;
    try {
        SQLite::Statement st(*db_, "SELECT 1 FROM favorites WHERE url = ? LIMIT 1");
        ProfileDatabase::bindText(st, 1, url);
        return st.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}

bool SyncSQLManager::isInFavoritesDownloaded(const QString& url) {
    if (!db_)
        return false;
    try {
        SQLite::Statement st(*db_, "SELECT 1 FROM favorites WHERE url = ? AND progress = 100 LIMIT 1");
        ProfileDatabase::bindText(st, 1, url);
        return st.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}

void SyncSQLManager::updateItem(const QString& url, int progress) {
    if (!db_)
        return;
    try {
        SQLite::Statement st(*db_, "UPDATE favorites SET progress = ? WHERE url = ?");
        st.bind(1, progress);
        ProfileDatabase::bindText(st, 2, url);
        st.exec();
    } catch (const std::exception&) {
    }
}

qint64 SyncSQLManager::addToFavorites(const LibraryEntry& entry) {
    if (!db_)
        return -1;
    try {
        SQLite::Statement st(
            *db_, "INSERT INTO favorites (title, author, url, filename, progress) VALUES (?, ?, ?, ?, ?)");
        ProfileDatabase::bindText(st, 1, entry.title);
        ProfileDatabase::bindText(st, 2, entry.author);
        ProfileDatabase::bindText(st, 3, entry.url);
        ProfileDatabase::bindText(st, 4, entry.filename);
        st.bind(5, entry.progress);
        st.exec();
        return db_->getLastInsertRowid();
    } catch (const std::exception&) {
        return -1;
    }
}

int SyncSQLManager::getBookmarkIndex(const QString& url) {
    if (!db_)
        return -1;
    try {
        SQLite::Statement st(*db_, "SELECT detail FROM bookmarks WHERE url = ? ORDER BY id ASC LIMIT 1");
        ProfileDatabase::bindText(st, 1, url);
        return st.executeStep() ? st.getColumn(0).getInt() : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

bool SyncSQLManager::hasEntryWithFilename(const QString& url, const QString& filename) {
    if (!db_)
        return false;
    try {
        SQLite::Statement st(*db_, "SELECT 1 FROM favorites WHERE url = ? AND filename = ? LIMIT 1");
        ProfileDatabase::bindText(st, 1, url);
        ProfileDatabase::bindText(st, 2, filename);
        return st.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}

LibraryEntries SyncSQLManager::selectTitles() {
    if (!db_)
        return {};
    try {
        return ProfileDatabase::selectEntries(*db_);
    } catch (const std::exception&) {
        return {};
    }
}

void SyncSQLManager::removeItem(qint64 id) {
    if (!db_)
        return;
    try {
        SQLite::Statement st(*db_, "DELETE FROM favorites WHERE id = ?");
        st.bind(1, static_cast<int64_t>(id));
        st.exec();
    } catch (const std::exception&) {
    }
}

} // namespace bl
