// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/Alphabet.h"
#include "models/CatalogueItemList.h"
#include "viewpresenters/CategoryViewPresentor.h"
#include "views/BannerListView.h"

#include <QSet>
#include <QString>
#include <memory>

namespace bl {

// The guides of one subject as a list of titles or of authors, with a letter jump beside it. A title opens
// the guide's contents; an author opens that author's titles in this subject.
class CategoryView : public BannerListView {
    Q_OBJECT
    Q_PROPERTY(bl::CategoryViewPresentor* model READ model NOTIFY modelChanged)
    Q_PROPERTY(bl::CatalogueItemList* list READ list NOTIFY listChanged)
    Q_PROPERTY(bool titlesSelected READ titlesSelected NOTIFY viewStateChanged)
    Q_PROPERTY(bool authorsSelected READ authorsSelected NOTIFY viewStateChanged)
    Q_PROPERTY(int listBottomMargin READ listBottomMargin NOTIFY listBottomMarginChanged)
    Q_PROPERTY(bool bandShown READ bandShown NOTIFY bandShownChanged)
    Q_PROPERTY(bl::Alphabet* alphabet READ alphabet CONSTANT)
public:
    static inline const QString TITLES = QStringLiteral("titles");
    static inline const QString AUTHORS = QStringLiteral("authors");
    static inline const QString LOADING = QStringLiteral("loading");
    // Beside the kept list, the mode it was left in, so that both come back together.
    static inline const QString LIST_MODE = QStringLiteral("listMode");
    static inline const QString BACK_CAPTION = QStringLiteral("Title");

    explicit CategoryView(const Context& context);
    ~CategoryView() override;

    CategoryViewPresentor* model() const { return model_; }
    CatalogueItemList* list() const { return model_ ? model_->listOfItemsModel() : nullptr; }
    bool titlesSelected() const { return viewState() == TITLES; }
    bool authorsSelected() const { return viewState() == AUTHORS; }
    int listBottomMargin() const { return listBottomMargin_; }
    bool bandShown() const { return bandShown_; }
    Alphabet* alphabet() const { return alphabet_; }

    Q_INVOKABLE void showTitles();
    Q_INVOKABLE void showAuthors();
    Q_INVOKABLE void onRowSelected(int row);
    Q_INVOKABLE void goBack();

    // The strip reported a letter: the first shown row whose key starts with it, or -1.
    int rowForLetter(const QString& letter) const;
    Q_INVOKABLE void letterSelected(const QString& letter);
    // Leaving the strip hides the band behind it.
    void stripLeft() { setBand(false); }

signals:
    void modelChanged();
    void listChanged();
    void listBottomMarginChanged();
    void bandShownChanged();
    // The look scrolls the list so that this row's top is at the top, as far as the list can scroll.
    void scrollToRow(int row);

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    void applyMode(const QString& mode);
    void presenterState();
    void setBand(bool shown);

    CategoryViewPresentor* model_ = nullptr;
    Alphabet* alphabet_;
    // Shared with the list's filter, which may outlive this screen in the view data.
    std::shared_ptr<QSet<QString>> seenAuthors_ = std::make_shared<QSet<QString>>();
    int listBottomMargin_ = 0;
    bool bandShown_ = false;
};

} // namespace bl
