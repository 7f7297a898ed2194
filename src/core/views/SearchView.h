// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "models/CatalogueItemList.h"
#include "platform/Scheduler.h"
#include "viewpresenters/SearchViewPresentor.h"
#include "views/View.h"

#include <QString>
#include <memory>

namespace bl {

// Finds guides by part of a title or of an author's name, over the search index that ships with the app. Two
// result lists follow the text as it is typed: the authors whose name contains it (each author once) and the
// titles that contain it. A title opens the guide; an author opens all of that author's titles in the index.
// Coming back, the screen finds its text and index in its record and shows the same results without reading
// the index again.
class SearchView : public View {
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(int caretPosition READ caretPosition NOTIFY caretPositionChanged)
    Q_PROPERTY(bool fieldFocused READ fieldFocused NOTIFY fieldFocusedChanged)
    Q_PROPERTY(bl::CatalogueItemList* authors READ authors CONSTANT)
    Q_PROPERTY(bl::CatalogueItemList* titles READ titles CONSTANT)
    Q_PROPERTY(bool resultsShown READ resultsShown NOTIFY resultsChanged)
    Q_PROPERTY(bool listsShown READ listsShown NOTIFY resultsChanged)
    Q_PROPERTY(bool authorsShown READ authorsShown NOTIFY resultsChanged)
    Q_PROPERTY(bool titlesShown READ titlesShown NOTIFY resultsChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY resultsChanged)
    Q_PROPERTY(int selectedAuthor READ selectedAuthor NOTIFY selectionChanged)
    Q_PROPERTY(int selectedTitle READ selectedTitle NOTIFY selectionChanged)
public:
    static inline const QString TITLE = QStringLiteral("Search");
    // The caption of the back button of the screens a result opens.
    static inline const QString BACK_CAPTION = QStringLiteral("Search");
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString LOADING = QStringLiteral("loading");
    // What the screen keeps in its record for the next visit.
    static inline const QString SEARCH_TEXT = QStringLiteral("searchText");
    static inline const QString ARR = QStringLiteral("arr");
    // Why neither list shows, once the index is there: the text is too short to search, or nothing matches.
    static inline const QString HINT_TYPE_MORE = QStringLiteral("typeMore");
    static inline const QString HINT_NO_MATCHES = QStringLiteral("noMatches");

    // The delay between becoming active and starting on the index, so that the screen is drawn first.
    static constexpr int START_DELAY_MS = 80;
    // Fewer UTF-16 code units than this match nothing.
    static constexpr int MINIMUM_LENGTH = 3;

    explicit SearchView(const Context& context);
    ~SearchView() override;

    QString searchText() const { return text_; }
    int caretPosition() const { return caret_; }
    bool fieldFocused() const { return fieldFocused_; }
    CatalogueItemList* authors() const { return authors_.get(); }
    CatalogueItemList* titles() const { return titles_.get(); }
    SearchViewPresentor* presenter() const { return presenter_.get(); }

    // The result area shows once the index has arrived.
    bool resultsShown() const { return built_; }
    // Both lists are hidden while the text has one or two characters.
    bool listsShown() const { return listsShown_; }
    // A list shows when it is shown at all and has matches.
    bool authorsShown() const { return built_ && listsShown_ && authors_->count() > 0; }
    bool titlesShown() const { return built_ && listsShown_ && titles_->count() > 0; }
    QString hint() const;

    int selectedAuthor() const { return selectedAuthor_; }
    int selectedTitle() const { return selectedTitle_; }

    // The field: every edit of its text, and where its caret went.
    Q_INVOKABLE void textEdited(const QString& text);
    Q_INVOKABLE void setCaretPosition(int position);
    // The field gained or lost the input focus (a tap elsewhere, another tab, the desktop's own focus moves).
    Q_INVOKABLE void setFieldFocused(bool focused);
    // The on-screen keyboard closed: the field gives up the focus, which goes to the quick menu.
    Q_INVOKABLE void keyboardClosed();

    Q_INVOKABLE void onAuthorSelected(int row);
    Q_INVOKABLE void onTitleSelected(int row);

signals:
    void searchTextChanged();
    void caretPositionChanged();
    void fieldFocusedChanged();
    void resultsChanged();
    void selectionChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;
    void onDialogClosedByBackKey() override { clearSelection(); }
    void onDialogButton(const QString& kind, int index) override;

private:
    void start();
    void indexArrived();
    void setText(const QString& text);
    void applyFilters();
    void setListsShown(bool shown);
    void clearSelection();
    void setSelection(int author, int title);

    std::unique_ptr<SearchViewPresentor> presenter_;
    // Both lists are made once and keep their items between activations; each activation's index replaces
    // their items.
    std::unique_ptr<CatalogueItemList> authors_;
    std::unique_ptr<CatalogueItemList> titles_;
    Scheduler::TimerId startTimer_ = -1;
    QString text_;
    int caret_ = 0;
    bool fieldFocused_ = false;
    bool watchingKeyboard_ = false;
    bool built_ = false;
    bool listsShown_ = true;
    int selectedAuthor_ = -1;
    int selectedTitle_ = -1;
};

} // namespace bl
