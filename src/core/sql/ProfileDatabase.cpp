// SPDX-License-Identifier: GPL-3.0-or-later
#include "sql/ProfileDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>

namespace bl {

const char* const ProfileDatabase::CREATE_FAVORITES =
    "CREATE TABLE IF NOT EXISTS favorites (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, author TEXT, "
    "url TEXT, filename TEXT, progress INTEGER)";
const char* const ProfileDatabase::CREATE_BOOKMARKS =
    "CREATE TABLE IF NOT EXISTS bookmarks (id INTEGER PRIMARY KEY AUTOINCREMENT, detail INTEGER, url TEXT, "
    "filename TEXT)";

namespace {

// The file holds something SQLite does not read as a database of ours. Other failures (a lock held too
// long, a full disk, no permission) say nothing about the file, so it is never moved for them.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const SIDE_FILES[] = {"-wal", "-shm", "-journal"};

std::unique_ptr<SQLite::Database> prepare(const QString& path) {
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(path.toUtf8().toStdString(),
                                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        ProfileDatabase::configure(*db);
        // The first read of the file: a file that is not a database fails here.
        const int version = db->execAndGet("PRAGMA user_version").getInt();
        if (version > ProfileDatabase::SCHEMA_VERSION)
            throw Damaged("it was written by a newer version (schema " + std::to_string(version) + ")");
        {
            SQLite::Statement mode(*db, "PRAGMA journal_mode=WAL");
            mode.executeStep();
        }
        db->exec("BEGIN IMMEDIATE");
        try {
            db->exec(ProfileDatabase::CREATE_FAVORITES);
            db->exec(ProfileDatabase::CREATE_BOOKMARKS);
            if (version < ProfileDatabase::SCHEMA_VERSION)
                db->exec("PRAGMA user_version = " + std::to_string(ProfileDatabase::SCHEMA_VERSION));
            db->exec("COMMIT");
        } catch (...) {
            db->tryExec("ROLLBACK");
            throw;
        }
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)
            throw Damaged(e.what());
        throw;
    }
    return db;
}

// Moves the file and its log files to the first free "<path>.damaged-N", keeping SQLite's naming so the
// set can still be opened for recovery. Returns the new file name, or an empty text.
QString setAside(const QString& path) {
    for (int n = 1; n < 1000; ++n) {
        const QString base = path + QStringLiteral(".damaged-") + QString::number(n);
        bool free = !QFileInfo::exists(base);
        for (const char* side : SIDE_FILES)
            free = free && !QFileInfo::exists(base + QLatin1String(side));
        if (!free)
            continue;
        if (!QFile::rename(path, base))
            return {};
        for (const char* side : SIDE_FILES)
            if (QFileInfo::exists(path + QLatin1String(side)))
                QFile::rename(path + QLatin1String(side), base + QLatin1String(side));
        return QFileInfo(base).fileName();
    }
    return {};
}

void say(const QString& text) {
    std::fprintf(stderr, "brightleaf: %s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

QString ProfileDatabase::pathIn(const QString& folder) {
    return QDir(folder).filePath(FILE_NAME);
}

void ProfileDatabase::configure(SQLite::Database& db) {
    db.setBusyTimeout(BUSY_TIMEOUT_MS);
    db.exec("PRAGMA synchronous=FULL");
}

std::unique_ptr<SQLite::Database> ProfileDatabase::openAndPrepare(const QString& path) {
    QString problem;
    try {
        return prepare(path);
    } catch (const Damaged& e) {
        problem = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        say(QStringLiteral("%1 cannot be used in this run (%2); My Library stays empty until it can")
                .arg(FILE_NAME, QString::fromUtf8(e.what())));
        return nullptr;
    }
    const QString aside = setAside(path);
    if (aside.isEmpty()) {
        say(QStringLiteral(
                "%1 is damaged (%2) and could not be moved aside; My Library stays empty in this run")
                .arg(FILE_NAME, problem));
        return nullptr;
    }
    try {
        auto db = prepare(path);
        say(QStringLiteral("%1 is damaged (%2); kept it as %3 and started a new one")
                .arg(FILE_NAME, problem, aside));
        return db;
    } catch (const std::exception& e) {
        say(QStringLiteral("%1 is damaged (%2), kept it as %3, but a new one could not be made (%4)")
                .arg(FILE_NAME, problem, aside, QString::fromUtf8(e.what())));
        return nullptr;
    }
}

std::unique_ptr<SQLite::Database> ProfileDatabase::openConnection(const QString& path) {
    try {
        auto db = std::make_unique<SQLite::Database>(path.toUtf8().toStdString(), SQLite::OPEN_READWRITE);
        configure(*db);
        return db;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void ProfileDatabase::bindText(SQLite::Statement& st, int index, const QString& text) {
    if (text.isNull())
        st.bind(index);
    else
        st.bind(index, text.toUtf8().toStdString());
}

QString ProfileDatabase::columnText(SQLite::Statement& st, int index) {
    SQLite::Column c = st.getColumn(index);
    if (c.isNull())
        return {};
    return QString::fromUtf8(c.getText(), c.getBytes());
}

LibraryEntries ProfileDatabase::selectEntries(SQLite::Database& db) {
    LibraryEntries rows;
    SQLite::Statement st(db,
                         "SELECT id, title, author, url, filename, progress FROM favorites ORDER BY id ASC");
    while (st.executeStep()) {
        LibraryEntry e;
        e.id = st.getColumn(0).getInt64();
        e.title = columnText(st, 1);
        e.author = columnText(st, 2);
        e.url = columnText(st, 3);
        e.filename = columnText(st, 4);
        e.progress = st.getColumn(5).getInt();
        rows.append(e);
    }
    return rows;
}

} // namespace bl
