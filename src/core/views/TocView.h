// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/ShareWindow.h"
#include "viewpresenters/GuideDocument.h"
#include "viewpresenters/TocViewPresentor.h"
#include "views/View.h"

#include <QMetaType>
#include <QPointer>
#include <QString>

namespace bl {

// What the screen keeps in its record while it stays in its stack (`cachedData`), so that coming back shows
// the contents at once instead of loading the guide again.
struct TocCachedData {
    QString dataUrl;
    GuideDocumentPtr data;
};

// The table of contents of one guide, the door to reading it: it loads the guide from where the opening
// screen said, lists its three contents lists, opens the reading screen at a chosen entry (or once by itself
// at the guide's bookmark), keeps or stores the guide in My Library and shares its link.
class TocView : public View {
    Q_OBJECT
    Q_PROPERTY(QString backCaption READ backCaption CONSTANT)
    Q_PROPERTY(bl::TocViewPresentor* model READ model NOTIFY modelChanged)
    Q_PROPERTY(bool favoritesVisible READ favoritesVisible NOTIFY buttonsChanged)
    Q_PROPERTY(bool downloadVisible READ downloadVisible NOTIFY buttonsChanged)
    Q_PROPERTY(bl::ShareWindow* shareWindow READ shareWindow CONSTANT)
    Q_PROPERTY(bool actionsShown READ actionsShown NOTIFY actionsShownChanged)
    Q_PROPERTY(bool hasActionsMenu READ hasActionsMenu CONSTANT)
public:
    static inline const QString DOWNLOAD_WINDOW = QStringLiteral("downloadWindow");
    static inline const QString ALREADY_DOWNLOADED = QStringLiteral("alreadyDownloaded");
    static inline const QString GO_TO_LIBRARY = QStringLiteral("Go to My Library");
    static inline const QString CLOSE = QStringLiteral("Close");
    static inline const QString READING_BACK = QStringLiteral("TOC");

    explicit TocView(const Context& context);
    ~TocView() override;

    QString backCaption() const { return data().text(QStringLiteral("back")); }
    TocViewPresentor* model() const { return model_; }
    bool favoritesVisible() const { return favVisible_; }
    bool downloadVisible() const { return downloadVisible_; }
    ShareWindow* shareWindow() const { return share_; }
    bool actionsShown() const { return actionsShown_; }
    // Only iOS has the screen's menu of actions; Android shares through the share window.
    bool hasActionsMenu() const;
    int goToIndex() const { return goToIndex_; }

    // The guide's page on the product web site: the site, "/", then the guide path without its file name.
    QString getLink() const;

    // A row of any of the three lists, by its section index in the reading sequence.
    Q_INVOKABLE void onItemSelected(int sectionIndex);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void favoritesClicked();
    Q_INVOKABLE void downloadButtonClicked();
    Q_INVOKABLE void shareClicked();
    Q_INVOKABLE void shareOnFacebook();
    Q_INVOKABLE void shareOnTwitter();
    Q_INVOKABLE void closeActions();

    bool backKey() override;

signals:
    void modelChanged();
    void buttonsChanged();
    void actionsShownChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;
    void onDialogButton(const QString& kind, int index) override;

private:
    void loadReadingViewWithBookmarked();
    void pushReadingView(const ContentsEntry& entry);
    bool saveTitle(bool download);
    void gotoFavorites();
    void setButtons(bool favorites, bool download);
    void setActionsShown(bool shown);

    TocViewPresentor* model_ = nullptr;
    ShareWindow* share_;
    int goToIndex_ = -1;
    bool favVisible_ = false;
    bool downloadVisible_ = false;
    bool actionsShown_ = false;
};

} // namespace bl

Q_DECLARE_METATYPE(bl::TocCachedData)
