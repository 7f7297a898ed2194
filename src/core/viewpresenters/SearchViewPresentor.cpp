// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewpresenters/SearchViewPresentor.h"

#include "app/Services.h"
#include "platform/TextLoader.h"

#include <QSet>

namespace bl {

SearchViewPresentor::SearchViewPresentor(Services& services, QObject* parent)
    : BaseViewPresenter(parent), services_(services) {}

SearchViewPresentor::~SearchViewPresentor() {
    if (retryTimer_ >= 0)
        services_.scheduler().cancelTimer(retryTimer_);
}

void SearchViewPresentor::loadAllData() {
    if (retryTimer_ >= 0) {
        services_.scheduler().cancelTimer(retryTimer_);
        retryTimer_ = -1;
    }
    retries_ = 0;
    attempt();
}

void SearchViewPresentor::attempt() {
    rememberState();
    services_.textLoader().load(services_.config().assetUrl(INDEX_PATH),
                                life_.guard([this](const TextResult& result) {
                                    if (!result.ok) {
                                        readFailed();
                                        return;
                                    }
                                    std::optional<CatalogueItems> items = parseCatalogue(result.utf8);
                                    // A malformed index is not read again: no array, no event, and the screen
                                    // shows no results.
                                    if (!items)
                                        return;
                                    setData(std::move(*items));
                                    restoreState();
                                }));
}

void SearchViewPresentor::readFailed() {
    if (retries_ >= static_cast<int>(RETRY_DELAYS_MS.size()))
        return;
    const int delay = RETRY_DELAYS_MS[static_cast<size_t>(retries_)];
    ++retries_;
    retryTimer_ = services_.scheduler().startTimer(delay, life_.guard([this] {
        retryTimer_ = -1;
        attempt();
    }));
}

void SearchViewPresentor::setData(CatalogueItems items) {
    data_ = std::move(items);
    hasData_ = true;
    emit complete();
}

CatalogueItems SearchViewPresentor::filterArray(const CatalogueItems& items, const QString& field) {
    // One call's own seen set: nothing is kept between calls.
    QSet<QString> seen;
    CatalogueItems kept;
    for (const CatalogueItem& item : items) {
        const QString text = item.text(field);
        if (seen.contains(text))
            continue;
        seen.insert(text);
        kept.push_back(item);
    }
    return kept;
}

} // namespace bl
