// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/SearchView.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "platform/AnalyticsClient.h"
#include "views/TitleOpening.h"
#include "views/TitlesByAuthorView.h"
#include "views/ViewNavigator.h"

#include <algorithm>

namespace bl {

namespace {

const QStringList AUTHOR_FIELD{CatalogueItem::AUTHOR};
const QStringList TITLE_FIELD{CatalogueItem::TITLE};

} // namespace

SearchView::SearchView(const Context& context)
    : View(context), authors_(std::make_unique<CatalogueItemList>()),
      titles_(std::make_unique<CatalogueItemList>()) {
    setTitle(TITLE);
    setViewState(DEFAULT);
    // Matches keep the index's order: the lists are never sorted.
    authors_->setOrder(QString());
    titles_->setOrder(QString());
    connect(authors_.get(), &CatalogueItemList::countChanged, this, &SearchView::resultsChanged);
    connect(titles_.get(), &CatalogueItemList::countChanged, this, &SearchView::resultsChanged);
}

SearchView::~SearchView() {
    if (startTimer_ >= 0)
        services().scheduler().cancelTimer(startTimer_);
}

QString SearchView::hint() const {
    if (!built_)
        return {};
    if (text_.size() < MINIMUM_LENGTH)
        return HINT_TYPE_MORE;
    if (authors_->count() == 0 && titles_->count() == 0)
        return HINT_NO_MATCHES;
    return {};
}

void SearchView::onActivate() {
    watchingKeyboard_ = true;
    presenter_ = std::make_unique<SearchViewPresentor>(services());
    connect(presenter_.get(), &SearchViewPresentor::complete, this, &SearchView::indexArrived);
    if (!built_)
        setViewState(LOADING);
    // The screen is drawn before the index is read or the kept one is handed over.
    startTimer_ = services().scheduler().startTimer(START_DELAY_MS, life().guard([this] {
        startTimer_ = -1;
        start();
    }));
}

void SearchView::start() {
    if (!presenter_)
        return;
    if (data().has(ARR))
        presenter_->setData(data().value(ARR).value<CatalogueItems>());
    else
        presenter_->loadAllData();
}

void SearchView::indexArrived() {
    const QString kept = data().text(SEARCH_TEXT);
    if (!kept.isEmpty()) {
        setText(kept);
        setCaretPosition(static_cast<int>(kept.size()));
    }
    setFieldFocused(true);

    // The filters first, so that the new items are filtered once.
    authors_->setSearchFilter(text_, AUTHOR_FIELD, MINIMUM_LENGTH);
    titles_->setSearchFilter(text_, TITLE_FIELD, MINIMUM_LENGTH);
    const CatalogueItems& index = presenter_->data();
    authors_->setSourceItems(SearchViewPresentor::filterArray(index, CatalogueItem::AUTHOR));
    titles_->setSourceItems(index);
    clearSelection();
    built_ = true;
    setViewState(DEFAULT);
    emit resultsChanged();
}

void SearchView::onDeactivate() {
    watchingKeyboard_ = false;
    if (startTimer_ >= 0) {
        services().scheduler().cancelTimer(startTimer_);
        startTimer_ = -1;
    }
    data().set(SEARCH_TEXT, text_);
    // The titles list holds the whole index it was last built from. A screen left before any index arrived
    // keeps nothing, so that the next visit reads the index instead of finding an empty one.
    if (built_)
        data().set(ARR, QVariant::fromValue(titles_->sourceItems()));
    presenter_.reset();
}

void SearchView::textEdited(const QString& text) {
    if (text == text_)
        return;
    setText(text);
    if (built_)
        applyFilters();
}

void SearchView::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit searchTextChanged();
    // The field's caret never stands past the end of its text.
    if (caret_ > text_.size())
        setCaretPosition(static_cast<int>(text_.size()));
    setListsShown(text_.isEmpty() || text_.size() >= MINIMUM_LENGTH);
}

void SearchView::applyFilters() {
    // The rows move under any selection, so it goes.
    clearSelection();
    authors_->setSearchFilter(text_, AUTHOR_FIELD, MINIMUM_LENGTH);
    authors_->refresh();
    titles_->setSearchFilter(text_, TITLE_FIELD, MINIMUM_LENGTH);
    titles_->refresh();
    emit resultsChanged();
}

void SearchView::setListsShown(bool shown) {
    if (shown == listsShown_)
        return;
    listsShown_ = shown;
    emit resultsChanged();
}

void SearchView::setCaretPosition(int position) {
    // Taken as the field reports it: the field may report its caret before the edit that moved it.
    position = std::max(position, 0);
    if (position == caret_)
        return;
    caret_ = position;
    emit caretPositionChanged();
}

void SearchView::setFieldFocused(bool focused) {
    if (focused == fieldFocused_)
        return;
    fieldFocused_ = focused;
    emit fieldFocusedChanged();
}

void SearchView::keyboardClosed() {
    if (watchingKeyboard_)
        setFieldFocused(false);
}

void SearchView::onAuthorSelected(int row) {
    if (!authorsShown() || row < 0 || row >= authors_->count())
        return;
    setSelection(row, -1);
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::SEARCH, {{AnalyticsEvents::PARAM_SEARCH, text_}});
    auto record = std::make_shared<ViewData>();
    // The whole index, so that the author's every guide is listed there, not only those matching the text.
    record->set(ARR, QVariant::fromValue(titles_->sourceItems()));
    record->set(QStringLiteral("author"), authors_->at(row).author());
    navigator().pushView<TitlesByAuthorView>(std::move(record));
}

void SearchView::onTitleSelected(int row) {
    if (!titlesShown() || row < 0 || row >= titles_->count())
        return;
    setSelection(-1, row);
    // A copy: opening replaces this screen, and its lists with it.
    const CatalogueItem item = titles_->at(row);
    TitleOpening::open(*this, item, BACK_CAPTION, AnalyticsEvents::SEARCH,
                       AnalyticsParams{{AnalyticsEvents::PARAM_SEARCH, text_}});
}

void SearchView::onDialogButton(const QString&, int) {
    // Closing the alert lets the same row be chosen again.
    dialog()->close();
    clearSelection();
}

void SearchView::clearSelection() {
    setSelection(-1, -1);
}

void SearchView::setSelection(int author, int title) {
    if (author == selectedAuthor_ && title == selectedTitle_)
        return;
    selectedAuthor_ = author;
    selectedTitle_ = title;
    emit selectionChanged();
}

} // namespace bl
