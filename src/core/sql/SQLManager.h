// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sql/LibraryRecords.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace SQLite {
class Database;
}

namespace bl {

class Services;

// The profile database for callers that can wait: My Library, its rows and the reading screen. Statements
// run one at a time, in call order, on a thread of their own with its own connection, so the interface never
// waits for the disk; each result comes back on the thread that made the manager, to the operation that
// asked. A statement that fails reports nothing.
class SQLManager : public QObject {
    Q_OBJECT
public:
    static constexpr const char* PROPERTY_CHANGE = "propertyChange";
    static constexpr const char* BOOKMARK_LOADED = "bookmarkLoaded";
    static inline const QString ARRAY_COLLECTION = QStringLiteral("arrayCollection");

    enum class Phase { Opening, CreatingFavorites, CreatingBookmarks, Ready };

    explicit SQLManager(Services& services);
    // Lets the statements already asked for finish, so nothing the user did is lost at exit.
    ~SQLManager() override;

    // Unset until the first list arrives or a caller sets one.
    const std::optional<LibraryEntries>& arrayCollection() const { return arrayCollection_; }
    // A caller's replacement notifies when it differs from the list held.
    void setArrayCollection(const LibraryEntries& rows);
    int bookmarkIndex() const { return bookmarkIndex_; }
    Phase phase() const { return phase_; }

    void selectTitles();
    void updateItem(const LibraryEntry& item, int progress); // the row with item.id only
    void removeItem(const LibraryEntry& item);               // by item.id
    void addBookmarked(const Bookmark& b);
    void updateBookmarked(const Bookmark& b); // every bookmark of b.url
    void removeBookmarked(const Bookmark& b); // every bookmark of b.url
    void selectBookmarked(const Bookmark& b);

signals:
    void propertyChange(const QString& name, const QVariant& oldValue, const QVariant& newValue);
    void bookmarkLoaded();

private:
    using Work = std::function<void(SQLite::Database&)>;
    // Queues work for the connection's thread; `then` runs here afterwards, only when the work succeeded.
    void run(Work work, std::function<void()> then = {});
    void workerLoop(QString path);
    void replaceArrayCollection(const LibraryEntries& rows);

    std::optional<LibraryEntries> arrayCollection_;
    int bookmarkIndex_ = -1;
    Phase phase_ = Phase::Opening;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Work, std::function<void()>>> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace bl

Q_DECLARE_METATYPE(bl::LibraryEntries)
