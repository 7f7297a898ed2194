// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertor/GuideChecks.h"

#include "convertor/XMLConvertor.h"
#include "viewpresenters/GuideDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace bl::guidecheck {

namespace {

class Checker {
public:
    explicit Checker(const QByteArray& bytes) : text_(bytes.constData(), static_cast<size_t>(bytes.size())) {}

    QStringList run();

private:
    void problem(const QString& what) { problems_.append(what); }
    // Something the reader copes with but an author probably did not mean.
    void warningAt(pugi::xml_node node, const QString& what) {
        problems_.append(QStringLiteral("%1%2: %3").arg(QString::fromLatin1(WARNING), where(node), what));
    }
    void problemAt(pugi::xml_node node, const QString& what) {
        problems_.append(QStringLiteral("%1: %2").arg(where(node), what));
    }
    QString where(pugi::xml_node node) const {
        const QString pos = positionInText(text_, node.offset_debug());
        return pos.left(pos.indexOf(QLatin1Char(','))); // "line N"
    }
    static QString text(pugi::xml_node node) { return QString::fromUtf8(node.child_value()); }

    void checkReferences();
    void checkGuide(const pugi::xml_document& document);
    void checkHeading(pugi::xml_node section, bool summarySection);
    void checkAttributes(pugi::xml_node root);
    void checkQuiz(pugi::xml_node quiz);
    void checkCatalogue(pugi::xml_node items);

    std::string_view text_;
    QStringList problems_;
};

const QSet<QString>& guideChildren() {
    static const QSet<QString> names = {
        "frontmatter", "context",       "plotoverview", "characterlist",
        "analysis",    "themesms",      "summary",      "importantquotations",
        "keyfacts",    "studyandessay", "quizandbib",
    };
    return names;
}

// Sections whose first element must be the headchapter that the page shows as the heading.
const QSet<QString>& headedSections() {
    static const QSet<QString> names = {
        "context",  "plotoverview",  "characterlist", "analysis",     "themesms", "importantquotations",
        "keyfacts", "studyandessay", "quiz",          "bibliography",
    };
    return names;
}

pugi::xml_node firstElement(pugi::xml_node node) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return {};
}

bool isBlank(const char* s) {
    for (; *s; ++s)
        if (!std::strchr(" \t\r\n", *s))
            return false;
    return true;
}

// Whether the start tag as it is serialized holds the character '1', which is how the quiz conversion tells
// the correct answer.
bool startTagHasOne(pugi::xml_node node) {
    if (std::strchr(node.name(), '1'))
        return true;
    for (pugi::xml_attribute a : node.attributes())
        if (std::strchr(a.name(), '1') || std::strchr(a.value(), '1'))
            return true;
    return false;
}

} // namespace

QStringList Checker::run() {
    GuideParseResult parsed = parseGuide(text_);
    if (!parsed.document) {
        problem(QStringLiteral("not well-formed XML: ") + parsed.error);
        return problems_;
    }
    checkReferences();
    const pugi::xml_node root = parsed.document->document_element();
    if (!std::strcmp(root.name(), "book"))
        checkGuide(*parsed.document);
    else if (!std::strcmp(root.name(), "items"))
        checkCatalogue(root);
    else
        problem(QStringLiteral("the root element is <%1>, neither a guide (book) nor a catalogue (items)")
                    .arg(QString::fromUtf8(root.name())));
    return problems_;
}

// pugixml passes an undeclared entity or a bare '&' through as text; a conforming parser would reject both.
void Checker::checkReferences() {
    static const QSet<QString> predefined = {"amp", "lt", "gt", "quot", "apos"};
    const size_t n = text_.size();
    for (size_t i = 0; i < n; ++i) {
        if (text_.compare(i, 4, "<!--") == 0) {
            const size_t end = text_.find("-->", i + 4);
            i = end == std::string_view::npos ? n : end + 2;
            continue;
        }
        if (text_.compare(i, 9, "<![CDATA[") == 0) {
            const size_t end = text_.find("]]>", i + 9);
            i = end == std::string_view::npos ? n : end + 2;
            continue;
        }
        if (text_[i] != '&')
            continue;
        size_t j = i + 1;
        bool ok = false;
        if (j < n && text_[j] == '#') {
            ++j;
            const bool hex = j < n && text_[j] == 'x';
            if (hex)
                ++j;
            const size_t digits = j;
            while (j < n && (hex ? std::isxdigit(static_cast<unsigned char>(text_[j]))
                                 : std::isdigit(static_cast<unsigned char>(text_[j]))))
                ++j;
            ok = j > digits && j < n && text_[j] == ';';
        } else {
            while (j < n && (std::isalnum(static_cast<unsigned char>(text_[j])) || text_[j] == '_' ||
                             text_[j] == '-' || text_[j] == '.'))
                ++j;
            if (j > i + 1 && j < n && text_[j] == ';') {
                const QString name =
                    QString::fromUtf8(text_.data() + i + 1, static_cast<qsizetype>(j - i - 1));
                if (predefined.contains(name))
                    ok = true;
                else {
                    problem(QStringLiteral("%1: undeclared entity &%2;")
                                .arg(positionInText(text_, static_cast<ptrdiff_t>(i)), name));
                    continue;
                }
            }
        }
        if (!ok)
            problem(QStringLiteral("%1: '&' that starts no character reference (write &amp;)")
                        .arg(positionInText(text_, static_cast<ptrdiff_t>(i))));
    }
}

void Checker::checkGuide(const pugi::xml_document& document) {
    const pugi::xml_node book = document.document_element();
    if (!text_.starts_with("<?xml") && !text_.starts_with("\xEF\xBB\xBF<?xml"))
        problem(QString::fromLatin1(WARNING) +
                QStringLiteral("the guide does not begin with an XML declaration"));

    for (pugi::xml_node c = book.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata && !isBlank(c.value()))
            problemAt(c, QStringLiteral("text directly inside <book>"));
        if (c.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(c.name());
        if (!guideChildren().contains(name)) {
            warningAt(c, QStringLiteral("unknown element <%1> in <book>; the reader ignores it").arg(name));
            continue;
        }
        if (headedSections().contains(name))
            checkHeading(c, false);
        if (name == QLatin1String("summary")) {
            if (!c.child("section"))
                problemAt(c, QStringLiteral("<summary> holds no <section>"));
            for (pugi::xml_node s = c.child("section"); s; s = s.next_sibling("section"))
                checkHeading(s, true);
        }
        if (name == QLatin1String("quizandbib")) {
            for (pugi::xml_node q = c.child("quiz"); q; q = q.next_sibling("quiz")) {
                checkHeading(q, false);
                checkQuiz(q);
            }
            for (pugi::xml_node b = c.child("bibliography"); b; b = b.next_sibling("bibliography"))
                checkHeading(b, false);
        }
    }
    checkAttributes(book);

    XMLConvertor converter;
    if (buildContents(document, converter).size() == 0)
        problem(QStringLiteral("the guide has no contents entries"));
}

void Checker::checkHeading(pugi::xml_node section, bool summarySection) {
    const pugi::xml_node first = firstElement(section);
    const QString name = QString::fromUtf8(section.name());
    if (summarySection) {
        if (!section.child("headchapter") && !section.child("heada")) {
            problemAt(section,
                      QStringLiteral("summary <section> has neither <headchapter> nor <heada>, so its "
                                     "contents entry has no label"));
            return;
        }
        pugi::xml_node head =
            section.child("headchapter") ? section.child("headchapter") : section.child("heada");
        const QString label = XMLConvertor().clearXMLFromTags(head).trimmed();
        if (label.isEmpty())
            problemAt(head, QStringLiteral("empty summary section heading"));
        if (first != head)
            problemAt(section, QStringLiteral("summary <section> does not open with its heading"));
        return;
    }
    if (!first || std::strcmp(first.name(), "headchapter") != 0)
        problemAt(section, QStringLiteral("<%1> does not open with <headchapter>").arg(name));
}

// Start tags with attributes do not match the converter's table; only a few are converted by its pattern
// rules. Any other stays in the page as a raw tag and loses its formatting.
void Checker::checkAttributes(pugi::xml_node root) {
    std::set<std::string_view> tableStartTags;
    static std::vector<std::string> names;
    if (names.empty())
        for (const XMLConvertor::Rule& r : XMLConvertor::rules())
            if (!r.oldTag.starts_with("</"))
                names.emplace_back(r.oldTag.substr(1, r.oldTag.size() - 2));
    for (const std::string& n : names)
        tableStartTags.insert(n);

    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element) {
            const std::string_view name = node.name();
            const bool hasAttributes = static_cast<bool>(node.first_attribute());
            if (name == "bodytext") {
                for (pugi::xml_attribute a : node.attributes()) {
                    if (std::strcmp(a.name(), "dropcap") != 0) {
                        problemAt(node,
                                  QStringLiteral("<bodytext> attribute %1 is not understood; only dropcap is")
                                      .arg(QString::fromUtf8(a.name())));
                        continue;
                    }
                    const QString value = QString::fromUtf8(a.value());
                    const auto codePoints = value.toUcs4();
                    if (codePoints.size() != 1 || !QChar::isLetter(codePoints.front()))
                        problemAt(node, QStringLiteral("drop-cap value \"%1\" is not one letter").arg(value));
                    // The letter is taken out of the first word; the page joins it to what follows directly,
                    // so a space or markup there would split the word (unless the letter is a word: "A",
                    // "I").
                    const pugi::xml_node rest = node.first_child();
                    const bool wordOfItsOwn = value == QLatin1String("A") || value == QLatin1String("I");
                    if (rest.type() != pugi::node_pcdata || !*rest.value() ||
                        (!wordOfItsOwn && std::isspace(static_cast<unsigned char>(*rest.value()))))
                        problemAt(node,
                                  QStringLiteral("drop-cap \"%1\" is not followed by the rest of its word")
                                      .arg(value));
                }
            } else if (name == "charactername" || name.starts_with("quizanswer")) {
                // converted whatever their attributes
            } else if (name == "quote") {
                if (hasAttributes && !node.attribute("id"))
                    problemAt(node, QStringLiteral("<quote> with attributes but no id is not converted"));
            } else if (hasAttributes && tableStartTags.count(name)) {
                warningAt(node, QStringLiteral("<%1> with attributes is not converted; the page shows it raw")
                                    .arg(QString::fromUtf8(node.name())));
            }
        }
        // Document order, without recursion.
        if (node.first_child())
            node = node.first_child();
        else {
            while (node && node != root && !node.next_sibling())
                node = node.parent();
            if (!node || node == root)
                break;
            node = node.next_sibling();
        }
    }
}

void Checker::checkQuiz(pugi::xml_node quiz) {
    std::vector<QString> correct; // per question, as the quiz conversion will carry it
    QString carried;
    int number = 0;
    for (pugi::xml_node item = quiz.child("quizitem"); item; item = item.next_sibling("quizitem")) {
        ++number;
        int questions = 0;
        std::vector<pugi::xml_node> answers;
        for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            if (!std::strcmp(c.name(), "quizquestion"))
                ++questions;
            else if (std::string_view(c.name()).starts_with("quizanswer"))
                answers.push_back(c);
        }
        if (questions != 1)
            problemAt(
                item,
                QStringLiteral("question %1 has %2 <quizquestion>, expected one").arg(number).arg(questions));
        if (answers.size() != 4)
            problemAt(
                item,
                QStringLiteral("question %1 has %2 answers, expected four").arg(number).arg(answers.size()));
        static const char* const expected[] = {"quizanswera", "quizanswerb", "quizanswerc", "quizanswerd"};
        for (size_t i = 0; i < answers.size() && i < 4; ++i)
            if (std::strcmp(answers[i].name(), expected[i]) != 0)
                problemAt(answers[i],
                          QStringLiteral("question %1: answer %2 is <%3>, expected <%4>")
                              .arg(number)
                              .arg(i + 1)
                              .arg(QString::fromUtf8(answers[i].name()), QString::fromLatin1(expected[i])));
        int marked = 0;
        for (pugi::xml_node a : answers)
            if (startTagHasOne(a)) {
                ++marked;
                const std::string_view n = a.name();
                carried = n.size() > 10 ? QString::fromUtf8(n.data() + 10, 1).toUpper() : QString();
            }
        if (marked != 1)
            problemAt(item, QStringLiteral("question %1 has %2 answers marked correct (an attribute holding "
                                           "\"1\"), expected exactly one")
                                .arg(number)
                                .arg(marked));
        correct.push_back(carried);
    }
    if (number == 0)
        problemAt(quiz, QStringLiteral("<quiz> holds no <quizitem>"));

    const pugi::xml_node key = quiz.child("answerkeytable");
    if (!key)
        return;
    const QString keyText = text(key);
    static const QRegularExpression pair(QStringLiteral("(\\d+)\\s*[:.)]\\s*([A-Za-z])\\b"));
    std::map<int, QString> listed;
    for (auto it = pair.globalMatch(keyText); it.hasNext();) {
        const auto m = it.next();
        const int q = m.captured(1).toInt();
        if (listed.count(q))
            problemAt(key, QStringLiteral("answer key lists question %1 twice").arg(q));
        listed[q] = m.captured(2).toUpper();
    }
    if (listed.empty()) {
        problemAt(key, QStringLiteral("answer key is not in the form \"1: B; 2: D; ...\""));
        return;
    }
    for (const auto& [q, letter] : listed) {
        if (q < 1 || q > number) {
            problemAt(key,
                      QStringLiteral("answer key lists question %1, but the quiz has %2").arg(q).arg(number));
            continue;
        }
        const QString& marked = correct[static_cast<size_t>(q - 1)];
        if (marked != letter)
            problemAt(key, QStringLiteral("answer key says %1: %2, but the quiz marks %3")
                               .arg(q)
                               .arg(letter, marked.isEmpty() ? QStringLiteral("none") : marked));
    }
    for (int q = 1; q <= number; ++q)
        if (!listed.count(q))
            problemAt(key, QStringLiteral("answer key leaves out question %1").arg(q));
}

void Checker::checkCatalogue(pugi::xml_node items) {
    static const QSet<QString> parents = {"lit",        "shakespeare", "poetry",
                                          "philosophy", "drama",       "short-stories"};
    QSet<QString> paths;
    int count = 0;
    for (pugi::xml_node c = items.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata && !isBlank(c.value()))
            problemAt(c, QStringLiteral("text directly inside <items>"));
        if (c.type() != pugi::node_element)
            continue;
        if (std::strcmp(c.name(), "item") != 0) {
            problemAt(c, QStringLiteral("unknown element <%1> in <items>").arg(QString::fromUtf8(c.name())));
            continue;
        }
        ++count;
        const QString label = QStringLiteral("item %1").arg(count);
        bool complete = true;
        for (const char* field : {"name", "folder", "title", "parent", "author"}) {
            const pugi::xml_node f = c.child(field);
            if (!f) {
                problemAt(c, QStringLiteral("%1 has no <%2>").arg(label, QString::fromLatin1(field)));
                complete = false;
            } else if (std::strcmp(field, "author") != 0 && text(f).trimmed().isEmpty()) {
                problemAt(f, QStringLiteral("%1 has an empty <%2>").arg(label, QString::fromLatin1(field)));
                complete = false;
            }
        }
        for (const char* field : {"name", "folder", "parent"}) {
            const QString v = text(c.child(field));
            if (v.isEmpty())
                continue;
            if (v == QLatin1String(".") || v == QLatin1String("..") || v.contains(QLatin1Char('/')) ||
                v.contains(QLatin1Char('\\')) || v != v.trimmed())
                problemAt(c.child(field), QStringLiteral("%1: <%2> \"%3\" is not a plain file or folder name")
                                              .arg(label, QString::fromLatin1(field), v));
        }
        const QString parent = text(c.child("parent"));
        if (!parent.isEmpty() && !parents.contains(parent))
            problemAt(
                c.child("parent"),
                QStringLiteral("%1: <parent> \"%2\" is not one of the subject folders").arg(label, parent));
        if (const pugi::xml_node offline = c.child("offline")) {
            const QString v = text(offline);
            if (v != QLatin1String("true") && v != QLatin1String("false"))
                problemAt(offline, QStringLiteral("%1: <offline> \"%2\" counts as false; write true or false")
                                       .arg(label, v));
        }
        if (complete) {
            const QString path = parent + QLatin1Char('/') + text(c.child("folder")) + QLatin1Char('/') +
                                 text(c.child("name"));
            if (paths.contains(path))
                problemAt(c, QStringLiteral("%1: guide %2 is listed twice").arg(label, path));
            paths.insert(path);
        }
    }
    if (count == 0)
        problem(QStringLiteral("the catalogue lists no items"));
}

QStringList checkText(const QByteArray& bytes) {
    return Checker(bytes).run();
}

QStringList checkFile(const QString& path) {
    QFile f(path);
    if (!f.exists())
        return {QStringLiteral("no such file")};
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read: ") + f.errorString()};
    return checkText(f.readAll());
}

} // namespace bl::guidecheck
