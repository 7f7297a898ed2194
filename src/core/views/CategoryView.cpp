// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CategoryView.h"

#include "analytics/AnalyticsEvents.h"
#include "ane/AdMarvel.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "views/TitleOpening.h"
#include "views/TitlesByAuthorView.h"
#include "views/ViewNavigator.h"

namespace bl {

CategoryView::CategoryView(const Context& context)
    : BannerListView(context), alphabet_(new Alphabet(services().dpi(), this)) {
    setViewState(TITLES);
    connect(alphabet_, &Alphabet::newLetterSelected, this,
            [this](const AlphabetEvent& event) { letterSelected(event.newLetter); });
    // The band shows while a finger or the mouse is down on the strip (a phone's touches send no mouse
    // notices, so the strip's pressed state drives it); leaving the strip hides it.
    connect(alphabet_, &Alphabet::pressedChanged, this, [this] { setBand(alphabet_->isDown()); });
    connect(alphabet_, &Alphabet::mouseLeft, this, &CategoryView::stripLeft);
}

CategoryView::~CategoryView() {
    if (AdMarvel* ads = services().existing<AdMarvel>())
        ads->removeEventListener(AdMarvelEvent::AD_RECEIVED, this);
    delete model_;
}

void CategoryView::onActivate() {
    if (AdMarvel* ads = services().existing<AdMarvel>()) {
        ads->addEventListener(AdMarvelEvent::AD_RECEIVED, this, life().guard([this](const AdMarvelEvent&) {
            // The list's bottom edge moves up to leave the banner its room.
            listBottomMargin_ = services().dpi().getDPIValue({48, 75, 96});
            emit listBottomMarginChanged();
        }));
        showBanner();
    }

    setTitle(data().text(QStringLiteral("title")));
    CategoryViewPresentor* old = model_;
    model_ = new CategoryViewPresentor(services());
    connect(model_, &CategoryViewPresentor::listOfItemsChanged, this, &CategoryView::listChanged);
    connect(model_, &BaseViewPresenter::stateChanged, this, &CategoryView::presenterState);
    emit modelChanged();
    emit listChanged();
    delete old;

    const CatalogueItemListPtr kept =
        data().value(CategoryViewPresentor::LIST_OF_ITEMS).value<CatalogueItemListPtr>();
    if (kept) {
        model_->setListOfItems(kept);
        const QString mode = data().text(LIST_MODE);
        // A list left in "authors" comes back in "authors", its filter run again from an empty seen set (with
        // the old set every author would count as seen and the list would come back empty).
        if (mode == AUTHORS)
            applyMode(AUTHORS);
        else
            setViewState(TITLES);
    } else {
        model_->loadData(data().text(QStringLiteral("dataUrl")));
    }
}

void CategoryView::onDeactivate() {
    if (AdMarvel* ads = services().existing<AdMarvel>()) {
        ads->removeEventListener(AdMarvelEvent::AD_RECEIVED, this);
        ads->hideAdView();
    }
    if (model_ && model_->listOfItems()) {
        data().set(CategoryViewPresentor::LIST_OF_ITEMS, QVariant::fromValue(model_->listOfItems()));
        data().set(LIST_MODE, authorsSelected() ? AUTHORS : TITLES);
    }
}

void CategoryView::presenterState() {
    if (!model_)
        return;
    if (model_->stateText() == QLatin1String(BaseViewPresenter::LOADING))
        setViewState(LOADING);
    else if (viewState() == LOADING)
        setViewState(TITLES);
}

void CategoryView::showTitles() {
    if (viewState() != TITLES)
        applyMode(TITLES);
}

void CategoryView::showAuthors() {
    if (viewState() != AUTHORS)
        applyMode(AUTHORS);
}

void CategoryView::applyMode(const QString& mode) {
    setViewState(mode);
    CatalogueItemList* items = list();
    if (!items)
        return;
    if (mode == AUTHORS) {
        seenAuthors_->clear();
        items->setOrder(CatalogueItem::RAUTHOR);
        // Each distinct author once, as the first of their items in the file; compared exactly.
        items->setFilter([seen = seenAuthors_](const CatalogueItem& item) {
            const QString author = item.author();
            if (author.isEmpty() || seen->contains(author))
                return false;
            seen->insert(author);
            return true;
        });
    } else {
        items->setOrder(CatalogueItem::TITLE2);
        items->setFilter([](const CatalogueItem& item) { return !item.title().isEmpty(); });
    }
    items->refresh();
}

void CategoryView::onRowSelected(int row) {
    CatalogueItemList* items = list();
    if (!items || row < 0 || row >= items->count())
        return;
    setSelectedRow(row);
    const CatalogueItem item = items->at(row);
    if (authorsSelected()) {
        auto record = std::make_shared<ViewData>();
        record->set(QStringLiteral("arr"), QVariant::fromValue(items->sourceItems()));
        record->set(QStringLiteral("author"), item.author());
        record->set(QStringLiteral("back"), title());
        navigator().pushView<TitlesByAuthorView>(std::move(record));
        return;
    }
    TitleOpening::open(*this, item, BACK_CAPTION, AnalyticsEvents::SELECTED_BY_TITLE);
}

void CategoryView::goBack() {
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::BACK_TO_SUBJECTS);
    navigator().popView();
}

int CategoryView::rowForLetter(const QString& letter) const {
    CatalogueItemList* items = list();
    if (!items || letter.isEmpty())
        return -1;
    const QString& key = authorsSelected() ? CatalogueItem::RAUTHOR : CatalogueItem::TITLE2;
    for (int row = 0; row < items->count(); ++row) {
        const QString text = items->at(row).text(key);
        if (!text.isEmpty() && QString(text.at(0)).toUpper() == letter)
            return row;
    }
    return -1;
}

void CategoryView::letterSelected(const QString& letter) {
    const int row = rowForLetter(letter);
    if (row >= 0)
        emit scrollToRow(row);
}

void CategoryView::setBand(bool shown) {
    if (shown == bandShown_)
        return;
    bandShown_ = shown;
    emit bandShownChanged();
}

} // namespace bl
