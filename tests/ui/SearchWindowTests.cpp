// SPDX-License-Identifier: GPL-3.0-or-later
// The search screen in a real window at each density: typing into the field, the two result lists scrolling
// as one, the hint and the alert, and the field, text and caret found again on coming back. Screenshots land
// in <build>/screenshots.
#include "ui/WindowWorld.h"
#include "viewpresenters/SearchViewPresentor.h"
#include "views/SearchView.h"
#include "views/TitleOpening.h"
#include "views/TitlesByAuthorView.h"

#include <QAccessible>
#include <QFile>
#include <QQuickItem>
#include <QtTest/QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class SearchWindowTest : public DensityWindowTest {
protected:
    // With holdIndex the read waits, for a look at the loading state, until the test answers it.
    SearchView* openSearchTab(const QString& index, bool holdIndex = false) {
        world.loader.setHold(holdIndex);
        world.loader.serve(services.config().assetUrl(SearchViewPresentor::INDEX_PATH), index);
        // The subjects screen greets a first start; its alert would stand over every tab.
        if (View* subjects = shell.blTab().activeView(); subjects && subjects->dialog()->isOpen())
            subjects->dialog()->press(0);
        shell.selectTab(1);
        auto* view = qobject_cast<SearchView*>(shell.searchTab().activeView());
        EXPECT_NE(view, nullptr);
        world.scheduler.advance(SearchView::START_DELAY_MS);
        world.scheduler.runPending();
        settle(400);
        return view;
    }
    QQuickItem* item(const char* name) const { return findItem(window->contentItem(), name); }
    // What the screen shows, as a reader of the screen would have it: the labels of the rows of one list
    // that stand inside the scrolling area.
    QStringList shownRows(const char* list) const {
        QQuickItem* rows = item(list);
        QQuickItem* area = item("searchResults");
        if (!rows || !rows->isVisible() || !area)
            return {};
        const QRectF viewport = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        QList<QPair<qreal, QString>> found;
        for (QQuickItem* row : rows->property("contentItem").value<QQuickItem*>()->childItems()) {
            const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            const QString label = row->property("label").toString();
            if (row->isVisible() && !label.isEmpty() && viewport.contains(r.center()))
                found.append({r.top(), label});
        }
        std::sort(found.begin(), found.end());
        QStringList labels;
        for (const auto& [top, label] : found)
            labels << label;
        return labels;
    }
    QQuickItem* firstRow(const char* list) const {
        QQuickItem* rows = item(list);
        if (!rows)
            return nullptr;
        for (QQuickItem* row : rows->property("contentItem").value<QQuickItem*>()->childItems())
            if (row->property("index").toInt() == 0 && !row->property("label").toString().isEmpty())
                return row;
        return nullptr;
    }
    int madeRows(const char* list) const {
        QQuickItem* rows = item(list);
        return rows
                   ? static_cast<int>(rows->property("contentItem").value<QQuickItem*>()->childItems().size())
                   : 0;
    }
    void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        settle(200);
    }
};

QString shippedIndex() {
    QFile f(sourceDir() + "/assets/catalogs/preloaded_search_db.xml");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST_P(SearchWindowTest, TypingShowsBothListsAndAChosenTitleOfflineTheAlert) {
    SearchView* view = openSearchTab(shippedIndex(), true);
    EXPECT_FALSE(view->resultsShown());
    EXPECT_EQ(view->viewState(), SearchView::LOADING);
    settle(600);
    window->grabWindow().save(shot("search-loading"));
    ASSERT_TRUE(world.loader.answerNext());
    world.scheduler.runPending();
    settle(300);
    ASSERT_TRUE(view->resultsShown());
    QQuickItem* field = item("searchField");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasActiveFocus()) << "the field takes the focus once the index is there";
    EXPECT_TRUE(item("searchHint")->isVisible());
    window->grabWindow().save(shot("search-empty"));

    type("ma");
    EXPECT_EQ(view->searchText(), "ma");
    EXPECT_FALSE(item("searchAuthors")->isVisible());
    EXPECT_FALSE(item("searchTitles")->isVisible());
    window->grabWindow().save(shot("search-two-letters"));

    type("r");
    EXPECT_EQ(view->searchText(), "mar");
    EXPECT_EQ(field->property("cursorPosition").toInt(), 3);
    EXPECT_EQ(view->caretPosition(), 3);
    EXPECT_EQ(shownRows("searchAuthorsRows"), QStringList({"Mary W. Shelley", "Marcus Aurelius"}));
    EXPECT_EQ(shownRows("searchTitlesRows"), QStringList{"The Rime of the Ancient Mariner"});
    window->grabWindow().save(shot("search-results"));
    holdForALook();

    // What a screen reader finds: the field, the two lists by their captions, a row by its label.
    const struct {
        QQuickItem* item;
        QAccessible::Role role;
        const char* name;
    } named[] = {{field, QAccessible::EditableText, "Search"},
                 {item("searchAuthorsRows"), QAccessible::List, "Authors"},
                 {item("searchTitlesRows"), QAccessible::List, "Titles"},
                 {firstRow("searchAuthorsRows"), QAccessible::ListItem, "Mary W. Shelley"}};
    for (const auto& n : named) {
        SCOPED_TRACE(n.name);
        ASSERT_NE(n.item, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(n.item);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), n.role);
        EXPECT_EQ(a->text(QAccessible::Name), n.name);
    }

    // The keyboard closing takes the focus off the field.
    view->keyboardClosed();
    settle(100);
    EXPECT_FALSE(field->hasActiveFocus());

    services.config().setOnline(false);
    view->onTitleSelected(0);
    settle(300);
    ASSERT_TRUE(view->dialog()->isOpen());
    EXPECT_EQ(view->dialog()->kind(), TitleOpening::NO_CONNECTION);
    window->grabWindow().save(shot("search-alert"));
    view->dialog()->press(0);
    EXPECT_EQ(view->selectedTitle(), -1);

    // A tap into the field gives it the focus again.
    const QPointF centre = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle(100);
    EXPECT_TRUE(view->fieldFocused());
    field->setProperty("cursorPosition", 3);
    type("zz");
    EXPECT_EQ(view->searchText(), "marzz");
    EXPECT_EQ(view->hint(), SearchView::HINT_NO_MATCHES);
    window->grabWindow().save(shot("search-no-matches"));
}

TEST_P(SearchWindowTest, ManyMatchesScrollAsOneAreaAndComeBackWithTheTextAndCaret) {
    // Hundreds of matches in both lists, and a title too long for a row.
    QString index = "<items>";
    for (int i = 0; i < 300; ++i)
        index +=
            QString("<item><name>g.xml</name><folder>g%1</folder><author>Guido Writer %1</author>"
                    "<title>%2</title><parent>lit</parent></item>")
                .arg(i)
                .arg(i == 0 ? QString("A Guide to the Longest Title Ever Given to a Study Guide of Any Kind")
                            : QString("Guide Number %1").arg(i));
    SearchView* view = openSearchTab(index + "</items>");
    type("gui");
    ASSERT_EQ(view->authors()->count(), 300);
    ASSERT_EQ(view->titles()->count(), 300);
    EXPECT_EQ(shownRows("searchAuthorsRows").value(0), "Guido Writer 0");
    EXPECT_LT(madeRows("searchAuthorsRows") + madeRows("searchTitlesRows"), 60) << "only what fits is made";
    window->grabWindow().save(shot("search-many"));

    // To the middle of the titles, then to the end: the rows shown follow the scrolling.
    QQuickItem* area = item("searchResults");
    const qreal rowHeight = item("searchTitles")->property("rowsHeight").toReal() / 300;
    const qreal titlesTop = item("searchTitles")->property("rowsTop").toReal();
    area->setProperty("contentY", titlesTop + 100 * rowHeight);
    settle(200);
    EXPECT_EQ(shownRows("searchAuthorsRows"), QStringList());
    EXPECT_EQ(shownRows("searchTitlesRows").value(0), "Guide Number 100");
    area->setProperty("contentY", area->property("contentHeight").toReal() - area->height());
    settle(200);
    EXPECT_EQ(shownRows("searchTitlesRows").last(), "Guide Number 299");
    window->grabWindow().save(shot("search-many-end"));
    EXPECT_LT(madeRows("searchAuthorsRows") + madeRows("searchTitlesRows"), 60);

    // The long title, cut to its row.
    view->textEdited("longest");
    settle(200);
    window->grabWindow().save(shot("search-long-title"));

    // An author's titles and back: a new screen with the text, the caret at its end, the focus in the field.
    view->textEdited("writer 12");
    settle(100);
    ASSERT_EQ(view->authors()->count(), 11); // 12 and 120 to 129
    view->onAuthorSelected(0);
    ASSERT_TRUE(shell.searchTab().activeViewIs<TitlesByAuthorView>());
    settle(300);
    window->grabWindow().save(shot("search-author-titles"));
    shell.searchTab().popView();
    world.scheduler.advance(SearchView::START_DELAY_MS);
    settle(400);
    QQuickItem* field = item("searchField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), "writer 12");
    EXPECT_EQ(field->property("cursorPosition").toInt(), 9);
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(shownRows("searchAuthorsRows").value(0), "Guido Writer 12");
}

INSTANTIATE_TEST_SUITE_P(Densities, SearchWindowTest, ::testing::Values(160, 240, 320));
