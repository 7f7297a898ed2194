// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/CatalogueItem.h"

#include <pugixml.hpp>

namespace bl {

QString CatalogueItem::text(const QString& name) const {
    for (const auto& [n, t] : children_)
        if (n == name)
            return t;
    return {};
}

bool CatalogueItem::has(const QString& name) const {
    for (const auto& child : children_)
        if (child.first == name)
            return true;
    return false;
}

void CatalogueItem::set(const QString& name, const QString& text) {
    for (auto& child : children_) {
        if (child.first == name) {
            child.second = text;
            return;
        }
    }
    children_.append({name, text});
}

QString CatalogueItem::guidePath() const {
    return text(PARENT) + QLatin1Char('/') + text(FOLDER) + QLatin1Char('/') + text(NAME);
}

void CatalogueItem::addSortKeys() {
    const QString a = author();
    if (a.size() > 3)
        set(RAUTHOR, reverseAuthor(a));
    set(TITLE2, fixTitle(title()));
}

std::optional<CatalogueItems> parseCatalogue(QStringView text, QString* error) {
    return parseCatalogue(QByteArrayView(text.toUtf8()), error);
}

std::optional<CatalogueItems> parseCatalogue(QByteArrayView bytes, QString* error) {
    pugi::xml_document doc;
    // Texts are used exactly as read, so a text of only spaces stays one; the whitespace runs between
    // elements become text nodes of their own, which the loop below passes over.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                        pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("%1 at byte %2")
                         .arg(QString::fromUtf8(parsed.description()))
                         .arg(parsed.offset);
        return std::nullopt;
    }
    CatalogueItems items;
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "items")
        return items;
    for (pugi::xml_node item : root.children("item")) {
        CatalogueItem entry;
        for (pugi::xml_node child : item.children()) {
            if (child.type() != pugi::node_element)
                continue;
            // The whole text of the child, in case an entity or comment splits it into several runs.
            QString value;
            for (pugi::xml_node run : child.children())
                if (run.type() == pugi::node_pcdata || run.type() == pugi::node_cdata)
                    value += QString::fromUtf8(run.value());
            entry.set(QString::fromUtf8(child.name()), value);
        }
        items.push_back(std::move(entry));
    }
    return items;
}

QString fixTitle(const QString& title) {
    if (title.startsWith(QLatin1String("The ")))
        return title.mid(4) + QStringLiteral(", The");
    if (title.startsWith(QLatin1String("A ")))
        return title.mid(2) + QStringLiteral(", A");
    if (title.startsWith(QLatin1String("An ")))
        return title.mid(3) + QStringLiteral(", An");
    return title;
}

QString reverseAuthor(const QString& author) {
    const qsizetype space = author.lastIndexOf(QLatin1Char(' '));
    if (space < 1)
        return author;
    return author.mid(space + 1) + QStringLiteral(", ") + author.left(space);
}

} // namespace bl
