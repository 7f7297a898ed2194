// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped corpus: catalogues, the search index, the preloaded list and every guide file. Each check
// collects "file: reason" lines, so a broken guide added to the tree fails with its name and what is wrong.
#include "convertor/GuideChecks.h"
#include "models/CatalogueItem.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace bl;

namespace {

// Each name is used twice: loadCatalogues turns "lit" into catalogs/lit_content.xml, and the
// completeness test accepts it as an item's parent. A new subject therefore needs its own
// catalogue file in assets, and it raises the count of 8 expected below.
const QStringList SUBJECTS = {"lit", "shakespeare", "poetry", "philosophy", "drama", "short-stories"};

QString assetsDir() {
    return test::sourceDir() + "/assets";
}
// Guide paths from the catalogues are resolved against this folder. It has the same
// content/brightleaf/assets/xml layout that serverRootFor falls back to when no server is
// configured.
QString contentDir() {
    return test::sourceDir() + "/content/brightleaf/assets/xml";
}

// A file that cannot be opened gives the same empty array as an empty file, so callers test for
// emptiness and report both cases together.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string report(const QStringList& problems) {
    return problems.join('\n').toStdString();
}

// Joins the text in document order and descends into child elements, so words inside italic or
// other markup are kept. Comments and CDATA nodes are neither of the two types tested and add
// nothing.
QString textOf(pugi::xml_node n) {
    QString s;
    for (pugi::xml_node c : n.children()) {
        if (c.type() == pugi::node_pcdata)
            s += QString::fromUtf8(c.value());
        else if (c.type() == pugi::node_element)
            s += textOf(c);
    }
    return s;
}

// What the reader needs of a guide (the shared checks), plus the element names it uses.
QStringList checkGuide(const QByteArray& bytes, QSet<QString>* elementsSeen = nullptr) {
    // Lines that start with the warning prefix are dropped, so an empty result means the guide has
    // no real fault, though it may still have warnings.
    QStringList problems;
    for (const QString& p : guidecheck::checkText(bytes))
        if (!p.startsWith(QLatin1String(guidecheck::WARNING)))
            problems << p;
    // The names come from a separate parse, and text that does not parse adds none. Names are only
    // ever added, so one set can be passed for guide after guide to gather the vocabulary of them
    // all.
    if (elementsSeen) {
        pugi::xml_document doc;
        if (doc.load_buffer(bytes.constData(), bytes.size())) {
            for (const pugi::xpath_node& n : doc.select_nodes("//*"))
                elementsSeen->insert(QString::fromUtf8(n.node().name()));
        }
    }
    return problems;
}

// The file path is relative to assets. It labels the problem lines and also tells the tests which
// kind of list the items came from.
struct Catalogue {
    QString file;
    CatalogueItems items;
};

// A file that fails is described in problems and left out of the result, so the vector can be
// shorter than the list of files. Callers must look at problems or at the size before they rely on
// having every catalogue.
std::vector<Catalogue> loadCatalogues(QStringList& problems) {
    std::vector<Catalogue> all;
    QStringList files;
    for (const QString& s : SUBJECTS)
        files << "catalogs/" + s + "_content.xml";
    // These two are not built from a subject. Later tests recognise them by the end of the file
    // name, so renaming one here without changing those tests would count its items as subject
    // listings.
    files << "catalogs/all_preloaded_items.xml"
          << "catalogs/preloaded_search_db.xml";
    for (const QString& f : files) {
        const QByteArray bytes = readAll(assetsDir() + "/" + f);
        QString error;
        auto items = parseCatalogue(QString::fromUtf8(bytes), &error);
        // Emptiness is tested before the parse result, so a missing file is reported as missing
        // and not as a parse error.
        if (bytes.isEmpty())
            problems << f + ": missing or empty";
        else if (!items)
            problems << f + ": " + error;
        else if (items->empty())
            problems << f + ": lists no guides";
        else
            all.push_back({f, std::move(*items)});
    }
    return all;
}

} // namespace

// Load failures and item faults go into the same list, and nothing stops at the first one, so a
// single run shows all that needs mending.
TEST(CorpusTest, CataloguesParseAndEveryItemIsComplete) {
    QStringList problems;
    const auto catalogues = loadCatalogues(problems);
    for (const auto& c : catalogues) {
        for (const auto& item : c.items) {
            const QString where = c.file + ": " + item.guidePath();
            // Only the presence of the element matters here. An empty author is allowed, and the
            // last test even requires one in the corpus, while the title gets its own emptiness
            // check below.
            for (const QString& field : {CatalogueItem::NAME, CatalogueItem::FOLDER, CatalogueItem::AUTHOR,
                                         CatalogueItem::TITLE, CatalogueItem::PARENT})
                if (!item.has(field))
                    problems << where + ": no <" + field + ">";
            if (item.text("name") != item.text("folder") + ".xml")
                problems << where + ": name is not folder + .xml";
            if (!SUBJECTS.contains(item.text("parent")))
                problems << where + ": unknown parent " + item.text("parent");
            if (item.title().isEmpty())
                problems << where + ": empty title";
        }
    }
    // Six subjects plus the preloaded list and the search index make eight. A catalogue that
    // failed to load lowers the count.
    EXPECT_EQ(catalogues.size(), 8u);
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// Works in two passes. The first sorts every path into sets and compares repeated listings; the
// second checks each distinct path against the file trees and the sets, which must be complete by
// then.
TEST(CorpusTest, CataloguesAgreeAndEveryPathResolves) {
    QStringList problems;
    const auto catalogues = loadCatalogues(problems);
    // Stops here on a load failure, because a catalogue left out would make the set comparisons
    // below report differences that are not there.
    ASSERT_TRUE(problems.isEmpty()) << report(problems);
    QMap<QString, CatalogueItem> byPath; // the first listing of each guide
    QSet<QString> indexed, preloaded, subjectListed;
    for (const auto& c : catalogues) {
        for (const auto& item : c.items) {
            const QString path = item.guidePath();
            if (c.file.endsWith("preloaded_search_db.xml"))
                indexed << path;
            else if (c.file.endsWith("all_preloaded_items.xml"))
                preloaded << path;
            else
                subjectListed << path;
            // The first listing becomes the reference and has nothing to be compared with yet.
            // Subject catalogues are loaded first, so the reference comes from one of them
            // whenever the guide has a subject listing.
            if (!byPath.contains(path)) {
                byPath.insert(path, item);
                continue;
            }
            const CatalogueItem& first = byPath[path];
            // The offline mark has to agree across listings because the second pass reads it from
            // the reference item alone.
            for (const QString& field : {CatalogueItem::TITLE, CatalogueItem::AUTHOR, CatalogueItem::OFFLINE})
                if (first.text(field) != item.text(field))
                    problems << c.file + ": " + path + ": " + field + " \"" + item.text(field) +
                                    "\" differs from \"" + first.text(field) + "\" elsewhere";
        }
    }
    for (const auto& [path, item] : byPath.asKeyValueRange()) {
        if (!QFileInfo(contentDir() + "/" + path).isFile())
            problems << path + ": not on the content server tree";
        // An offline guide needs two copies: one on the server tree, checked above for every
        // guide, and one under assets/offline at the same relative path.
        if (item.isOffline() && !QFileInfo(assetsDir() + "/offline/" + path).isFile())
            problems << path + ": marked offline but not in assets/offline";
        // Works both ways: it catches a marked guide missing from the preloaded list and a
        // preloaded guide without the mark.
        if (item.isOffline() != preloaded.contains(path))
            problems << path + ": offline mark and the preloaded list disagree";
    }
    // Sets ignore order and repeats, so a guide listed under two subjects still matches its single
    // entry in the index.
    if (indexed != subjectListed)
        problems << "the search index and the subject catalogues list different guides";
    // Four, five and six distinct guides pass; three or seven are reported with the number found.
    if (preloaded.size() < 4 || preloaded.size() > 6)
        problems << QStringLiteral("%1 preloaded guides").arg(preloaded.size());

    // Every guide file on the server tree is listed.
    QDirIterator it(contentDir(), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The path is made relative to the content folder so that it has the same form as
        // guidePath and can be looked up in the set.
        const QString rel = QDir(contentDir()).relativeFilePath(it.next());
        if (!indexed.contains(rel))
            problems << rel + ": a guide file that no catalogue lists";
    }
    EXPECT_TRUE(QFileInfo(contentDir() + "/catalogs/online.txt").isFile());
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// One walk does both jobs: every guide is checked by itself, while the shared set collects element
// names for the vocabulary check at the end.
TEST(CorpusTest, EveryGuideIsSoundAndTogetherTheyUseTheWholeVocabulary) {
    QStringList problems;
    QSet<QString> seen;
    int guides = 0;
    QDirIterator it(contentDir(), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(contentDir()).relativeFilePath(path);
        const QByteArray bytes = readAll(path);
        ++guides;
        // Both limits are included: 15360 and 61440 bytes pass, 15359 and 61441 do not. A file
        // that cannot be read arrives here as 0 bytes and is reported too.
        if (bytes.size() < 15 * 1024 || bytes.size() > 60 * 1024)
            problems << rel + QStringLiteral(": %1 bytes, outside 15 to 60 KB").arg(bytes.size());
        for (const QString& p : checkGuide(bytes, &seen))
            problems << rel + ": " + p;
    }
    EXPECT_GE(guides, 18);
    // Each name must occur in at least one guide, not in every guide. The set holds names from the
    // whole walk, so the loop has to come after it.
    for (const char* e : {"headchapter",
                          "heada",
                          "headb",
                          "headbrule",
                          "bodytext",
                          "italic",
                          "smallcaps",
                          "callout",
                          "calloutverseline",
                          "calloutattribution",
                          "character",
                          "charactername",
                          "headchar",
                          "quote",
                          "quoteline",
                          "quoteexplanation",
                          "keyfact",
                          "keyfacthead",
                          "studyquestion",
                          "essaytopic",
                          "bibliographyentry",
                          "quiz",
                          "quizitem",
                          "quizquestion",
                          "quizanswera",
                          "quizanswerb",
                          "quizanswerc",
                          "quizanswerd",
                          "answerkeytable"})
        if (!seen.contains(QString::fromLatin1(e)))
            problems << QStringLiteral("no guide uses <%1>").arg(e);
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// The checks above must catch the faults a guide author makes.
TEST(CorpusTest, TheGuideChecksCatchBrokenGuides) {
    // The smallest guide the checks accept. It has to pass first, since the broken variants differ
    // from it by one replacement and would prove nothing if the base failed too. Its drop capital
    // "W" joins the following "hen" to read "When".
    const QByteArray good = R"(<?xml version="1.0" encoding="UTF-8"?>
<book id="x"><frontmatter><title>T</title></frontmatter><plotoverview><headchapter>Plot</headchapter><bodytext dropcap="W">hen</bodytext></plotoverview>
<summary><section><heada>One</heada></section></summary><quizandbib><bibliography><headchapter>B</headchapter></bibliography></quizandbib></book>)";
    EXPECT_TRUE(checkGuide(good).isEmpty()) << report(checkGuide(good));

    // Each pair is a text to find and its replacement. In order they leave the root unclosed,
    // leave an element unclosed, put a space after the drop capital, make the drop capital two
    // letters long, remove the plot overview's heading, and remove the section's heada.
    const std::pair<QByteArray, QByteArray> broken[] = {
        {"</quizandbib></book>", "</quizandbib>"},
        {"<frontmatter>", "<frontmatter><b>"},
        {"dropcap=\"W\">hen", "dropcap=\"W\"> hen"},
        {"dropcap=\"W\">hen", "dropcap=\"Wh\">en"},
        {"<plotoverview><headchapter>Plot</headchapter>", "<plotoverview><bodytext>x</bodytext>"},
        {"<section><heada>One</heada></section>", "<section><headb>One</headb></section>"},
    };
    for (const auto& [from, to] : broken) {
        // Every round starts from a fresh copy, so faults do not pile up. If the text to find were
        // no longer in the base, the copy would stay sound and the expectation below would fail,
        // which exposes an outdated pair.
        QByteArray bad = good;
        bad.replace(from, to);
        EXPECT_FALSE(checkGuide(bad).isEmpty()) << to.toStdString();
    }

    // A second sound base, now with a quiz: ten items that each mark answer A, and a key that
    // gives A for 1 to 10. Changing the number of items means changing the key as well.
    QByteArray quiz = good;
    QByteArray items;
    for (int i = 1; i <= 10; ++i)
        items +=
            "<quizitem><quizquestion>q</quizquestion><quizanswera correct=\"1\">a</quizanswera>"
            "<quizanswerb>b</quizanswerb><quizanswerc>c</quizanswerc><quizanswerd>d</quizanswerd></quizitem>";
    QByteArray keyed =
        "<quiz><headchapter>Quiz</headchapter>" + items +
        "<answerkeytable>1: A; 2: A; 3: A; 4: A; 5: A; 6: A; 7: A; 8: A; 9: A; 10: A</answerkeytable></quiz>";
    quiz.replace("<bibliography>", keyed + "<bibliography>");
    EXPECT_TRUE(checkGuide(quiz).isEmpty()) << report(checkGuide(quiz));
    const std::pair<QByteArray, QByteArray> quizFaults[] = {
        {"10: A</answerkeytable>", "10: B</answerkeytable>"},                      // key disagrees
        {"<quizanswerb>b</quizanswerb>", "<quizanswerb n=\"10\">b</quizanswerb>"}, // a second "1"
        {"<quizanswerd>d</quizanswerd></quizitem><answerkeytable>",
         "</quizitem><answerkeytable>"},                                                // 3 answers
        {"<quizanswera correct=\"1\">a</quizanswera>", "<quizanswera>a</quizanswera>"}, // none marked
    };
    for (const auto& [from, to] : quizFaults) {
        if (!quiz.contains(from))
            continue;
        QByteArray bad = quiz;
        // All matches are replaced. The second and fourth pairs alter all ten items, while the
        // first and third match only at the end of the quiz and so break a single item or key
        // entry.
        bad.replace(from, to);
        EXPECT_FALSE(checkGuide(bad).isEmpty()) << to.toStdString();
    }
}

// The reader must cope with every shape a real guide and catalogue take; the corpus keeps one of each.
TEST(CorpusTest, TheCorpusHoldsEveryShapeTheReaderHandles) {
    // Each shape found is recorded as a phrase, and the list at the end looks up the same phrases.
    // The two must agree letter for letter, or a shape that is present counts as absent.
    QStringList problems;
    const auto catalogues = loadCatalogues(problems);
    ASSERT_TRUE(problems.isEmpty()) << report(problems);
    QSet<QString> shapes;
    for (const auto& c : catalogues) {
        // Takes the part before the first underscore, so drama_content.xml gives "drama". The
        // other two lists give "all" and "preloaded", which match no subject below.
        const QString subject = QFileInfo(c.file).fileName().section('_', 0, 0);
        for (const auto& item : c.items) {
            const QString t = item.title(), a = item.author();
            // The trailing space belongs to the test: "A " does not match a title that starts with
            // "An " or "Another".
            for (const char* article : {"The ", "A ", "An "})
                if (t.startsWith(QString::fromLatin1(article)))
                    shapes << QStringLiteral("title begins with \"%1\"").arg(article);
            if (t.contains('&'))
                shapes << "ampersand in a title";
            if (t.contains(QChar(0x2019)))
                shapes << "typographic apostrophe in a title";
            if (a.isEmpty())
                shapes << "empty author";
            if (!a.isEmpty() && a.size() <= 3)
                shapes << "author of three characters or fewer";
            // A space is required before the capital, so an initial that opens the name does not
            // count, only one between other parts.
            if (QRegularExpression(" [A-Z]\\. ").match(a).hasMatch())
                shapes << "author with a middle initial";
            if ((subject == "drama" || subject == "poetry") && item.text("parent") == "lit")
                shapes << "lit guide listed under " + subject;
        }
    }

    // The document is returned by pointer because pugixml documents cannot be copied and node
    // handles point into them, so it must outlive every node taken from it. The extra flag keeps
    // text made only of white space, which the default drops; a line break between two elements of
    // a heading would otherwise be lost.
    auto guide = [](const QString& path) {
        auto doc = std::make_unique<pugi::xml_document>();
        const QByteArray bytes = readAll(contentDir() + "/" + path);
        doc->load_buffer(bytes.constData(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata);
        return doc;
    };
    QDirIterator it(contentDir(), {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(contentDir()).relativeFilePath(it.next());
        if (rel.startsWith("catalogs/"))
            continue;
        const auto doc = guide(rel);
        const pugi::xml_node book = doc->document_element();
        // In pugixml a missing child is a null node, and asking that for a child gives null again,
        // so these chains need no checks in between.
        if (rel.startsWith("poetry/") && !book.child("characterlist"))
            shapes << "poem without a character list";
        if (book.child("context").child("section").child("heada"))
            shapes << "context grouped under heada";
        if (book.child("quizandbib") && !book.child("quizandbib").child("quiz"))
            shapes << "quizandbib with only a bibliography";
        if (std::string_view(book.child("plotoverview").child_value("headchapter")) != "Plot Overview")
            shapes << "plot overview headed in other words";
        for (pugi::xml_node s : book.child("summary").children("section")) {
            const pugi::xml_node h = s.child("heada");
            // One heading must have both: a child element and a line break somewhere in its full
            // text, which may lie inside the markup.
            if (h && h.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }) &&
                textOf(h).contains('\n'))
                shapes << "heada with markup and a line break";
            if (h && s.child("headchapter"))
                shapes << "summary section with headchapter and heada";
        }
        // Searches the whole tree, since such a name may sit at any depth. The attribute only has
        // to exist; its value is not looked at.
        if (book.find_node([](pugi::xml_node n) {
                return std::string_view(n.name()) == "charactername" && n.attribute("alias");
            }))
            shapes << "character name with an alias";
    }
    for (const char* wanted :
         {"title begins with \"The \"", "title begins with \"A \"", "title begins with \"An \"",
          "ampersand in a title", "typographic apostrophe in a title", "empty author",
          "author of three characters or fewer", "author with a middle initial",
          "lit guide listed under drama", "lit guide listed under poetry", "poem without a character list",
          "context grouped under heada", "quizandbib with only a bibliography",
          "plot overview headed in other words", "heada with markup and a line break",
          "summary section with headchapter and heada", "character name with an alias"})
        EXPECT_TRUE(shapes.contains(QString::fromUtf8(wanted))) << wanted;
}
