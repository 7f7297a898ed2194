// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/DeletePressedEvent.h"
#include "renderers/CustomIconItemRenderer.h"

#include <QAbstractListModel>
#include <QList>
#include <vector>

namespace bl {

class Services;
class FavoritesRootItemRenderer;
class FavoriteDeleteItemRenderer2;

// My Library's rows over the shown list's records, one row object per entry and mode. Each entry has its
// normal-mode row and its edit-mode row side by side, so switching the mode swaps the kind of every row at
// once without dropping a storing animation that is under way. QML sees the rows of the current mode.
class FavoritesList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { RowRole = Qt::UserRole, KindRole, TitleRole, AuthorRole };
    Q_ENUM(Role)

    explicit FavoritesList(Services& services, QObject* parent = nullptr);
    ~FavoritesList() override;

    // Replaces every row.
    void setEntries(const QList<LibraryEntryPtr>& entries);
    const QList<LibraryEntryPtr>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    LibraryEntryPtr entryAt(int row) const;
    // The position of this very record, or -1 (a record equal to one of the list is not in it).
    int indexOf(const LibraryEntry* entry) const;
    void removeAt(int row);

    // Edit mode shows the rows with a Delete button, normal mode those with the marker and the arrow.
    void setEditing(bool editing);
    bool editing() const { return editing_; }

    CustomIconItemRenderer* rowAt(int row) const;
    FavoritesRootItemRenderer* readingRowAt(int row) const;
    FavoriteDeleteItemRenderer2* deleteRowAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();
    // A row's Delete button was pressed; passed on from the row.
    void deleteTouched(const bl::DeletePressedEvent& event);

private:
    struct Rows {
        FavoritesRootItemRenderer* reading;
        FavoriteDeleteItemRenderer2* editing;
    };
    Rows makeRows(const LibraryEntryPtr& entry);
    void dropRows(const Rows& rows);

    Services& services_;
    QList<LibraryEntryPtr> entries_;
    std::vector<Rows> rows_;
    bool editing_ = false;
};

} // namespace bl
