// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace bl {

// One row of `favorites`: an entry of My Library. A null text is stored as SQL NULL (a view-data field the
// caller did not have), an empty text as the empty text.
struct LibraryEntry {
    qint64 id = -1;
    QString title;
    QString author;
    QString url;       // the guide path, the key of the guide
    QString filename;  // the stored guide file's name, or "preloaded.blf"
    int progress = -1; // 100: readable offline; -1: only kept

    bool operator==(const LibraryEntry& o) const {
        return id == o.id && title == o.title && author == o.author && url == o.url &&
               filename == o.filename && progress == o.progress && title.isNull() == o.title.isNull() &&
               author.isNull() == o.author.isNull() && url.isNull() == o.url.isNull() &&
               filename.isNull() == o.filename.isNull();
    }
};

using LibraryEntries = QList<LibraryEntry>;

// What the reading screen hands over for its bookmark. `filename` is accepted and never stored: the column
// always holds "0".
struct Bookmark {
    int index = -1;
    QString url;
    QString filename;
};

} // namespace bl

Q_DECLARE_METATYPE(bl::LibraryEntry)
