// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sql/LibraryRecords.h"

#include <QString>
#include <memory>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace bl {

// What both managers share about "profile.db": where it is, how a connection is set up, the schema and
// what happens to a file that cannot be used.
struct ProfileDatabase {
    static inline const QString FILE_NAME = QStringLiteral("profile.db");
    // Raised only when the tables change; a file with a higher number was written by a newer build.
    static constexpr int SCHEMA_VERSION = 1;
    // Two connections of one process can want the write lock at once; the other one's statements are short,
    // so waiting for them is always better than failing.
    static constexpr int BUSY_TIMEOUT_MS = 5000;

    static const char* const CREATE_FAVORITES;
    static const char* const CREATE_BOOKMARKS;

    static QString pathIn(const QString& folder);

    // Settings every connection needs for itself: the busy wait and a sync of the log at every commit.
    static void configure(SQLite::Database& db);

    // Opens the first connection of the run and makes the file ready: write-ahead log, schema version,
    // both tables. A file that is not a database or comes from a newer schema is kept aside under a new name
    // and a new one is started; this is said once on standard error. Returns nullptr when no usable database
    // could be had (then every statement of the run simply finds nothing).
    static std::unique_ptr<SQLite::Database> openAndPrepare(const QString& path);

    // Opens a further connection to a file that openAndPrepare has made ready; nullptr on failure.
    static std::unique_ptr<SQLite::Database> openConnection(const QString& path);

    // Binds a text, a null text as NULL.
    static void bindText(SQLite::Statement& st, int index, const QString& text);
    static QString columnText(SQLite::Statement& st, int index);
    // Every favorites row in ascending id order; throws what SQLite throws.
    static LibraryEntries selectEntries(SQLite::Database& db);
};

} // namespace bl
