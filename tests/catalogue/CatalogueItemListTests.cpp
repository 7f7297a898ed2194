// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/CatalogueItemList.h"

#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;

namespace {

CatalogueItem item(const char* title, const char* author, const char* folder = "f") {
    CatalogueItem i{{"name", QString::fromUtf8(folder) + ".xml"},
                    {"folder", QString::fromUtf8(folder)},
                    {"author", QString::fromUtf8(author)},
                    {"title", QString::fromUtf8(title)},
                    {"parent", "lit"}};
    i.addSortKeys();
    return i;
}

QStringList shown(const CatalogueItemList& list, const QString& field = CatalogueItem::TITLE) {
    QStringList out;
    for (int r = 0; r < list.count(); ++r)
        out << list.at(r).text(field);
    return out;
}

CatalogueItems sample() {
    return {
        item("The Silent Harbour", "Mara K. Ollen", "harbour"),
        item("Anvils and Bells", "Tobias Hale", "anvils"),
        item("A Lamp at Dusk", "Mara K. Ollen", "lamp"),
        item("Hamlet", "Bo", "hamlet"),
        item("An Open Gate", "", "gate"),
        item("Shambles", "Elinor Graham", "shambles"),
        item("Été", "Odile Écrivain", "ete"),
    };
}

} // namespace

TEST(CatalogueItemListTest, OrdersByTheNamedKeyAndKeepsFileOrderWithout) {
    CatalogueItemList list(sample());
    EXPECT_EQ(shown(list, "folder"),
              QStringList({"harbour", "anvils", "lamp", "hamlet", "gate", "shambles", "ete"}));

    list.setOrder(CatalogueItem::TITLE2);
    list.refresh();
    // Capital-led keys alphabetical; the accented capital after the plain ones under character-code order.
    EXPECT_EQ(shown(list, CatalogueItem::TITLE2),
              QStringList({"Anvils and Bells", "Hamlet", "Lamp at Dusk, A", "Open Gate, An", "Shambles",
                           "Silent Harbour, The", "Été"}));

    // Authors of 3 characters or fewer (and no author) have no rauthor: the empty key comes first.
    list.setOrder(CatalogueItem::RAUTHOR);
    list.refresh();
    EXPECT_EQ(shown(list, CatalogueItem::RAUTHOR),
              QStringList({"", "", "Graham, Elinor", "Hale, Tobias", "Ollen, Mara K.", "Ollen, Mara K.",
                           "Écrivain, Odile"}));

    list.setOrder(QString());
    list.refresh();
    EXPECT_EQ(shown(list, "folder").first(), QStringLiteral("harbour"));
}

TEST(CatalogueItemListTest, FilterRunsInFileOrderBeforeTheOrder) {
    // The category screen's authors mode: each author once, as their first item in the file.
    CatalogueItemList list(sample());
    auto seen = std::make_shared<QSet<QString>>();
    list.setFilter([seen](const CatalogueItem& i) {
        const QString a = i.author();
        if (a.isEmpty() || seen->contains(a))
            return false;
        seen->insert(a);
        return true;
    });
    list.setOrder(CatalogueItem::RAUTHOR);
    list.refresh();
    EXPECT_EQ(shown(list, "folder"), QStringList({"hamlet", "shambles", "anvils", "harbour", "ete"}));
    // The filter and order stay with the list; dropping the filter shows everything again.
    list.clearFilter();
    list.refresh();
    EXPECT_EQ(list.count(), 7);
    EXPECT_EQ(list.sourceItems().size(), 7u);
}

TEST(CatalogueItemListTest, SearchTextMatchesPartOfAFieldIgnoringCase) {
    struct Case {
        const char* text;
        QStringList fields;
        QStringList folders;
    };
    const QStringList title{CatalogueItem::TITLE};
    const QStringList author{CatalogueItem::AUTHOR};
    const Case cases[] = {
        {"", title, {}},
        {"ha", title, {}},                      // two characters match nothing
        {"ham", title, {"hamlet", "shambles"}}, // inside a word too
        {"HAM", title, {"hamlet", "shambles"}}, // typed in capitals
        {" ha", title, {"harbour"}},            // a leading space must precede the letters
        {"ete", title, {}},                     // accented letters match only themselves
        {"été", title, {"ete"}},
        {"ÉTÉ", title, {"ete"}},
        {"ollen", author, {"harbour", "lamp"}},
        {"k. o", author, {"harbour", "lamp"}}, // punctuation and spaces count
        {"ham", QStringList({CatalogueItem::TITLE, CatalogueItem::AUTHOR}), {"hamlet", "shambles"}},
        {"gra", QStringList({CatalogueItem::TITLE, CatalogueItem::AUTHOR}), {"shambles"}},
        {"nobody", author, {}},
    };
    for (const auto& c : cases) {
        CatalogueItemList list(sample());
        list.setSearchFilter(QString::fromUtf8(c.text), c.fields);
        list.refresh();
        EXPECT_EQ(shown(list, "folder"), c.folders) << c.text;
    }
}

TEST(CatalogueItemListTest, TypingOnAndBackGivesTheSameAnswersAsAFreshSearch) {
    // The list narrows a longer text among the last matches; every step must agree with a list that
    // searches from scratch, including deleting characters and changing fields or items in between.
    CatalogueItemList typed(sample());
    const QStringList title{CatalogueItem::TITLE};
    const QStringList both{CatalogueItem::TITLE, CatalogueItem::AUTHOR};
    const std::pair<const char*, QStringList> steps[] = {
        {"h", title},   {"ha", title},  {"ham", title}, {"haml", title}, {"ham", title},
        {"ha", title},  {"har", title}, {"har", both},  {"a", both},     {"an ", both},
        {"an o", both}, {"an", both},   {"and", title},
    };
    for (const auto& [text, fields] : steps) {
        typed.setSearchFilter(QString::fromUtf8(text), fields);
        typed.refresh();
        CatalogueItemList fresh(sample());
        fresh.setSearchFilter(QString::fromUtf8(text), fields);
        fresh.refresh();
        EXPECT_EQ(shown(typed, "folder"), shown(fresh, "folder")) << text;
    }

    typed.setSearchFilter("ham", title);
    typed.refresh();
    ASSERT_EQ(typed.count(), 2);
    // New items: the texts are read again, nothing is narrowed from the old matches.
    CatalogueItems more = sample();
    more.push_back(item("Gotham Nights", "Wren Dunmore", "gotham"));
    typed.setSourceItems(more);
    EXPECT_EQ(shown(typed, "folder"), QStringList({"hamlet", "shambles", "gotham"}));
    typed.setSearchFilter("hamb", title);
    typed.refresh();
    EXPECT_EQ(shown(typed, "folder"), QStringList({"shambles"}));
}

TEST(CatalogueItemListTest, SearchMatchesCanBeOrdered) {
    CatalogueItemList list(sample());
    list.setSearchFilter("an", QStringList{CatalogueItem::TITLE}, 0);
    list.setOrder(CatalogueItem::TITLE2);
    list.refresh();
    EXPECT_EQ(shown(list, CatalogueItem::TITLE2), QStringList({"Anvils and Bells", "Open Gate, An"}));
}

TEST(CatalogueItemListTest, ModelFaceShowsTheShownRowsByRoleName) {
    CatalogueItems items = sample();
    items[1].set(CatalogueItem::OFFLINE, "true");
    items[2].set(CatalogueItem::OFFLINE, "True");
    CatalogueItemList list(items);
    list.setOrder(CatalogueItem::TITLE2);
    list.refresh();

    const QHash<int, QByteArray> roles = list.roleNames();
    const QList<QByteArray> expected{"title",  "author", "title2",  "rauthor",  "parent",
                                     "folder", "name",   "offline", "guidePath"};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(roles.value(Qt::UserRole + i), expected[i]);

    EXPECT_EQ(list.rowCount(), 7);
    EXPECT_EQ(list.property("count").toInt(), 7);
    const QModelIndex first = list.index(0);
    EXPECT_EQ(list.data(first, CatalogueItemList::TitleRole).toString(), QStringLiteral("Anvils and Bells"));
    EXPECT_EQ(list.data(first, CatalogueItemList::RauthorRole).toString(), QStringLiteral("Hale, Tobias"));
    EXPECT_EQ(list.data(first, CatalogueItemList::GuidePathRole).toString(),
              QStringLiteral("lit/anvils/anvils.xml"));
    EXPECT_EQ(list.data(first, CatalogueItemList::OfflineRole), QVariant(true));
    EXPECT_EQ(list.data(list.index(2), CatalogueItemList::OfflineRole),
              QVariant(false)); // "True" is not "true"
    EXPECT_FALSE(list.data(list.index(7), CatalogueItemList::TitleRole).isValid());

    const QVariantMap row = list.get(1);
    EXPECT_EQ(row.value("title").toString(), QStringLiteral("Hamlet"));
    EXPECT_EQ(row.value("rauthor").toString(), QString());
    EXPECT_EQ(row.value("name").toString(), QStringLiteral("hamlet.xml"));
    EXPECT_TRUE(list.get(-1).isEmpty());

    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy counts(&list, &CatalogueItemList::countChanged);
    list.setSearchFilter("ham", QStringList{CatalogueItem::TITLE});
    EXPECT_EQ(resets.count(), 0); // recorded, not yet applied
    list.refresh();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(counts.count(), 1);
    EXPECT_EQ(list.property("count").toInt(), 2);
    list.refresh();
    EXPECT_EQ(counts.count(), 1); // same number of rows: no count notice
}
