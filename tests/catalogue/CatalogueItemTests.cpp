// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/CatalogueItem.h"
#include "utils/GuideFiles.h"

#include <gtest/gtest.h>

using namespace bl;

TEST(CatalogueKeysTest, TitleKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"The Silent Harbour", "Silent Harbour, The"},
        {"A Lamp at Dusk", "Lamp at Dusk, A"},
        {"An Open Gate", "Open Gate, An"},
        {"Anvils and Bells", "Anvils and Bells"},
        {"the silent harbour", "the silent harbour"},
        {"A", "A"},
        {"The", "The"},
        {"", ""},
        {"The  Gap", " Gap, The"},
        {"A Doll’s House", "Doll’s House, A"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(fixTitle(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(CatalogueKeysTest, AuthorKeyAndWhenItIsAdded) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mara K. Ollen", "Ollen, Mara K."}, {"Ollenius", "Ollenius"}, {"Mara Ollen ", ", Mara Ollen"},
        {"Mara  Ollen", "Ollen, Mara "},     {" Ollen", " Ollen"},     {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(reverseAuthor(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    CatalogueItem three{{"author", "Abe"}, {"title", "X"}};
    three.addSortKeys();
    EXPECT_FALSE(three.has(CatalogueItem::RAUTHOR));
    EXPECT_EQ(three.text(CatalogueItem::RAUTHOR), QString());
    CatalogueItem four{{"author", "Abel"}};
    four.addSortKeys();
    EXPECT_EQ(four.text(CatalogueItem::RAUTHOR), QStringLiteral("Abel"));
    EXPECT_EQ(four.text(CatalogueItem::TITLE2), QString()); // no title: empty key
}

TEST(CatalogueParseTest, ItemsAsReadWithEntitiesAndPaths) {
    const auto items = parseCatalogue(QString::fromUtf8(
        "<?xml version=\"1.0\"?>\n<items>\n <item><name>jekyllhyde.xml</name><folder>jekyllhyde</folder>"
        "<author>Robert L. Stevenson</author><title>Dr. Jekyll &amp; Mr. Hyde</title><parent>lit</parent>"
        "<offline>True</offline></item>\n <item><name>a.xml</name><folder>a</folder><author></author>"
        "<title>A Doll’s House</title><parent>drama</parent><offline>true</offline></item></items>"));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].title(), QStringLiteral("Dr. Jekyll & Mr. Hyde"));
    EXPECT_EQ((*items)[0].guidePath(), QStringLiteral("lit/jekyllhyde/jekyllhyde.xml"));
    EXPECT_FALSE((*items)[0].isOffline());
    EXPECT_TRUE((*items)[1].isOffline());
    EXPECT_TRUE((*items)[1].has("author"));
    EXPECT_EQ((*items)[1].author(), QString());

    QString error;
    EXPECT_FALSE(parseCatalogue(u"<items><item>", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(parseCatalogue(u"<other><item/></other>")->empty());
}

TEST(GuideFilesTest, StoredNameIsStableLowerHexMd5) {
    const QString a = GuideFiles::storedName("lit/frankenstein/frankenstein.xml");
    EXPECT_EQ(a, GuideFiles::storedName("lit/frankenstein/frankenstein.xml"));
    EXPECT_NE(a, GuideFiles::storedName("lit/beowulf/beowulf.xml"));
    EXPECT_EQ(GuideFiles::storedName("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72.blf"));
    EXPECT_EQ(GuideFiles::fileAddress("/data/bl", a), QStringLiteral("file:///data/bl/") + a);
}

TEST(CatalogueParseTest, TextsOfOnlyWhitespaceAreKeptAsRead) {
    // Only the whitespace between elements means nothing; inside an element it is the element's text.
    const auto items = parseCatalogue(QByteArrayView("<items>\n  <item>\n    <name>a.xml</name>\n"
                                                     "    <author>    </author>\n    <title> </title>\n"
                                                     "  </item>\n</items>"));
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1u);
    CatalogueItem item = (*items)[0];
    EXPECT_EQ(item.children().size(), 3);
    EXPECT_EQ(item.author(), QStringLiteral("    "));
    EXPECT_EQ(item.title(), QStringLiteral(" "));
    item.addSortKeys();
    EXPECT_EQ(item.text(CatalogueItem::RAUTHOR), QStringLiteral(",    ")); // four characters: it gets a key
    EXPECT_EQ(item.text(CatalogueItem::TITLE2), QStringLiteral(" "));
}
