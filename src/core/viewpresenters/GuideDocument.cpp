// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewpresenters/GuideDocument.h"

#include "convertor/XMLConvertor.h"

#include <cstring>

namespace bl {

namespace {

bool isBlank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r')
            return false;
    return true;
}

QString textOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

const ContentsEntry* GuideContents::at(int sectionIndex) const {
    if (sectionIndex < 0)
        return nullptr;
    auto i = static_cast<size_t>(sectionIndex);
    if (i < toc.size())
        return &toc[i];
    i -= toc.size();
    if (i < summaryList.size())
        return &summaryList[i];
    i -= summaryList.size();
    if (i < otherList.size())
        return &otherList[i];
    return nullptr;
}

const char* GuideContents::listOf(int sectionIndex) const {
    if (sectionIndex < 0 || sectionIndex >= size())
        return "";
    const auto i = static_cast<size_t>(sectionIndex);
    if (i < toc.size())
        return "toc";
    if (i < toc.size() + summaryList.size())
        return "summaryList";
    return "otherList";
}

QString positionInText(std::string_view utf8, ptrdiff_t offset) {
    if (offset < 0)
        offset = 0;
    const size_t end = std::min(static_cast<size_t>(offset), utf8.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i)
        if (utf8[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    const int column =
        QString::fromUtf8(utf8.data() + lineStart, static_cast<qsizetype>(end - lineStart)).size() + 1;
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

GuideParseResult parseGuide(std::string_view utf8) {
    GuideParseResult result;
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed =
        // As a fragment, so that text outside the root stays in the tree where it can be seen and refused.
        doc->load_buffer(utf8.data(), utf8.size(), GUIDE_PARSE_OPTIONS | pugi::parse_fragment,
                         pugi::encoding_utf8);
    if (!parsed) {
        result.error = QStringLiteral("%1: %2").arg(positionInText(utf8, parsed.offset),
                                                    QString::fromLatin1(parsed.description()));
        return result;
    }
    int roots = 0;
    for (pugi::xml_node c = doc->first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element)
            ++roots;
        else if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !isBlank(c.value())) {
            result.error = QStringLiteral("text outside the root element");
            return result;
        }
    }
    if (roots != 1) {
        result.error = roots == 0 ? QStringLiteral("no root element")
                                  : QStringLiteral("%1 root elements, expected one").arg(roots);
        return result;
    }
    result.document = std::move(doc);
    return result;
}

GuideParseResult parseGuide(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parseGuide(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

GuideContents buildContents(const pugi::xml_document& document, const XMLConvertor& converter) {
    GuideContents contents;
    const pugi::xml_node root = document.document_element();
    if (!root)
        return contents;

    // One walk over the root's children sorts them into the places of the fixed entries.
    enum Slot {
        Context,
        Plot,
        Characters,
        Analysis,
        Themes,
        Quotations,
        KeyFacts,
        Study,
        Quiz,
        Reading,
        Count
    };
    std::vector<pugi::xml_node> found[Count];
    std::vector<pugi::xml_node> summaries;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const char* name = c.name();
        if (!std::strcmp(name, "context"))
            found[Context].push_back(c);
        else if (!std::strcmp(name, "plotoverview"))
            found[Plot].push_back(c);
        else if (!std::strcmp(name, "characterlist"))
            found[Characters].push_back(c);
        else if (!std::strcmp(name, "analysis"))
            found[Analysis].push_back(c);
        else if (!std::strcmp(name, "themesms"))
            found[Themes].push_back(c);
        else if (!std::strcmp(name, "summary"))
            summaries.push_back(c);
        else if (!std::strcmp(name, "importantquotations"))
            found[Quotations].push_back(c);
        else if (!std::strcmp(name, "keyfacts"))
            found[KeyFacts].push_back(c);
        else if (!std::strcmp(name, "studyandessay"))
            found[Study].push_back(c);
        else if (!std::strcmp(name, "quizandbib")) {
            for (pugi::xml_node q = c.child("quiz"); q; q = q.next_sibling("quiz"))
                found[Quiz].push_back(q);
            for (pugi::xml_node b = c.child("bibliography"); b; b = b.next_sibling("bibliography"))
                found[Reading].push_back(b);
        }
    }

    auto add = [&](ContentsList& list, Slot slot, const QString& label) {
        if (!found[slot].empty())
            list.push_back({label, std::move(found[slot])});
    };
    using namespace ContentsLabels;
    add(contents.toc, Context, CONTEXT);
    add(contents.toc, Plot, PLOT_OVERVIEW);
    add(contents.toc, Characters, CHARACTER_LIST);
    add(contents.toc, Analysis, ANALYSIS);
    add(contents.toc, Themes, THEMES);

    for (pugi::xml_node summary : summaries) {
        for (pugi::xml_node section = summary.child("section"); section;
             section = section.next_sibling("section")) {
            QString label;
            if (pugi::xml_node head = section.child("headchapter"))
                label = textOf(converter.serialize(head)); // the guide's own wording, untouched
            else if (pugi::xml_node heada = section.child("heada"))
                label = converter.clearXMLFromTags(heada);
            contents.summaryList.push_back({label, {section}});
        }
    }

    add(contents.otherList, Quotations, QUOTATIONS);
    add(contents.otherList, KeyFacts, KEY_FACTS);
    add(contents.otherList, Study, STUDY);
    add(contents.otherList, Quiz, QUIZ);
    add(contents.otherList, Reading, FURTHER_READING);
    return contents;
}

bool isQuizLabel(const QString& label) {
    return label.compare(ContentsLabels::QUIZ, Qt::CaseInsensitive) == 0;
}

} // namespace bl
