// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItemList.h"
#include "utils/LifeToken.h"
#include "viewpresenters/BaseViewPresenter.h"

#include <QString>

namespace bl {

class Services;

// Loads one subject's catalogue from the assets for the category screen: the items get their title and author
// keys and come out in title order. A catalogue that cannot be read or parsed leaves the presenter "loading"
// and without a list, which the screen shows as its loading indicator until the user goes back.
class CategoryViewPresentor : public BaseViewPresenter {
    Q_OBJECT
    Q_PROPERTY(bl::CatalogueItemList* listOfItems READ listOfItemsModel NOTIFY listOfItemsChanged)
public:
    static inline const QString LIST_OF_ITEMS = QStringLiteral("listOfItems");
    static inline const QString TITLE_ORDER = CatalogueItem::TITLE2;
    static inline const QString AUTHOR_ORDER = CatalogueItem::RAUTHOR;

    explicit CategoryViewPresentor(Services& services, QObject* parent = nullptr);

    // path: the catalogue relative to the assets folder ("catalogs/lit_content.xml").
    Q_INVOKABLE void loadData(const QString& path);

    const CatalogueItemListPtr& listOfItems() const { return listOfItems_; }
    CatalogueItemList* listOfItemsModel() const { return listOfItems_.get(); }
    // A list kept from an earlier visit comes back with its own order and filter, untouched.
    void setListOfItems(CatalogueItemListPtr list);

    // The catalogue's items with both keys added, ordered by title2 and unfiltered: what a load publishes.
    static CatalogueItemListPtr makeList(CatalogueItems items);

signals:
    void listOfItemsChanged();

private:
    Services& services_;
    CatalogueItemListPtr listOfItems_;
    LifeToken life_;
};

} // namespace bl
