// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GuideTool.h"
#include "support/TestServices.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CatalogueCommandTest, PrintsTheItemsInTitleOrderWithKeysAndPaths) {
    QTemporaryDir dir;
    const QString file = dir.filePath("drama_content.xml");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
<item><name>salesman.xml</name><folder>salesman</folder><author>Arthur Miller</author><title>The Salesman</title><parent>drama</parent><offline>True</offline></item>
<item><name>doll.xml</name><folder>doll</folder><author>Ibs</author><title>A Doll’s House</title><parent>lit</parent><offline>true</offline></item>
</items>)");
    f.close();

    const bl::test::ToolRun r = bl::test::runGuideTool({"catalogue", file});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    const QJsonArray items = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(items.size(), 2);
    const QJsonObject doll = items[0].toObject();
    EXPECT_EQ(doll["title2"].toString(), QStringLiteral("Doll’s House, A"));
    EXPECT_EQ(doll["rauthor"].toString(), QString()); // three characters: no author key
    EXPECT_EQ(doll["path"].toString(), QStringLiteral("lit/doll/doll.xml"));
    EXPECT_EQ(doll["offline"], QJsonValue(true));
    const QJsonObject salesman = items[1].toObject();
    EXPECT_EQ(salesman["offline"], QJsonValue(false));
    EXPECT_EQ(salesman["rauthor"].toString(), QStringLiteral("Miller, Arthur"));
    const QStringList keys{"author", "folder",  "name",  "offline", "parent",
                           "path",   "rauthor", "title", "title2"};
    EXPECT_EQ(salesman.keys(), keys);
}

TEST(CatalogueCommandTest, ProblemsAndUsageErrorsHaveTheirOwnStatus) {
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.xml");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<items><item></items>");
    f.close();

    const std::pair<QStringList, int> cases[] = {
        {{"catalogue", dir.filePath("missing.xml")}, 1},
        {{"catalogue", bad}, 1},
        {{"catalogue"}, 2},
        {{"catalogue", bad, bad}, 2},
    };
    for (const auto& [args, status] : cases) {
        const bl::test::ToolRun r = bl::test::runGuideTool(args);
        EXPECT_EQ(r.exit, status) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(' ').toStdString();
    }
}
