// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewpresenters/CategoryViewPresentor.h"

#include "app/Services.h"
#include "platform/TextLoader.h"

namespace bl {

CategoryViewPresentor::CategoryViewPresentor(Services& services, QObject* parent)
    : BaseViewPresenter(parent), services_(services) {}

void CategoryViewPresentor::loadData(const QString& path) {
    rememberState();
    setState(QString::fromLatin1(LOADING));
    services_.textLoader().load(services_.config().assetUrl(path),
                                life_.guard([this](const TextResult& result) {
                                    // Unreadable or malformed: nothing to show, and the screen keeps its
                                    // loading indicator.
                                    if (!result.ok)
                                        return;
                                    std::optional<CatalogueItems> items = parseCatalogue(result.utf8);
                                    if (!items)
                                        return;
                                    setListOfItems(makeList(std::move(*items)));
                                    restoreState();
                                }));
}

void CategoryViewPresentor::setListOfItems(CatalogueItemListPtr list) {
    if (list == listOfItems_)
        return;
    CatalogueItemListPtr old = std::move(listOfItems_);
    listOfItems_ = std::move(list);
    // The notice carries the models themselves; the old one is still alive while observers look at it.
    notifyPropertyChange(LIST_OF_ITEMS, QVariant::fromValue(static_cast<QObject*>(old.get())),
                         QVariant::fromValue(static_cast<QObject*>(listOfItems_.get())));
    emit listOfItemsChanged();
}

CatalogueItemListPtr CategoryViewPresentor::makeList(CatalogueItems items) {
    for (CatalogueItem& item : items)
        item.addSortKeys();
    auto list = std::make_shared<CatalogueItemList>(std::move(items));
    list->setOrder(TITLE_ORDER);
    list->refresh();
    return list;
}

} // namespace bl
