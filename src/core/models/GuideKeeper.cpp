// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/GuideKeeper.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "platform/StorageFiles.h"
#include "sql/SyncSQLManager.h"
#include "utils/GuideFiles.h"
#include "views/ViewData.h"

#include <pugixml.hpp>

namespace bl {

namespace {

struct ByteWriter : pugi::xml_writer {
    QByteArray bytes;
    void write(const void* data, size_t size) override {
        bytes.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

} // namespace

GuideKeeper::GuideKeeper(Services& services) : services_(services) {
    removeEntriesWithoutFiles();
}

QByteArray GuideKeeper::serialize(const pugi::xml_document& document) {
    ByteWriter writer;
    document.document_element().print(writer, "", pugi::format_raw | pugi::format_no_declaration,
                                      pugi::encoding_utf8);
    return writer.bytes;
}

void GuideKeeper::removeEntriesWithoutFiles() {
    // The entry is added before its file is written, so an app stopped in between leaves an entry that
    // would open nothing. No keep of this run has started yet, so every such entry is one of those.
    StorageFiles* storage = services_.ports().storage;
    if (!storage)
        return;
    SyncSQLManager& db = services_.instance<SyncSQLManager>();
    for (const LibraryEntry& e : db.selectTitles())
        if (e.filename != GuideFiles::PRELOADED && !storage->exists(e.filename))
            db.removeItem(e.id);
}

bool GuideKeeper::saveTitle(const ViewData& view, const pugi::xml_document* document, bool download) {
    LibraryEntry entry;
    if (view.has(QStringLiteral("title")))
        entry.title = view.text(QStringLiteral("title"));
    if (view.has(QStringLiteral("author")))
        entry.author = view.text(QStringLiteral("author"));
    if (view.has(QStringLiteral("url")))
        entry.url = view.text(QStringLiteral("url"));

    AnalyticsClient* analytics = services_.ports().analytics;
    const AnalyticsParams params{{AnalyticsEvents::PARAM_TITLE, entry.title},
                                 {AnalyticsEvents::PARAM_AUTHOR, entry.author}};
    if (analytics)
        analytics->logEvent(AnalyticsEvents::SET_FAVORITE, params);
    // A document without a root element would be stored as an empty file that can never be opened.
    if (!document || !document->document_element())
        return false;

    SyncSQLManager& db = services_.instance<SyncSQLManager>();
    const QString name = GuideFiles::storedName(entry.url);
    if (db.isInFavorites(entry.url)) {
        // The file written when the guide was first kept is used as it is.
        if (download)
            db.updateItem(entry.url, 100);
        return true;
    }

    // No entry: keep it, whether or not a file of that name is there. A file without an entry is what a
    // delete that did not finish leaves; it is written again from the loaded document.
    if (download && analytics)
        analytics->logEvent(AnalyticsEvents::DOWNLOAD, params);
    entry.progress = download ? 100 : -1;
    entry.filename = name;
    const QByteArray content = serialize(*document);
    const qint64 id = db.addToFavorites(entry);
    StorageFiles* storage = services_.ports().storage;
    if (!storage)
        return true;
    storage->write(name, content, life_.guard([this, id, name, url = entry.url](bool ok) {
        if (ok)
            return;
        // My Library must not list a guide that cannot be opened: the entry this keep added goes, and so does
        // whatever part of the file was written, unless the guide has been kept again meanwhile.
        SyncSQLManager& sql = services_.instance<SyncSQLManager>();
        if (id >= 0)
            sql.removeItem(id);
        if (StorageFiles* s = services_.ports().storage; s && !sql.isInFavorites(url))
            s->remove(name, {});
    }));
    return true;
}

} // namespace bl
