// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItem.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace bl {

// The catalogue items a screen shows: the items in file order, plus a current order (by one named child, such
// as title2 or rauthor) and a current filter. Like a list the screens keep between visits, it carries its
// order and filter with it. Changing the order or the filter only records it; refresh() applies both, filter
// first (in file order, so a filter that remembers what it has seen sees the file's first item of each kind),
// then the order. QML sees the shown rows through the list-model face.
class CatalogueItemList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        TitleRole = Qt::UserRole,
        AuthorRole,
        Title2Role,
        RauthorRole,
        ParentRole,
        FolderRole,
        NameRole,
        OfflineRole,
        GuidePathRole,
    };
    Q_ENUM(Role)

    using Predicate = std::function<bool(const CatalogueItem&)>;

    explicit CatalogueItemList(CatalogueItems items = {}, QObject* parent = nullptr);

    // All items, in file order, whatever the filter hides.
    const CatalogueItems& sourceItems() const { return items_; }
    // Replaces the items; the order and filter stay and are applied at once.
    void setSourceItems(CatalogueItems items);

    // The shown rows.
    int count() const { return static_cast<int>(rows_.size()); }
    const CatalogueItem& at(int row) const {
        return items_[static_cast<size_t>(rows_[static_cast<size_t>(row)])];
    }
    CatalogueItems shownItems() const;

    // Ascending by the text of that child (a missing child is the empty text); the empty name keeps file
    // order.
    void setOrder(const QString& key) { orderKey_ = key; }
    const QString& order() const { return orderKey_; }

    // Items pass when the predicate says so; an empty predicate lets everything pass.
    void setFilter(Predicate predicate);
    // Items pass when one of the fields, in lower case, contains the text in lower case. A text shorter than
    // minimumLength (UTF-16 code units) lets nothing pass, as the search screen wants while the user has
    // typed only one or two characters.
    void setSearchFilter(const QString& text, const QStringList& fields, int minimumLength = 3);
    void clearFilter();
    bool hasFilter() const { return filterKind_ != FilterKind::None; }

    // Applies the filter, then the order, and tells the views.
    void refresh();

    // QML: one shown row as a map of its role names.
    Q_INVOKABLE QVariantMap get(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    enum class FilterKind { None, Predicate, Search };

    std::vector<int> filtered();
    void sortRows(std::vector<int>& rows) const;
    const std::vector<QString>& loweredField(const QString& field);

    CatalogueItems items_;
    std::vector<int> rows_;
    QString orderKey_;

    FilterKind filterKind_ = FilterKind::None;
    Predicate predicate_;
    QString searchText_; // already in lower case
    QStringList searchFields_;
    int searchMinimum_ = 3;

    // Lower-cased field texts, made once per set of items, so a keystroke only scans. A deque, so that a
    // column already handed out stays where it is when another is added.
    std::deque<std::pair<QString, std::vector<QString>>> lowered_;
    // What the last search refresh matched (file order): a longer text that contains the last one can only
    // match among these.
    bool lastSearchValid_ = false;
    QString lastSearchText_;
    QStringList lastSearchFields_;
    std::vector<int> lastSearchMatches_;
};

using CatalogueItemListPtr = std::shared_ptr<CatalogueItemList>;

} // namespace bl

Q_DECLARE_METATYPE(bl::CatalogueItem)
Q_DECLARE_METATYPE(bl::CatalogueItems)
Q_DECLARE_METATYPE(bl::CatalogueItemListPtr)
