// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/PreloadedBLManager.h"

#include "app/Services.h"
#include "platform/KeyValueStore.h"
#include "platform/TextLoader.h"
#include "sql/SyncSQLManager.h"

#include <algorithm>

namespace bl {

namespace {

// A missing field of an item is stored as the empty text, not as NULL.
QString present(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

bool flagSet(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return v.toString() == QLatin1String("true"); // stores that keep text
}

} // namespace

PreloadedBLManager::PreloadedBLManager(Services& services) : services_(services) {
    KeyValueStore* store = services_.ports().keyValueStore;
    if (store && flagSet(store->value(STORE, INIT_PRELOADED)))
        return;
    services_.textLoader().load(services_.config().assetUrl(LIST_ASSET),
                                life_.guard([this](const TextResult& r) { listArrived(r); }));
}

PreloadedBLManager::~PreloadedBLManager() {
    if (timer_ >= 0)
        services_.scheduler().cancelTimer(timer_);
}

LibraryEntry PreloadedBLManager::entryFor(const CatalogueItem& item) {
    LibraryEntry e;
    e.title = present(item.title());
    e.author = present(item.author());
    e.url = item.guidePath();
    e.filename = PRELAODED_FILENAME;
    e.progress = 100;
    return e;
}

void PreloadedBLManager::listArrived(const TextResult& result) {
    if (!result.ok)
        return; // the flag stays unset, so the next start tries again
    std::optional<CatalogueItems> parsed = parseCatalogue(result.utf8);
    if (!parsed)
        return;
    items_ = std::move(*parsed);
    for (CatalogueItem& item : items_)
        item.set(CatalogueItem::TITLE2, fixTitle(item.title()));
    // QString's < compares UTF-16 code units: capitals before lower case. Equal keys keep the list's order.
    std::stable_sort(items_.begin(), items_.end(), [](const CatalogueItem& a, const CatalogueItem& b) {
        return a.text(CatalogueItem::TITLE2) < b.text(CatalogueItem::TITLE2);
    });
    _index = 0;
    timer_ = services_.scheduler().startTimer(STEP_MS, life_.guard([this] { step(); }));
}

void PreloadedBLManager::step() {
    timer_ = -1;
    SyncSQLManager& db = services_.instance<SyncSQLManager>();
    const int n = static_cast<int>(items_.size());
    // A run that was stopped before the flag was written has added some of the guides already; they are
    // not added a second time.
    while (_index < n && db.hasEntryWithFilename(items_[_index].guidePath(), PRELAODED_FILENAME))
        ++_index;
    if (_index < n) {
        if (db.addToFavorites(entryFor(items_[_index])) < 0)
            allAdded_ = false;
        ++_index;
        timer_ = services_.scheduler().startTimer(STEP_MS, life_.guard([this] { step(); }));
        return;
    }
    // The flag says every shipped guide is in the library. When the database refused one (it could not be
    // opened in this run), the next start tries again and adds only the missing ones.
    if (!allAdded_)
        return;
    if (KeyValueStore* store = services_.ports().keyValueStore) {
        store->setValue(STORE, INIT_PRELOADED, true);
        store->save(STORE);
    }
}

} // namespace bl
