// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderers/FavoriteItemRenderer.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "sql/SQLManager.h"

namespace bl {

FavoriteItemRenderer::FavoriteItemRenderer(Services& services, QObject* parent)
    : CustomIconItemRenderer(parent), services_(services),
      marker_(new DownloadIcon(services.scheduler(), this)) {}

void FavoriteItemRenderer::setData(LibraryEntryPtr entry) {
    marker_->setData(entry);
    CustomIconItemRenderer::setData(std::move(entry));
}

bool FavoriteItemRenderer::markerPressed() {
    const LibraryEntryPtr& entry = data();
    if (!entry)
        return true;
    if (entry->progress != -1)
        return false;
    // Nothing is fetched: keeping the guide wrote its file already, so storing it only records that the
    // library opens it from that file. The update is not awaited; the animation runs its fixed time.
    if (!services_.config().isOnline())
        return true;
    marker_->startLoading();
    if (AnalyticsClient* analytics = services_.ports().analytics)
        analytics->logEvent(AnalyticsEvents::DOWNLOAD, {{AnalyticsEvents::PARAM_TITLE, entry->title},
                                                        {AnalyticsEvents::PARAM_AUTHOR, entry->author}});
    services_.instance<SQLManager>().updateItem(*entry, 100);
    return true;
}

} // namespace bl
