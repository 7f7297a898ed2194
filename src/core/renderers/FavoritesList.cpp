// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderers/FavoritesList.h"

#include "renderers/FavoriteDeleteItemRenderer2.h"
#include "renderers/FavoritesRootItemRenderer.h"

namespace bl {

FavoritesList::FavoritesList(Services& services, QObject* parent)
    : QAbstractListModel(parent), services_(services) {}

FavoritesList::~FavoritesList() = default;

FavoritesList::Rows FavoritesList::makeRows(const LibraryEntryPtr& entry) {
    Rows rows{new FavoritesRootItemRenderer(services_, this), new FavoriteDeleteItemRenderer2(this)};
    rows.reading->setData(entry);
    rows.editing->setData(entry);
    connect(rows.editing, &FavoriteDeleteItemRenderer::deleteTouched, this, &FavoritesList::deleteTouched);
    return rows;
}

void FavoritesList::dropRows(const Rows& rows) {
    // A row may be dropped from inside its own signal (the screen deletes the entry whose Delete button is
    // being pressed), so the objects go later; their parts stop now: no animation step may touch the record
    // of a row that is gone.
    rows.reading->setData(nullptr);
    rows.editing->setData(nullptr);
    disconnect(rows.editing, nullptr, this, nullptr);
    rows.reading->deleteLater();
    rows.editing->deleteLater();
}

void FavoritesList::setEntries(const QList<LibraryEntryPtr>& entries) {
    const int before = count();
    beginResetModel();
    for (const Rows& rows : rows_)
        dropRows(rows);
    rows_.clear();
    entries_ = entries;
    for (const LibraryEntryPtr& entry : entries_)
        rows_.push_back(makeRows(entry));
    endResetModel();
    if (count() != before)
        emit countChanged();
}

LibraryEntryPtr FavoritesList::entryAt(int row) const {
    return row >= 0 && row < count() ? entries_.at(row) : nullptr;
}

int FavoritesList::indexOf(const LibraryEntry* entry) const {
    for (int i = 0; i < count(); ++i)
        if (entries_.at(i).get() == entry)
            return i;
    return -1;
}

void FavoritesList::removeAt(int row) {
    if (row < 0 || row >= count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    const Rows rows = rows_[static_cast<size_t>(row)];
    rows_.erase(rows_.begin() + row);
    entries_.removeAt(row);
    endRemoveRows();
    dropRows(rows);
    emit countChanged();
}

void FavoritesList::setEditing(bool editing) {
    if (editing == editing_)
        return;
    editing_ = editing;
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), {RowRole, KindRole});
}

CustomIconItemRenderer* FavoritesList::rowAt(int row) const {
    if (row < 0 || row >= count())
        return nullptr;
    const Rows& rows = rows_[static_cast<size_t>(row)];
    return editing_ ? static_cast<CustomIconItemRenderer*>(rows.editing) : rows.reading;
}

FavoritesRootItemRenderer* FavoritesList::readingRowAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<size_t>(row)].reading : nullptr;
}

FavoriteDeleteItemRenderer2* FavoritesList::deleteRowAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<size_t>(row)].editing : nullptr;
}

int FavoritesList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant FavoritesList::data(const QModelIndex& index, int role) const {
    CustomIconItemRenderer* row = rowAt(index.row());
    if (!row || index.parent().isValid())
        return {};
    switch (role) {
    case RowRole:
        return QVariant::fromValue(static_cast<QObject*>(row));
    case KindRole:
        return row->kind();
    case TitleRole:
        return row->data() ? row->data()->title : QString();
    case AuthorRole:
        return row->data() ? row->data()->author : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> FavoritesList::roleNames() const {
    return {{RowRole, "row"}, {KindRole, "kind"}, {TitleRole, "title"}, {AuthorRole, "author"}};
}

} // namespace bl
