// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace bl {

class XMLConvertor;

using GuideDocumentPtr = std::shared_ptr<const pugi::xml_document>;

// One row of a guide's table of contents: its label and the part of the document it stands for. The nodes
// point into the document that the presenter owns; nothing is copied.
struct ContentsEntry {
    QString label;
    std::vector<pugi::xml_node> data;
};
using ContentsList = std::vector<ContentsEntry>;

// The three lists of a guide; joined in this order they are the reading sequence.
struct GuideContents {
    ContentsList toc;
    ContentsList summaryList;
    ContentsList otherList;

    int size() const { return static_cast<int>(toc.size() + summaryList.size() + otherList.size()); }
    // The entry at a section index of the reading sequence, or nullptr.
    const ContentsEntry* at(int sectionIndex) const;
    // Which list holds a section index: "toc", "summaryList" or "otherList" (empty when out of range).
    const char* listOf(int sectionIndex) const;
};

struct GuideParseResult {
    std::shared_ptr<pugi::xml_document> document; // null when the text is not well-formed
    QString error;                                // the reason, with line and column
};

// Guides are read with every whitespace run kept, comments and processing instructions dropped, and character
// references and entities decoded.
constexpr unsigned GUIDE_PARSE_OPTIONS = pugi::parse_default | pugi::parse_ws_pcdata;

// Parses a guide's UTF-8 text. Besides pugixml's own checks it insists on exactly one root element and no
// text outside it, which pugixml lets through.
GuideParseResult parseGuide(std::string_view utf8);
GuideParseResult parseGuide(const QString& text);

// Builds the three lists from a document. converter serves clearXMLFromTags for headings given as heada.
GuideContents buildContents(const pugi::xml_document& document, const XMLConvertor& converter);

// Labels of the fixed entries, whatever the guide's own heading says.
namespace ContentsLabels {
inline const QString CONTEXT = QStringLiteral("Context");
inline const QString PLOT_OVERVIEW = QStringLiteral("Plot Overview");
inline const QString CHARACTER_LIST = QStringLiteral("Character List");
inline const QString ANALYSIS = QStringLiteral("Analysis of Major Characters");
inline const QString THEMES = QStringLiteral("Themes, Motifs & Symbols");
inline const QString QUOTATIONS = QStringLiteral("Important Quotations Explained");
inline const QString KEY_FACTS = QStringLiteral("Key Facts");
inline const QString STUDY = QStringLiteral("Study Questions & Essay Topics");
inline const QString QUIZ = QStringLiteral("Quiz");
inline const QString FURTHER_READING = QStringLiteral("Suggestions for Further Reading");
} // namespace ContentsLabels

// The reading screen converts an entry with the quiz conversion when its label is "Quiz" in any letter case.
bool isQuizLabel(const QString& label);

// Line and column (from 1) of a byte offset in a text.
QString positionInText(std::string_view utf8, ptrdiff_t offset);

} // namespace bl
