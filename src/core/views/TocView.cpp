// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/TocView.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "events/TabNavigatorEvent.h"
#include "models/GuideKeeper.h"
#include "platform/AnalyticsClient.h"
#include "platform/SystemBrowser.h"
#include "sql/SyncSQLManager.h"
#include "views/FavoritesView.h"
#include "views/ReadingView.h"
#include "views/TocData.h"
#include "views/ViewNavigator.h"

namespace bl {

namespace {
// Record key under which onDeactivate leaves the loaded document for the next onActivate.
const QString CACHED_DATA = QStringLiteral("cachedData");
// Record key set once the reading screen has been opened from here, by bookmark or by choice. It
// stops the automatic jump to the bookmark on later activations.
const QString NAVIGATE_TO_BOOKMARK = QStringLiteral("navigateToBookmark");
} // namespace

TocView::TocView(const Context& context) : View(context), share_(new ShareWindow(services(), this)) {
    setTitle(data().text(QStringLiteral("title")));
}

TocView::~TocView() {
    // The view owns the model through a raw pointer, which each activation replaces.
    delete model_;
}

bool TocView::hasActionsMenu() const {
    return !services().dpi().isAndroidOS();
}

// Joins the site and the guide's folder with exactly one slash between them: trailing slashes of
// the site are cut, and the path loses its last part. For example, "a/b/toc.xml" contributes
// "a/b", while a path without a slash is used whole.
QString TocView::getLink() const {
    QString site = services().settings().webSite;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    const QString path = data().text(QStringLiteral("url"));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return site + QLatin1Char('/') + (slash >= 0 ? path.left(slash) : path);
}

void TocView::onActivate() {
    // Android has no menu of actions: the menu key only shows the quick menu there.
    setActionsShown(false);

    const QString url = data().text(QStringLiteral("url"));
    SyncSQLManager& db = services().instance<SyncSQLManager>();
    // Read before any loading starts, because loadReadingViewWithBookmarked needs it as soon as
    // dataPopulated arrives. The value -1 means there is nothing to jump to.
    goToIndex_ = db.getBookmarkIndex(url);

    const bool hideFavorites = data().value(QStringLiteral("hideFavorites")).toBool();
    const bool isPreloaded = data().value(QStringLiteral("isPreloaded")).toBool();
    const bool isDownloaded = data().value(QStringLiteral("isDownloaded")).toBool();
    const bool isOnline = data().value(QStringLiteral("isOnline")).toBool();
    const QString dataUrl = data().text(QStringLiteral("dataUrl"));

    // The new model is connected before it is given data, so its signal is not missed, and
    // announced before the old one is deleted, so that listeners can let go of the old pointer
    // first.
    TocViewPresentor* old = model_;
    model_ = new TocViewPresentor(services());
    connect(model_, &TocViewPresentor::dataPopulated, this, &TocView::loadReadingViewWithBookmarked);
    emit modelChanged();
    delete old;

    const TocCachedData cached = data().value(CACHED_DATA).value<TocCachedData>();
    // A kept document is reused only for the same dataUrl. Otherwise the record's flags choose the
    // load: a stored guide from TitleOpening gives (dataUrl, true, false), a shipped one (dataUrl,
    // false, true), any other (dataUrl, false, false). With hideFavorites, isDownloaded is not
    // consulted: a shipped guide's address is lowered first, and for the rest the second argument
    // is true unless isOnline is set.
    if (data().has(CACHED_DATA) && cached.data && cached.dataUrl == dataUrl)
        model_->setData(cached.data);
    else if (hideFavorites && isPreloaded)
        model_->loadData(dataUrl.toLower(), false, true);
    else if (hideFavorites)
        model_->loadData(dataUrl, !isOnline, false);
    else if (isPreloaded)
        model_->loadData(dataUrl, false, true);
    else
        model_->loadData(dataUrl, isDownloaded, false);

    // hideFavorites removes only the favorites button. The download button goes when either the
    // library or the record says the guide is stored.
    setButtons(!hideFavorites, !(db.isInFavoritesDownloaded(url) || isDownloaded));
}

void TocView::onDeactivate() {
    // Only a loaded document is kept, together with its address, which onActivate compares before
    // reusing it.
    if (model_ && model_->data())
        data().set(CACHED_DATA, QVariant::fromValue(
                                    TocCachedData{data().text(QStringLiteral("dataUrl")), model_->data()}));
}

// Runs each time the model reports its data, so it must do nothing when there is no bookmark, when
// the index has no entry in this guide, or when the reading screen was already opened from this
// record.
void TocView::loadReadingViewWithBookmarked() {
    if (goToIndex_ == -1 || !model_)
        return;
    const ContentsEntry* entry = model_->entryAt(goToIndex_);
    if (!entry || data().value(NAVIGATE_TO_BOOKMARK).toBool())
        return;
    // Set before the push: coming back activates this screen again, and without the flag the
    // reader would be sent straight back to the bookmark.
    data().set(NAVIGATE_TO_BOOKMARK, true);
    pushReadingView(*entry);
}

void TocView::onItemSelected(int sectionIndex) {
    const ContentsEntry* entry = model_ ? model_->entryAt(sectionIndex) : nullptr;
    if (!entry)
        return;
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logPageView();
    // A chosen entry also uses up the automatic jump, so returning from it stays on the contents.
    data().set(NAVIGATE_TO_BOOKMARK, true);
    pushReadingView(*entry);
}

void TocView::pushReadingView(const ContentsEntry& entry) {
    auto td = std::make_shared<TocData>();
    // The document must be the one the entry and the contents came from. Sharing it keeps their
    // nodes valid after this view replaces or deletes its model.
    td->document = model_->data();
    td->contents = model_->contents();
    td->xml = entry.data;
    td->section = entry.label;
    td->back = READING_BACK;
    auto record = std::make_shared<ViewData>();
    // The explicit TocDataPtr matters: a QVariant is read back by its exact type, and a pointer to
    // non-const TocData would be a different one.
    record->set(QStringLiteral("td"), QVariant::fromValue(TocDataPtr(std::move(td))));
    for (const char* field : {"url", "title", "author"})
        record->set(QLatin1String(field), data().value(QLatin1String(field)));
    navigator().pushView<ReadingView>(std::move(record));
}

void TocView::goBack() {
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::BACK_TO_TITLES);
    navigator().popView();
}

// Without a model the keeper is given a null document. The result tells the callers whether to
// show their alert.
bool TocView::saveTitle(bool download) {
    return services().instance<GuideKeeper>().saveTitle(data(), model_ ? model_->document() : nullptr,
                                                        download);
}

void TocView::favoritesClicked() {
    if (saveTitle(false))
        dialog()->show(ALREADY_DOWNLOADED, QStringLiteral("Kept in My Library"),
                       QStringLiteral("%1 is in My Library. Store it for offline reading there or here.")
                           .arg(data().text(QStringLiteral("title"))),
                       {GO_TO_LIBRARY, CLOSE});
}

void TocView::downloadButtonClicked() {
    if (!saveTitle(true))
        return;
    dialog()->show(DOWNLOAD_WINDOW, QStringLiteral("Stored for offline reading"),
                   QStringLiteral("%1 is in My Library and can be read without a connection.")
                       .arg(data().text(QStringLiteral("title"))),
                   {GO_TO_LIBRARY, CLOSE});
    // The guide is now stored, so only the download button goes; the favorites button stays as it
    // was.
    setButtons(favVisible_, false);
}

void TocView::onDialogButton(const QString& kind, int index) {
    // Button 0 is GO_TO_LIBRARY in both alerts. Any other alert, such as one of another kind, is
    // just closed.
    const bool toLibrary = (kind == DOWNLOAD_WINDOW || kind == ALREADY_DOWNLOADED) && index == 0;
    dialog()->close();
    if (toLibrary)
        gotoFavorites();
}

// On Android the library is pushed onto this screen's own stack, so back returns here. Elsewhere
// the app switches to the tab at index 2 instead.
void TocView::gotoFavorites() {
    if (services().dpi().isAndroidOS()) {
        navigator().pushView<FavoritesView>();
    } else {
        TabNavigatorEvent event;
        event.index = 2;
        dispatchTabChange(event);
    }
}

// With an actions menu, sharing starts there; on Android the share window opens directly with the
// guide's link.
void TocView::shareClicked() {
    if (hasActionsMenu())
        setActionsShown(true);
    else
        share_->show(getLink());
}

void TocView::shareOnFacebook() {
    setActionsShown(false);
    // The share is logged even when there is no browser port to open the address.
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::SHARE);
    if (SystemBrowser* browser = services().ports().browser)
        browser->openUrl(ShareWindow::facebookAddress(services().settings().shareFacebook, getLink()));
}

void TocView::shareOnTwitter() {
    setActionsShown(false);
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::SHARE);
    if (SystemBrowser* browser = services().ports().browser)
        browser->openUrl(ShareWindow::twitterAddress(services().settings().shareTwitter, getLink()));
}

void TocView::closeActions() {
    setActionsShown(false);
}

// One press closes one layer: the alert first, then the share window. Only when neither is open
// does the base class decide.
bool TocView::backKey() {
    if (dialog()->isOpen()) {
        dialog()->close();
        return true;
    }
    if (share_->isOpen()) {
        share_->close();
        return true;
    }
    return View::backKey();
}

// Both buttons share one signal, sent only when at least one of them changes.
void TocView::setButtons(bool favorites, bool download) {
    if (favorites == favVisible_ && download == downloadVisible_)
        return;
    favVisible_ = favorites;
    downloadVisible_ = download;
    emit buttonsChanged();
}

void TocView::setActionsShown(bool shown) {
    if (shown == actionsShown_)
        return;
    actionsShown_ = shown;
    emit actionsShownChanged();
}

} // namespace bl
