// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TitleOpening.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "models/CatalogueItem.h"
#include "platform/AnalyticsClient.h"
#include "platform/StorageFiles.h"
#include "sql/SyncSQLManager.h"
#include "utils/GuideFiles.h"
#include "views/TocView.h"
#include "views/View.h"
#include "views/ViewNavigator.h"

namespace bl {

namespace {

QString storageDirectory(const Services& services) {
    // The storage port's folder is the data folder; a registry built without the port still names it.
    if (const StorageFiles* storage = services.ports().storage)
        return storage->storageDirectory();
    return services.environment().dataDir;
}

} // namespace

bool TitleOpening::open(View& screen, const CatalogueItem& item, const QString& back, const QString& event,
                        const std::optional<AnalyticsParams>& params) {
    Services& services = screen.services();
    const QString path = item.guidePath();
    // Asked while the tap is handled: the answer decides at once what the tap does.
    const bool downloaded = services.instance<SyncSQLManager>().isInFavoritesDownloaded(path);

    // Only a stored guide opens without the content server. A guide that ships in the assets but has left
    // the library counts as not stored, so offline it gives the alert like any other.
    if (!downloaded && !services.config().isOnline()) {
        screen.dialog()->show(NO_CONNECTION, NO_CONNECTION_TITLE, NO_CONNECTION_MESSAGE, {OK});
        return false;
    }

    if (AnalyticsClient* analytics = services.ports().analytics)
        analytics->logEvent(event, params ? *params
                                          : AnalyticsParams{{AnalyticsEvents::PARAM_TITLE, item.title()},
                                                            {AnalyticsEvents::PARAM_AUTHOR, item.author()}});

    auto record = std::make_shared<ViewData>(ViewData{
        {QStringLiteral("title"), item.title()},
        {QStringLiteral("author"), item.author()},
        {QStringLiteral("back"), back},
        {QStringLiteral("url"), path},
    });
    if (downloaded && !item.isOffline()) {
        record->set(QStringLiteral("dataUrl"),
                    GuideFiles::fileAddress(storageDirectory(services), GuideFiles::storedName(path)));
        record->set(QStringLiteral("isDownloaded"), true);
        record->set(QStringLiteral("isOnline"), false);
    } else {
        // A shipped guide reads from the assets whenever it is stored (the seeder's entries) or while
        // online; every other guide from the content server.
        record->set(QStringLiteral("dataUrl"), path);
        record->set(QStringLiteral("isPreloaded"), item.isOffline());
    }
    screen.navigator().pushView<TocView>(std::move(record));
    return true;
}

} // namespace bl
