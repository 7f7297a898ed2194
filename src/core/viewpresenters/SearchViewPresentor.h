// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItem.h"
#include "platform/Scheduler.h"
#include "utils/LifeToken.h"
#include "viewpresenters/BaseViewPresenter.h"

#include <QString>
#include <array>
#include <optional>

namespace bl {

class Services;

// Loads the search index from the assets for the search screen and hands over its items as read (no sort
// keys). The state is remembered but never set to "loading" for this load. A read error tries again a few
// times, further apart each time, and then gives up without a word: the index ships with the app, so an
// error that outlasts a few seconds will not mend itself, and trying for ever would spin.
class SearchViewPresentor : public BaseViewPresenter {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY complete)
public:
    static inline const QString INDEX_PATH = QStringLiteral("catalogs/preloaded_search_db.xml");
    static constexpr const char* COMPLETE = "complete";
    // Waits before the first, second and third new attempt; after the last one fails, no more.
    static constexpr std::array<int, 3> RETRY_DELAYS_MS = {500, 1000, 2000};

    explicit SearchViewPresentor(Services& services, QObject* parent = nullptr);
    ~SearchViewPresentor() override;

    Q_INVOKABLE void loadAllData();

    const CatalogueItems& data() const { return data_; }
    bool hasData() const { return hasData_; }
    int count() const { return static_cast<int>(data_.size()); }
    // Assigning, from a load or from the screen's kept array, sends "complete".
    void setData(CatalogueItems items);

    // For each distinct text of field among items (compared exactly; a missing child is the empty text), the
    // first item that has it, in the order of items.
    static CatalogueItems filterArray(const CatalogueItems& items,
                                      const QString& field = CatalogueItem::AUTHOR);

    // How many new attempts the current load has made after read errors.
    int retries() const { return retries_; }

signals:
    void complete();

private:
    void attempt();
    void readFailed();

    Services& services_;
    CatalogueItems data_;
    bool hasData_ = false;
    int retries_ = 0;
    Scheduler::TimerId retryTimer_ = -1;
    LifeToken life_;
};

} // namespace bl
