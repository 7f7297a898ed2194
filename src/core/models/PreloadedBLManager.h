// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItem.h"
#include "platform/Scheduler.h"
#include "sql/LibraryRecords.h"
#include "utils/GuideFiles.h"
#include "utils/LifeToken.h"

#include <QString>

namespace bl {

class Services;
struct TextResult;

// Adds the guides that ship with the app to My Library, once per installation: one entry every 100 ms, in
// title-key order, then a flag in the store "preloaded" so it never happens again.
class PreloadedBLManager {
public:
    static inline const QString& PRELAODED_FILENAME = GuideFiles::PRELOADED;
    static inline const QString STORE = QStringLiteral("preloaded");
    static inline const QString INIT_PRELOADED = QStringLiteral("initPreloaded");
    static inline const QString LIST_ASSET = QStringLiteral("catalogs/all_preloaded_items.xml");
    static constexpr int STEP_MS = 100;

    explicit PreloadedBLManager(Services& services);
    ~PreloadedBLManager();

    const CatalogueItems& items() const { return items_; }
    int index() const { return _index; }

    // The entry added for a shipped guide.
    static LibraryEntry entryFor(const CatalogueItem& item);

private:
    void listArrived(const TextResult& result);
    void step();

    Services& services_;
    CatalogueItems items_;
    int _index = 0;
    bool allAdded_ = true;
    Scheduler::TimerId timer_ = -1;
    LifeToken life_;
};

} // namespace bl
