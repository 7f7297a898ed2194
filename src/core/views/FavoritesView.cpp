// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/FavoritesView.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "platform/StorageFiles.h"
#include "sql/SQLManager.h"
#include "utils/GuideFiles.h"
#include "views/TitleOpening.h"
#include "views/TocView.h"
#include "views/ViewNavigator.h"

#include <QRegularExpression>

namespace bl {

namespace {

const QString NO_CONNECTION_MESSAGE =
    QStringLiteral("This guide is kept but not stored on the device, so it opens from the internet. Connect "
                   "and try again.");

// Only what a keep can have written: the digest name of a guide path. The name comes from the database, and
// a delete must never reach the database file itself, a shipped guide's reserved name or another folder.
bool isStoredGuideName(const QString& name) {
    static const QRegularExpression form(QStringLiteral("^[0-9a-fA-F]{32}\\.blf$"));
    return name != GuideFiles::PRELOADED && form.match(name).hasMatch();
}

} // namespace

FavoritesView::FavoritesView(const Context& context)
    : View(context), list_(new FavoritesList(services(), this)) {
    setTitle(TITLE);
    setViewState(READING);
    SQLManager& sql = services().instance<SQLManager>();
    connect(&sql, &SQLManager::propertyChange, this, &FavoritesView::onManagerChange);
    // Entries of an earlier visit must not flash up while the rows are asked for again.
    ownChange_ = true;
    sql.setArrayCollection({});
    ownChange_ = false;
}

FavoritesView::~FavoritesView() = default;

void FavoritesView::onActivate() {
    // Every visit shows the table as it is now, so a guide stored from its table of contents shows stored.
    list_->setEntries({});
    setSelectedRow(-1);
    setLoading(true);
    SQLManager& sql = services().instance<SQLManager>();
    ownChange_ = true;
    sql.setArrayCollection({});
    ownChange_ = false;
    sql.selectTitles();
    // The list outlives activations: a plain connect would add a listener at every visit, and one press would
    // then delete as many times as the screen had been shown.
    connect(list_, &FavoritesList::deleteTouched, this, &FavoritesView::onDeleteTouched,
            Qt::UniqueConnection);
}

void FavoritesView::onManagerChange(const QString& name, const QVariant&, const QVariant& newValue) {
    if (ownChange_ || name != SQLManager::ARRAY_COLLECTION)
        return;
    QList<LibraryEntryPtr> records;
    for (const LibraryEntry& row : newValue.value<LibraryEntries>())
        records.append(std::make_shared<LibraryEntry>(row));
    list_->setEntries(records);
    setSelectedRow(-1);
    setLoading(false);
}

void FavoritesView::putListBack() {
    LibraryEntries rows;
    for (const LibraryEntryPtr& record : list_->entries())
        rows.append(*record);
    ownChange_ = true;
    services().instance<SQLManager>().setArrayCollection(rows);
    ownChange_ = false;
}

void FavoritesView::editButtonClicked() {
    editSelected_ = !editSelected_;
    list_->setEditing(editSelected_);
    setViewState(editSelected_ ? DELETE : READING);
}

void FavoritesView::onItemSelected(int row) {
    const LibraryEntryPtr entry = list_->entryAt(row);
    if (!entry)
        return;
    setSelectedRow(row);
    if (editSelected_) {
        // Editing opens nothing; the row only loses its selection again.
        setSelectedRow(-1);
        return;
    }

    auto record = std::make_shared<ViewData>(ViewData{
        {QStringLiteral("title"), entry->title},
        {QStringLiteral("author"), entry->author},
        {QStringLiteral("url"), entry->url},
        {QStringLiteral("back"), TITLE},
        {QStringLiteral("hideFavorites"), true},
    });
    if (entry->progress == 100 && entry->filename != GuideFiles::PRELOADED) {
        const StorageFiles* storage = services().ports().storage;
        const QString folder = storage ? storage->storageDirectory() : services().environment().dataDir;
        record->set(QStringLiteral("dataUrl"), GuideFiles::fileAddress(folder, entry->filename));
        record->set(QStringLiteral("isOnline"), false);
        navigator().pushView<TocView>(std::move(record));
        return;
    }
    if (entry->progress == 100) {
        // Shipped with the app: its own assets, connection or not.
        record->set(QStringLiteral("dataUrl"), entry->url);
        record->set(QStringLiteral("isOnline"), false);
        record->set(QStringLiteral("isPreloaded"), true);
        navigator().pushView<TocView>(std::move(record));
        return;
    }
    if (services().config().isOnline()) {
        record->set(QStringLiteral("dataUrl"), entry->url);
        record->set(QStringLiteral("isOnline"), true);
        record->set(QStringLiteral("isPreloaded"), false);
        navigator().pushView<TocView>(std::move(record));
    } else {
        dialog()->show(TitleOpening::NO_CONNECTION, TitleOpening::NO_CONNECTION_TITLE, NO_CONNECTION_MESSAGE,
                       {TitleOpening::OK});
    }
    setSelectedRow(-1);
}

void FavoritesView::onDeleteTouched(const DeletePressedEvent& event) {
    const LibraryEntryPtr entry = event.data;
    if (!entry)
        return;
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::DELETE, {{AnalyticsEvents::PARAM_TITLE, entry->title},
                                                      {AnalyticsEvents::PARAM_AUTHOR, entry->author}});
    const int position = list_->indexOf(entry.get());
    // Not awaited: the row goes from the list now, and a delete the database refuses shows again next visit.
    services().instance<SQLManager>().removeItem(*entry);
    if (position >= 0) {
        list_->removeAt(position);
        putListBack();
    }
    deleteStoredFile(*entry);
}

void FavoritesView::deleteStoredFile(const LibraryEntry& entry) {
    StorageFiles* storage = services().ports().storage;
    if (!storage || !isStoredGuideName(entry.filename))
        return;
    // Another entry of the same guide still opens from this file.
    for (const LibraryEntryPtr& other : list_->entries())
        if (other->filename == entry.filename)
            return;
    if (storage->exists(entry.filename))
        storage->remove(entry.filename, {});
}

void FavoritesView::onDialogButton(const QString&, int) {
    dialog()->close();
    setSelectedRow(-1);
}

void FavoritesView::setLoading(bool loading) {
    if (loading == loading_)
        return;
    loading_ = loading;
    emit loadingChanged();
}

void FavoritesView::setSelectedRow(int row) {
    if (row == selectedRow_)
        return;
    selectedRow_ = row;
    emit selectedRowChanged();
}

} // namespace bl
