// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/ReadingView.h"

#include "analytics/AnalyticsEvents.h"
#include "ane/AdMarvel.h"
#include "app/Services.h"
#include "convertor/ReadingPage.h"
#include "convertor/XMLConvertor.h"
#include "platform/AnalyticsClient.h"
#include "sql/SQLManager.h"
#include "views/ViewNavigator.h"

namespace bl {

// Shows a guide one section at a time in a web view, stepping through the contents by a flat
// index. Activation finds the chosen entry, creates a web view and loads the section's converted
// XML. A page that loaded then asks the database for the bookmark and shows the banner; the answer
// arrives as a signal and draws the marker if it names the current section. Menu, banner and
// screen size all act on the page's area through placeWebView(), which remembers the last moment
// it was given.
ReadingView::ReadingView(const Context& context)
    : View(context), sql_(services().instance<SQLManager>()),
      _xmlConvertor(services().instance<XMLConvertor>()), _fontSize(services().instance<ReadingFontSize>()) {
    td_ = data().value(QStringLiteral("td")).value<TocDataPtr>();
    url_ = data().text(QStringLiteral("url"));
    screenHeight_ = services().dpi().screenHeight;
}

ReadingView::~ReadingView() {
    // onDeactivate() removes this listener too; doing it here covers a screen destroyed without
    // being deactivated first.
    if (AdMarvel* ads = services().existing<AdMarvel>())
        ads->removeEventListener(AdMarvelEvent::AD_RECEIVED, this);
}

int ReadingView::sectionCount() const {
    return td_ ? td_->contents.size() : 0;
}

QString ReadingView::backCaption() const {
    return td_ && !td_->back.isEmpty() ? td_->back : QStringLiteral("TOC");
}

int ReadingView::bottomBarHeight() const {
    // The web view starts one pixel below the action bar, so of a reserve of 45, 44 pixels stay
    // free under it when the height is measured below that bar.
    return reserveFor(services().dpi().dpi, Moment::Activation) - 1;
}

int ReadingView::fontSize() const {
    return _fontSize.value;
}

const ContentsEntry* ReadingView::getChapter(const GuideContents& contents, int index) {
    return contents.at(index);
}

// Counts through the three lists as one: with 10 toc entries, the second summary entry is 11. The
// result goes to GuideContents::at(), so both must use the same order. Nodes are compared as
// handles into the document, not by their text, and no match gives 0, the first entry.
int ReadingView::getIndexOfSection(const GuideContents& contents, const std::vector<pugi::xml_node>& xml) {
    int position = 0;
    for (const ContentsList* list : {&contents.toc, &contents.summaryList, &contents.otherList})
        for (const ContentsEntry& entry : *list) {
            if (entry.data == xml)
                return position;
            ++position;
        }
    return 0;
}

int ReadingView::reserveFor(int dpiClass, Moment moment) {
    switch (moment) {
    case Moment::Activation:
        return DPIUtil::getValueForDPI(dpiClass, {45, 68, 90});
    case Moment::MenuClosed:
        return DPIUtil::getValueForDPI(dpiClass, {95, 143, 190});
    case Moment::MenuOpened:
        return DPIUtil::getValueForDPI(dpiClass, {95, 242, 190});
    }
    return 0;
}

QObject* ReadingView::webViewObject() const {
    // Null both without a web view and when the implementation is no QObject.
    return dynamic_cast<QObject*>(webView_.get());
}

void ReadingView::onActivate() {
    // The manager is shared, so the screen listens from activation to deactivation; the unique
    // connection keeps a repeated activation from doubling the handler.
    connect(&sql_, &SQLManager::bookmarkLoaded, this, &ReadingView::onBookmarkLoaded, Qt::UniqueConnection);

    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->startTimedEvent(AnalyticsEvents::READ_TIMED,
                                   {{AnalyticsEvents::PARAM_TITLE, data().text(QStringLiteral("title"))},
                                    {AnalyticsEvents::PARAM_AUTHOR, data().text(QStringLiteral("author"))}});

    // Every activation starts afresh at the entry the table of contents chose, in a new web view.
    bookmarkedIndex_ = -1;
    setToggle(false);
    _index = td_ ? getIndexOfSection(td_->contents, td_->xml) : 0;
    if (webView_) {
        // webView_ is already null when the signal fires, and the old view is destroyed at the end
        // of this block.
        std::unique_ptr<WebView> old = std::move(webView_);
        emit webViewChanged(); // the look lets go of the old view before it goes
    }
    if (WebViewFactory* factory = services().ports().webViews) {
        webView_ = factory->createWebView();
        webView_->setLoadFinishedListener(activation_.guard([this](bool ok) { onPageLoaded(ok); }));
        emit webViewChanged();
    }
    showSection();

    const int last = sectionCount() - 1;
    bool left = true;
    bool right = true;
    if (_index == 0)
        left = false;
    else if (_index == last)
        right = false;
    setArrows(left, right);

    if (webView_)
        webView_->attach();
    // Until an ad arrives or the menu is used, the page keeps the small reserve, for example 45
    // rather than 95.
    placeWebView(Moment::Activation);

    if (AdMarvel* ads = services().existing<AdMarvel>())
        ads->addEventListener(AdMarvelEvent::AD_RECEIVED, this, life().guard([this](const AdMarvelEvent&) {
            placeWebView(menuShown() ? Moment::MenuOpened : Moment::MenuClosed);
        }));
}

void ReadingView::onDeactivate() {
    disconnect(&sql_, &SQLManager::bookmarkLoaded, this, &ReadingView::onBookmarkLoaded);
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->endTimedEvent(AnalyticsEvents::READ_TIMED);
    if (AdMarvel* ads = services().existing<AdMarvel>()) {
        ads->removeEventListener(AdMarvelEvent::AD_RECEIVED, this);
        ads->hideAdView();
    }
    // Detached but kept: the next activation replaces it.
    if (webView_)
        webView_->detach();
    activation_ = LifeToken();
    setPageLoading(false);
}

void ReadingView::showSection() {
    sectionTiming_.start();
    const ContentsEntry* entry = td_ ? getChapter(td_->contents, _index) : nullptr;
    const QString label = entry ? entry->label : (td_ ? td_->section : QString());
    section_ = label;
    isQuiz_ = isQuizLabel(label);
    setTitle(label);
    emit sectionChanged();
    // Without an entry the title and section still change, but no page is loaded.
    if (!entry)
        return;
    const std::string html = isQuiz_ ? _xmlConvertor.convertQuizXMLToString(entry->data)
                                     : _xmlConvertor.convertXMLToString(entry->data);
    // The font size is written into each new page; changeFontSize() reaches the page already on
    // display by script.
    const std::string page = ReadingPage::compose(html, _fontSize.value, services().dpi().dpi);
    if (webView_) {
        // Set before the load, so a load that finishes inside the call still ends the waiting.
        setPageLoading(true);
        webView_->loadString(QString::fromStdString(page));
    }
}

void ReadingView::onPageLoaded(bool ok) {
    // A page the view could not show asks for no bookmark and no banner; the screen only stops waiting.
    if (!ok) {
        setPageLoading(false, true);
        return;
    }
    sectionTiming_.finish("section-shown");
    setPageLoading(false);
    // Asked for after the load, because the answer runs a script that needs the page to be there.
    sql_.selectBookmarked(Bookmark{_index, url_, {}});
    showBanner();
}

void ReadingView::onBookmarkLoaded() {
    const int index = sql_.bookmarkIndex();
    if (index == -1)
        return;
    bookmarkedIndex_ = index;
    // An answer for a section the reader has already left only tells where the bookmark is.
    if (index == _index) {
        // Sets the button alone; toggleBookmark() would also write to the database.
        setToggle(true);
        runStatement(ReadingPage::showMarkerStatement());
    }
}

void ReadingView::previous() {
    setToggle(false);
    // Tested before the step: going back from 1 reaches 0, where the left arrow goes.
    bool left = leftArrow_;
    if (_index == 1)
        left = false;
    if (_index > 0) {
        --_index;
        showSection();
    }
    setArrows(left, true);
}

void ReadingView::next() {
    setToggle(false);
    const int total = sectionCount();
    bool right = rightArrow_;
    // With five sections, the step from 3 reaches 4, the last, so the right arrow goes.
    if (_index == total - 2)
        right = false;
    setArrows(true, right);
    if (_index < total - 1) {
        ++_index;
        showSection();
    }
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logPageView();
}

void ReadingView::toggleBookmark() {
    // Flipped first, since onBookmarkPressed() reads the new state to choose between saving and
    // removing.
    setToggle(!toggleBookmark_);
    onBookmarkPressed();
}

void ReadingView::onBookmarkPressed() {
    if (toggleBookmark_) {
        const Bookmark b{_index, url_, {}};
        // A known bookmark is moved instead of a second one being added: with one at 2, marking
        // section 5 updates it to 5.
        if (bookmarkedIndex_ != -1)
            sql_.updateBookmarked(b);
        else
            sql_.addBookmarked(b);
        bookmarkedIndex_ = _index;
        runStatement(ReadingPage::showMarkerStatement());
    } else {
        sql_.removeBookmarked(Bookmark{_index, url_, {}});
        bookmarkedIndex_ = -1;
        runStatement(ReadingPage::hideMarkerStatement());
    }
}

void ReadingView::changeFontSize(int delta) {
    // Just the sign of delta counts; each call moves one step at most and stops at the limits.
    int size = _fontSize.value;
    if (delta < 0 && size > FONT_SIZE_MIN)
        size -= FONT_SIZE_STEP;
    else if (delta > 0 && size < FONT_SIZE_MAX)
        size += FONT_SIZE_STEP;
    if (size != _fontSize.value) {
        _fontSize.value = size;
        emit fontSizeChanged();
    }
    runStatement(ReadingPage::fontSizeStatement(_fontSize.value));
}

void ReadingView::goBack() {
    navigator().popView();
}

void ReadingView::setScreenGeometry(int width, int height, int actionBarHeight) {
    if (width == screenWidth_ && height == screenHeight_ && actionBarHeight == actionBarHeight_)
        return;
    screenWidth_ = width;
    screenHeight_ = height;
    actionBarHeight_ = actionBarHeight;
    // Reuses the last moment, so a resize under an open menu keeps the menu's reserve.
    placeWebView(moment_);
}

void ReadingView::placeWebView(Moment moment) {
    moment_ = moment;
    // Before the screen's size is reported the height is 0, and 0 less 45 would be negative, hence
    // the floor at zero.
    const int reserve = reserveFor(services().dpi().dpi, moment);
    // One pixel below the action bar, the screen's width, and its height less the reserve at the bottom.
    const QRect rect(0, actionBarHeight_ + 1, screenWidth_, std::max(0, screenHeight_ - reserve));
    // Applied even if the rectangle is unchanged, as the web view may be new since the last call;
    // the signal waits for a difference.
    if (webView_)
        webView_->setViewPort(rect);
    if (rect != pageArea_) {
        pageArea_ = rect;
        emit pageAreaChanged();
    }
}

void ReadingView::showBanner() {
    AdMarvel* ads = services().existing<AdMarvel>();
    if (!ads)
        return;
    const DPIUtil& dpi = services().dpi();
    // On Android a screen height of 800 gives a top of 800 + 1 - 75 - 68 = 658. The 75 and 68 add
    // up to 143, the middle reserve of MenuClosed.
    if (dpi.isAndroidOS())
        ads->showAdView(0, dpi.screenHeight + 1 - 75 - 68, 480, 75);
    else
        ads->showAdView(0, 387, 320, 50);
}

void ReadingView::menuKey() {
    if (!menuShown()) {
        placeWebView(Moment::MenuOpened);
        if (AdMarvel* ads = services().existing<AdMarvel>())
            ads->hideAdView();
    } else {
        placeWebView(Moment::MenuClosed);
        showBanner();
    }
    // Toggled last, because the branch above depends on the state before the key.
    menu()->toggle();
}

bool ReadingView::backKey() {
    if (!menuShown())
        return false;
    // The same steps as closing by the menu key, so the page area and banner return whichever key
    // closes the menu.
    placeWebView(Moment::MenuClosed);
    showBanner();
    menu()->setShown(false);
    return true;
}

void ReadingView::setArrows(bool left, bool right) {
    if (left == leftArrow_ && right == rightArrow_)
        return;
    leftArrow_ = left;
    rightArrow_ = right;
    emit arrowsChanged();
}

void ReadingView::setToggle(bool selected) {
    if (selected == toggleBookmark_)
        return;
    toggleBookmark_ = selected;
    emit bookmarkSelectedChanged();
}

void ReadingView::setPageLoading(bool loading, bool failed) {
    if (loading == pageLoading_ && failed == pageFailed_)
        return;
    pageLoading_ = loading;
    pageFailed_ = failed;
    emit pageLoadingChanged();
}

void ReadingView::runStatement(const QString& statement) {
    // Without a web view the statement is dropped, while the bookmark or font size behind it stays
    // changed.
    if (webView_)
        webView_->runJavaScript(statement);
}

} // namespace bl
