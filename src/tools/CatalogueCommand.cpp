// SPDX-License-Identifier: GPL-3.0-or-later
// brightleaf-guide catalogue FILE: the items as the category screen lists them at first, in title order,
// with the keys the app adds and each guide's path.
#include "Commands.h"
#include "models/CatalogueItem.h"
#include "viewpresenters/CategoryViewPresentor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

using namespace bl;

int runCatalogue(const QStringList& args) {
    if (args.size() != 1) {
        std::fputs("usage: brightleaf-guide catalogue FILE\n", stderr);
        return 2;
    }
    const QString path = args.first();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "brightleaf-guide: cannot read %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return 1;
    }
    QString error;
    std::optional<CatalogueItems> items = parseCatalogue(QString::fromUtf8(file.readAll()), &error);
    if (!items) {
        std::fprintf(stderr, "brightleaf-guide: %s is not well-formed XML: %s\n", qPrintable(path),
                     qPrintable(error));
        return 1;
    }
    const CatalogueItemListPtr list = CategoryViewPresentor::makeList(std::move(*items));
    QJsonArray out;
    for (int row = 0; row < list->count(); ++row) {
        const CatalogueItem& item = list->at(row);
        out.append(QJsonObject{
            {QStringLiteral("name"), item.text(CatalogueItem::NAME)},
            {QStringLiteral("folder"), item.text(CatalogueItem::FOLDER)},
            {QStringLiteral("author"), item.text(CatalogueItem::AUTHOR)},
            {QStringLiteral("title"), item.text(CatalogueItem::TITLE)},
            {QStringLiteral("parent"), item.text(CatalogueItem::PARENT)},
            {QStringLiteral("offline"), item.isOffline()},
            {QStringLiteral("title2"), item.text(CatalogueItem::TITLE2)},
            {QStringLiteral("rauthor"), item.text(CatalogueItem::RAUTHOR)},
            {QStringLiteral("path"), item.guidePath()},
        });
    }
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    return 0;
}
