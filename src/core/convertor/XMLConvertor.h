// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bl {

class Services;

// Turns the markup of one contents entry into the HTML fragment of the reading page. It builds no tree: it
// scans the serialized markup for tags and swaps each tag for a piece of HTML from a fixed table or a few
// pattern rules, copying the text between tags untouched. One instance lives for the whole run, so the
// table's quiz-mode entries and the quiz state carry over from one conversion to the next.
//
// The std::string versions work on UTF-8 and are the fast path; the QString versions are for QML and the
// screens.
class XMLConvertor {
public:
    struct Rule {
        std::string_view oldTag;
        std::string_view newTag;
    };
    // The exact-match table, in the order it is built from.
    static const std::vector<Rule>& rules();
    // What `</quiz>` becomes, and what follows the quiz heading's `</h3>` in quiz mode.

    XMLConvertor();
    explicit XMLConvertor(Services&) : XMLConvertor() {}

    // The normal conversion: two passes over the markup.
    std::string convertXMLToString(std::string_view markup);
    QString convertXMLToString(const QString& markup);
    std::string convertXMLToString(const char* markup) {
        return convertXMLToString(std::string_view(markup));
    }
    std::string convertXMLToString(const std::string& markup) {
        return convertXMLToString(std::string_view(markup));
    }
    // Serializes the nodes first (see serialize).
    std::string convertXMLToString(const std::vector<pugi::xml_node>& content);

    // The quiz conversion: one pass that also numbers the questions and answers.
    std::string convertQuizXMLToString(std::string_view markup);
    QString convertQuizXMLToString(const QString& markup);
    std::string convertQuizXMLToString(const char* markup) {
        return convertQuizXMLToString(std::string_view(markup));
    }
    std::string convertQuizXMLToString(const std::string& markup) {
        return convertQuizXMLToString(std::string_view(markup));
    }
    std::string convertQuizXMLToString(const std::vector<pugi::xml_node>& content);

    // A heading's words without markup, line breaks folded into single spaces.
    QString clearXMLFromTags(std::string_view markup) const;
    QString clearXMLFromTags(const QString& markup) const;
    QString clearXMLFromTags(const char* markup) const { return clearXMLFromTags(std::string_view(markup)); }
    QString clearXMLFromTags(const std::string& markup) const {
        return clearXMLFromTags(std::string_view(markup));
    }
    QString clearXMLFromTags(pugi::xml_node content) const;

    // The markup of a node as the converter reads it: for an element that holds only text, just that text;
    // otherwise the element's complete markup, with every whitespace run kept and no re-indentation (unless
    // prettyPrint is set). Several nodes are joined by line breaks.
    std::string serialize(pugi::xml_node node) const;
    std::string serialize(const std::vector<pugi::xml_node>& nodes) const;
    // The complete markup of a node, start and end tags included, without re-indentation.
    static std::string markupOf(pugi::xml_node node, bool pretty = false);

    bool prettyPrint = false;

    // Quiz state, written by the quiz conversion only.
    int quizSection = 1;
    int quizSubSection = 0;
    std::string quizLetter;        // UTF-8
    std::string quizCorrectLetter; // UTF-8; empty until an answer has been marked correct

private:
    // Open addressing over the rule keys; a lookup hashes the tag once and allocates nothing.
    static constexpr size_t TABLE_SIZE = 256;
    const std::string* lookup(std::string_view tag) const;
    void setHeadingEnd(std::string_view replacement);

    std::vector<std::pair<std::string, std::string>> table_;
    std::array<int16_t, TABLE_SIZE> slots_{};
    size_t headaEnd_ = 0;
    size_t headchapterEnd_ = 0;
    size_t quizitemEnd_ = 0;
};

// Calls onTag(tag) for every tag of the text from left to right and onText(text) for the stretches between.
// A tag is "<", one or more characters other than a line break, and the first ">" after them.
template <class OnText, class OnTag> void forEachTag(std::string_view in, OnText&& onText, OnTag&& onTag) {
    const char* const begin = in.data();
    const size_t n = in.size();
    size_t copyFrom = 0;
    size_t p = 0;
    while (p < n) {
        const void* lt = std::memchr(begin + p, '<', n - p);
        if (!lt)
            break;
        const size_t start = static_cast<const char*>(lt) - begin;
        size_t q = start + 1;
        if (q >= n)
            break;
        if (begin[q] == '\n' || begin[q] == '\r') {
            p = q + 1;
            continue;
        }
        ++q; // the first character belongs to the tag, even a '>'
        while (q < n && begin[q] != '>' && begin[q] != '\n' && begin[q] != '\r')
            ++q;
        if (q >= n)
            break; // no '>' before the end: no later '<' can close either
        if (begin[q] != '>') {
            // A line break first: no '<' before it can make a tag, so go on after it.
            p = q + 1;
            continue;
        }
        if (start > copyFrom)
            onText(std::string_view(begin + copyFrom, start - copyFrom));
        onTag(std::string_view(begin + start, q + 1 - start));
        copyFrom = p = q + 1;
    }
    if (copyFrom < n)
        onText(std::string_view(begin + copyFrom, n - copyFrom));
}

} // namespace bl
