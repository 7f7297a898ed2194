// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertor/XMLConvertor.h"

#include <charconv>
#include <stdexcept>

namespace bl {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view HEADING_END = "</h3>";

constexpr std::string_view QUIZ_CLOSING =
    R"(<div id="btn_submit"><p align="center"><input type="submit" class="quizsubmit" value="Check!" )"
    R"(onclick="return scoreTest();"/></p></div>)"
    R"(<div id="btn_reset" style="display:none"><p align="center"><input type="submit" class="quizsubmit" )"
    R"(value="Reset" onclick="resetTest(); return false;"/></p></div>)"
    R"(</div></form>)";

constexpr std::string_view RESULTS =
    R"(<div id="results" style="display:none"><p id="score" align="center"><p align="center">)"
    R"(Scroll through the page to review your answers.  The correct answer is highlighted in )"
    R"(<span style="background:#c5f4c8">&nbsp;green.&nbsp;</span>)"
    R"(Your incorrect answers (if any) are highlighted in )"
    R"(<span style="background:#f1cccd">&nbsp;red.&nbsp;</span>)"
    R"( If you'd like to take the test over again, click the reset button at the end of the test.)"
    R"(</p></p></div>)";

const std::vector<XMLConvertor::Rule> RULES = {
    {"<heada>", R"(<h3 class="innerUnderlined">)"},
    {"</heada>", HEADING_END},
    {"<headchapter>", R"(<h3 class="innerUnderlined">)"},
    {"</headchapter>", HEADING_END},
    {"<italic>", "<i>"},
    {"</italic>", "</i>"},
    {"<headb>", "<h4>"},
    {"</headb>", "</h4>"},
    {"<headbrule>", "<h4>"},
    {"</headbrule>", "</h4>"},
    {"<smallcaps>", R"(<span class="small-caps">)"},
    {"</smallcaps>", "</span>"},
    {"<bodytext>", "<p>"},
    {"</bodytext>", "</p>"},
    {"<callout>", R"(<blockquote class="quotation">)"},
    {"</callout>", "</blockquote>"},
    {"<calloutverseline>", "   "},
    {"</calloutverseline>", "<br/>"},
    {"<calloutattribution>", R"(<h1 style="display:none;">)"},
    {"</calloutattribution>", "</h1>"},
    {"<charactername>", "<b>"},
    {"</charactername>", "</b> - "},
    {"<character>", ""},
    {"</character>", "<br/>"},
    {"<headchar>", "<i>"},
    {"</headchar>", "</i>"},
    {"<studyquestion>", "<i>"},
    {"</studyquestion>", "</i>"},
    {"<quoteline>", ""},
    {"</quoteline>", "<br/>"},
    {"<quote>", "<i>"},
    {"</quote>", "</i>"},
    {"<quoteexplanation>", ""},
    {"</quoteexplanation>", ""},
    {"<keyfact>", ""},
    {"</keyfact>", "<br/><br/>"},
    {"<keyfacthead>", "<b>"},
    {"</keyfacthead>", " -</b>"},
    {"<essaytopic>", ""},
    {"</essaytopic>", "<br/>"},
    {"<bibliographyentry>", ""},
    {"</bibliographyentry>", "<br/><br/>"},
    {"<quiz>", R"(<form id="thetest"><div id="quiz" class="studyGuideText">)"},
    {"</quiz>", QUIZ_CLOSING},
    {"<quizquestion>", "<p>"},
    {"</quizquestion>", "</p>"},
    {"<quizitem>", R"(<div class="content_txt">)"},
    {"</quizitem>", "</div>"},
    {"<answerkeytable>", R"(<div id="answers" style="display:none"><p>)"},
    {"</answerkeytable>", "</p></div>"},
    {"</quizanswera>", "</label></div>"},
    {"</quizanswerb>", "</label></div>"},
    {"</quizanswerc>", "</label></div>"},
    {"</quizanswerd>", "</label></div>"},
};

inline uint32_t hashTag(std::string_view s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}

inline bool contains(std::string_view hay, std::string_view needle) {
    return hay.find(needle) != std::string_view::npos;
}

void appendNumber(std::string& out, int n) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    (void)ec;
    out.append(buf, end);
}

// `<bodytext dropcap="N">` opens a drop-cap paragraph whose first letter is the attribute's letter; the
// guide's text goes on with the rest of the word. A bodytext tag without a drop-cap letter is a plain
// paragraph.
void appendDropCap(std::string_view tag, std::string& out) {
    constexpr std::string_view key = "dropcap=\"";
    const size_t at = tag.find(key);
    if (at == std::string_view::npos) {
        out.append("<p>");
        return;
    }
    const size_t from = at + key.size();
    size_t to = tag.find('"', from);
    if (to == std::string_view::npos)
        to = tag.size() - 1; // up to the '>'
    if (to == from) {
        out.append("<p>");
        return;
    }
    out.append(R"(<p class="dropcaps">)");
    out.append(tag.substr(from, to - from));
}

// The character at byte `at` of a UTF-8 tag, in upper case.
std::string upperCharacterAt(std::string_view tag, size_t at) {
    if (at >= tag.size())
        return {};
    const auto lead = static_cast<unsigned char>(tag[at]);
    if (lead < 0x80) {
        const char c =
            (lead >= 'a' && lead <= 'z') ? static_cast<char>(lead - 'a' + 'A') : static_cast<char>(lead);
        return std::string(1, c);
    }
    size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    len = std::min(len, tag.size() - at);
    const QByteArray upper =
        QString::fromUtf8(tag.data() + at, static_cast<qsizetype>(len)).toUpper().toUtf8();
    return std::string(upper.constData(), static_cast<size_t>(upper.size()));
}

struct StringWriter : pugi::xml_writer {
    std::string& out;
    explicit StringWriter(std::string& o) : out(o) {}
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

bool hasElementChildren(pugi::xml_node node) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return true;
    return false;
}

std::string toStd(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

QString fromStd(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

const std::vector<XMLConvertor::Rule>& XMLConvertor::rules() {
    return RULES;
}

XMLConvertor::XMLConvertor() {
    slots_.fill(-1);
    table_.reserve(RULES.size());
    for (const Rule& rule : RULES) {
        const auto index = static_cast<int16_t>(table_.size());
        table_.emplace_back(std::string(rule.oldTag), std::string(rule.newTag));
        size_t slot = hashTag(rule.oldTag) & (TABLE_SIZE - 1);
        while (slots_[slot] >= 0) {
            if (table_[static_cast<size_t>(slots_[slot])].first == rule.oldTag)
                throw std::logic_error("duplicate converter rule");
            slot = (slot + 1) & (TABLE_SIZE - 1);
        }
        slots_[slot] = index;
        if (rule.oldTag == "</heada>"sv)
            headaEnd_ = static_cast<size_t>(index);
        else if (rule.oldTag == "</headchapter>"sv)
            headchapterEnd_ = static_cast<size_t>(index);
        else if (rule.oldTag == "</quizitem>"sv)
            quizitemEnd_ = static_cast<size_t>(index);
    }
}

const std::string* XMLConvertor::lookup(std::string_view tag) const {
    size_t slot = hashTag(tag) & (TABLE_SIZE - 1);
    while (true) {
        const int16_t index = slots_[slot];
        if (index < 0)
            return nullptr;
        const auto& entry = table_[static_cast<size_t>(index)];
        if (entry.first == tag)
            return &entry.second;
        slot = (slot + 1) & (TABLE_SIZE - 1);
    }
}

void XMLConvertor::setHeadingEnd(std::string_view replacement) {
    if (table_[headaEnd_].second != replacement)
        table_[headaEnd_].second.assign(replacement);
    if (table_[headchapterEnd_].second != replacement)
        table_[headchapterEnd_].second.assign(replacement);
}

std::string XMLConvertor::convertXMLToString(std::string_view markup) {
    setHeadingEnd(HEADING_END);

    std::string first;
    first.reserve(markup.size() + markup.size() / 4 + 64);
    forEachTag(
        markup, [&](std::string_view text) { first.append(text); },
        [&](std::string_view tag) {
            if (const std::string* r = lookup(tag))
                first.append(*r);
            else if (contains(tag, "charactername"))
                first.append("<b>");
            else if (contains(tag, "/i"))
                first.append("</i>");
            else
                first.append(tag);
        });

    std::string out;
    out.reserve(first.size() + first.size() / 8 + 64);
    forEachTag(
        first, [&](std::string_view text) { out.append(text); },
        [&](std::string_view tag) {
            if (const std::string* r = lookup(tag))
                out.append(*r);
            else if (contains(tag, "bodytext"))
                appendDropCap(tag, out);
            else if (contains(tag, "quote") && !contains(tag, "quotesection ") && contains(tag, "id=\""))
                out.append("<i>");
            else
                out.append(tag);
        });
    return out;
}

std::string XMLConvertor::convertQuizXMLToString(std::string_view markup) {
    quizSection = 1;
    quizSubSection = 0;
    {
        std::string headingEnd(HEADING_END);
        headingEnd.append(RESULTS);
        setHeadingEnd(headingEnd);
    }

    std::string out;
    out.reserve(markup.size() * 2 + RESULTS.size() + QUIZ_CLOSING.size());
    forEachTag(
        markup, [&](std::string_view text) { out.append(text); },
        [&](std::string_view tag) {
            const std::string* r = lookup(tag);
            if (tag.starts_with("<quizanswer")) {
                quizLetter = upperCharacterAt(tag, 11);
                if (contains(tag, "1"))
                    quizCorrectLetter = quizLetter;
                out.append(R"(<div id="LANS.)");
                appendNumber(out, quizSection);
                out.push_back('.');
                appendNumber(out, quizSubSection);
                out.append(R"("><label><input type="radio" name="ANS.)");
                appendNumber(out, quizSection);
                out.append(R"(" value=")");
                out.append(quizLetter);
                out.append(R"("/>)");
                ++quizSubSection;
                return;
            }
            if (contains(tag, "</quizitem>")) {
                out.append(R"(<input type="hidden" name="Q" value=")");
                appendNumber(out, quizSection);
                out.append(R"("/><input type="hidden" name="CANS.)");
                appendNumber(out, quizSection);
                out.append(R"(" value=")");
                out.append(quizCorrectLetter);
                out.append(R"("/>)");
                out.append(table_[quizitemEnd_].second);
                ++quizSection;
                quizSubSection = 0;
                return;
            }
            if (r)
                out.append(*r);
            else if (contains(tag, "bodytext"))
                appendDropCap(tag, out);
            else
                out.append(tag);
        });
    return out;
}

QString XMLConvertor::convertXMLToString(const QString& markup) {
    return fromStd(convertXMLToString(toStd(markup)));
}

QString XMLConvertor::convertQuizXMLToString(const QString& markup) {
    return fromStd(convertQuizXMLToString(toStd(markup)));
}

std::string XMLConvertor::convertXMLToString(const std::vector<pugi::xml_node>& content) {
    return convertXMLToString(serialize(content));
}

std::string XMLConvertor::convertQuizXMLToString(const std::vector<pugi::xml_node>& content) {
    return convertQuizXMLToString(serialize(content));
}

QString XMLConvertor::clearXMLFromTags(std::string_view markup) const {
    // Step 1: drop every tag.
    std::string text;
    text.reserve(markup.size());
    forEachTag(
        markup, [&](std::string_view t) { text.append(t); }, [](std::string_view) {});

    // Step 2: a run of line breaks becomes one space, or nothing when a space already stands beside it.
    std::string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            out.push_back(c);
            ++i;
            continue;
        }
        const size_t runStart = i;
        while (i < n && (text[i] == '\n' || text[i] == '\r'))
            ++i;
        const bool spaceBefore = runStart > 0 && text[runStart - 1] == ' ';
        const bool spaceAfter = i < n && text[i] == ' ';
        if (!spaceBefore && !spaceAfter)
            out.push_back(' ');
    }
    return fromStd(out);
}

QString XMLConvertor::clearXMLFromTags(const QString& markup) const {
    return clearXMLFromTags(toStd(markup));
}

QString XMLConvertor::clearXMLFromTags(pugi::xml_node content) const {
    return clearXMLFromTags(serialize(content));
}

std::string XMLConvertor::markupOf(pugi::xml_node node, bool pretty) {
    std::string out;
    if (!node)
        return out;
    StringWriter writer(out);
    node.print(writer, pretty ? "  " : "", pretty ? pugi::format_indent : pugi::format_raw);
    return out;
}

std::string XMLConvertor::serialize(pugi::xml_node node) const {
    if (!node)
        return {};
    switch (node.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
        return node.value();
    case pugi::node_element:
        if (!hasElementChildren(node)) {
            // Simple content reads as its text.
            std::string text;
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
                if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                    text.append(c.value());
            return text;
        }
        return markupOf(node, prettyPrint);
    default:
        return markupOf(node, prettyPrint);
    }
}

std::string XMLConvertor::serialize(const std::vector<pugi::xml_node>& nodes) const {
    if (nodes.size() == 1)
        return serialize(nodes.front());
    std::string out;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i)
            out.push_back('\n');
        out.append(markupOf(nodes[i], prettyPrint));
    }
    return out;
}

} // namespace bl
