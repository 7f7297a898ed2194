// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace bl {

// One guide as a catalogue lists it: the item element's named text children, in file order, plus the keys
// added later (title2, rauthor) as children of the same kind, so every reader finds them by name.
class CatalogueItem {
public:
    static inline const QString NAME = QStringLiteral("name");
    static inline const QString FOLDER = QStringLiteral("folder");
    static inline const QString AUTHOR = QStringLiteral("author");
    static inline const QString TITLE = QStringLiteral("title");
    static inline const QString PARENT = QStringLiteral("parent");
    static inline const QString OFFLINE = QStringLiteral("offline");
    static inline const QString TITLE2 = QStringLiteral("title2");
    static inline const QString RAUTHOR = QStringLiteral("rauthor");

    CatalogueItem() = default;
    CatalogueItem(std::initializer_list<QPair<QString, QString>> children) : children_(children) {}

    // The text of the first child of that name; a missing child reads as the empty text.
    QString text(const QString& name) const;
    bool has(const QString& name) const;
    // Sets the first child of that name, or appends one.
    void set(const QString& name, const QString& text);
    const QList<QPair<QString, QString>>& children() const { return children_; }

    QString title() const { return text(TITLE); }
    QString author() const { return text(AUTHOR); }
    // parent/folder/name: the key of a guide everywhere in the program.
    QString guidePath() const;
    // Only the exact text "true" counts.
    bool isOffline() const { return text(OFFLINE) == QLatin1String("true"); }

    // Adds title2 to every item and rauthor when the author is longer than 3 UTF-16 code units.
    void addSortKeys();

    bool operator==(const CatalogueItem& other) const { return children_ == other.children_; }

private:
    QList<QPair<QString, QString>> children_;
};

using CatalogueItems = std::vector<CatalogueItem>;

// Parses a catalogue file's text: every item child of the root items, in file order. nullopt when the text
// is not well-formed XML; a root of another name gives no items.
std::optional<CatalogueItems> parseCatalogue(QByteArrayView utf8, QString* error = nullptr);
std::optional<CatalogueItems> parseCatalogue(QStringView text, QString* error = nullptr);

// The title key: a leading "The ", "A " or "An " moved to the end ("Silent Harbour, The").
QString fixTitle(const QString& title);
// The author key: split at the last space that is not the first character ("Ollen, Mara K.").
QString reverseAuthor(const QString& author);

} // namespace bl
