// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TitlesByAuthorView.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "views/TitleOpening.h"
#include "views/ViewNavigator.h"

namespace bl {

TitlesByAuthorView::TitlesByAuthorView(const Context& context)
    : BannerListView(context), list_(std::make_unique<CatalogueItemList>()) {}

// A caption in the record wins. SearchView pushes this screen without one, so from there the way
// back reads DEFAULT_BACK.
QString TitlesByAuthorView::backCaption() const {
    const QString back = data().text(QStringLiteral("back"));
    return back.isEmpty() ? DEFAULT_BACK : back;
}

void TitlesByAuthorView::onActivate() {
    showBanner();
    const QString author = data().text(QStringLiteral("author"));
    setTitle(author);
    // A containment test in lower case, in the order given: "Ann Writer" also finds "Bo Teller & Ann Writer".
    const QString wanted = author.toLower();
    // Order and filter are set before the items, so the new items are filtered by this author and
    // not by the previous activation's. An empty author is contained in every name and would list
    // the whole array.
    list_->setOrder(QString());
    list_->setFilter(
        [wanted](const CatalogueItem& item) { return item.author().toLower().contains(wanted); });
    list_->setSourceItems(data().value(QStringLiteral("arr")).value<CatalogueItems>());
}

void TitlesByAuthorView::onRowSelected(int row) {
    if (row < 0 || row >= list_->count())
        return;
    setSelectedRow(row);
    // No parameters are passed, so the event carries the item's title and author. If the guide
    // cannot open, the alert appears on this screen's dialog.
    TitleOpening::open(*this, list_->at(row), QStringLiteral("Title"), AnalyticsEvents::SELECTED_BY_AUTHOR);
}

void TitlesByAuthorView::goBack() {
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::BACK_TO_TITLES);
    navigator().popView();
}

} // namespace bl
