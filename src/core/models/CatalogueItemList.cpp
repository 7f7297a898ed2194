// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/CatalogueItemList.h"

#include <algorithm>

namespace bl {

CatalogueItemList::CatalogueItemList(CatalogueItems items, QObject* parent)
    : QAbstractListModel(parent), items_(std::move(items)) {
    rows_.resize(items_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i] = static_cast<int>(i);
}

void CatalogueItemList::setSourceItems(CatalogueItems items) {
    items_ = std::move(items);
    lowered_.clear();
    lastSearchValid_ = false;
    refresh();
}

CatalogueItems CatalogueItemList::shownItems() const {
    CatalogueItems shown;
    shown.reserve(rows_.size());
    for (int r : rows_)
        shown.push_back(items_[static_cast<size_t>(r)]);
    return shown;
}

void CatalogueItemList::setFilter(Predicate predicate) {
    predicate_ = std::move(predicate);
    filterKind_ = predicate_ ? FilterKind::Predicate : FilterKind::None;
}

void CatalogueItemList::setSearchFilter(const QString& text, const QStringList& fields, int minimumLength) {
    predicate_ = nullptr;
    filterKind_ = FilterKind::Search;
    searchText_ = text.toLower();
    searchFields_ = fields;
    // The length rule counts what the user typed, not what lower-casing made of it.
    searchMinimum_ = text.size() < minimumLength ? -1 : minimumLength;
}

void CatalogueItemList::clearFilter() {
    predicate_ = nullptr;
    filterKind_ = FilterKind::None;
}

const std::vector<QString>& CatalogueItemList::loweredField(const QString& field) {
    for (const auto& [name, texts] : lowered_)
        if (name == field)
            return texts;
    std::vector<QString> texts;
    texts.reserve(items_.size());
    for (const CatalogueItem& item : items_)
        texts.push_back(item.text(field).toLower());
    lowered_.emplace_back(field, std::move(texts));
    return lowered_.back().second;
}

std::vector<int> CatalogueItemList::filtered() {
    std::vector<int> rows;
    const int n = static_cast<int>(items_.size());
    switch (filterKind_) {
    case FilterKind::None:
        rows.resize(items_.size());
        for (int i = 0; i < n; ++i)
            rows[static_cast<size_t>(i)] = i;
        lastSearchValid_ = false;
        return rows;
    case FilterKind::Predicate:
        for (int i = 0; i < n; ++i)
            if (predicate_(items_[static_cast<size_t>(i)]))
                rows.push_back(i);
        lastSearchValid_ = false;
        return rows;
    case FilterKind::Search:
        break;
    }
    if (searchMinimum_ < 0) {
        lastSearchValid_ = false;
        return rows;
    }
    std::vector<const std::vector<QString>*> columns;
    columns.reserve(static_cast<size_t>(searchFields_.size()));
    for (const QString& field : searchFields_)
        columns.push_back(&loweredField(field));
    const QStringView needle(searchText_);
    auto matches = [&](int i) {
        for (const auto* column : columns)
            if ((*column)[static_cast<size_t>(i)].contains(needle))
                return true;
        return false;
    };
    if (lastSearchValid_ && lastSearchFields_ == searchFields_ && searchText_.contains(lastSearchText_)) {
        for (int i : lastSearchMatches_)
            if (matches(i))
                rows.push_back(i);
    } else {
        for (int i = 0; i < n; ++i)
            if (matches(i))
                rows.push_back(i);
    }
    lastSearchValid_ = true;
    lastSearchText_ = searchText_;
    lastSearchFields_ = searchFields_;
    lastSearchMatches_ = rows;
    return rows;
}

void CatalogueItemList::sortRows(std::vector<int>& rows) const {
    if (orderKey_.isEmpty() || rows.size() < 2)
        return;
    // Read each key once; the comparisons then only touch the texts.
    std::vector<std::pair<QString, int>> keyed;
    keyed.reserve(rows.size());
    for (int r : rows)
        keyed.emplace_back(items_[static_cast<size_t>(r)].text(orderKey_), r);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}

void CatalogueItemList::refresh() {
    std::vector<int> rows = filtered();
    sortRows(rows);
    const bool countChanges = rows.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int CatalogueItemList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CatalogueItemList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    const CatalogueItem& item = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return item.text(CatalogueItem::TITLE);
    case AuthorRole:
        return item.text(CatalogueItem::AUTHOR);
    case Title2Role:
        return item.text(CatalogueItem::TITLE2);
    case RauthorRole:
        return item.text(CatalogueItem::RAUTHOR);
    case ParentRole:
        return item.text(CatalogueItem::PARENT);
    case FolderRole:
        return item.text(CatalogueItem::FOLDER);
    case NameRole:
        return item.text(CatalogueItem::NAME);
    case OfflineRole:
        return item.isOffline();
    case GuidePathRole:
        return item.guidePath();
    default:
        return {};
    }
}

QHash<int, QByteArray> CatalogueItemList::roleNames() const {
    return {
        {TitleRole, "title"},     {AuthorRole, "author"},   {Title2Role, "title2"},
        {RauthorRole, "rauthor"}, {ParentRole, "parent"},   {FolderRole, "folder"},
        {NameRole, "name"},       {OfflineRole, "offline"}, {GuidePathRole, "guidePath"},
    };
}

QVariantMap CatalogueItemList::get(int row) const {
    QVariantMap map;
    if (row < 0 || row >= count())
        return map;
    const QHash<int, QByteArray> roles = roleNames();
    const QModelIndex idx = index(row);
    for (auto it = roles.cbegin(); it != roles.cend(); ++it)
        map.insert(QString::fromLatin1(it.value()), data(idx, it.key()));
    return map;
}

} // namespace bl
