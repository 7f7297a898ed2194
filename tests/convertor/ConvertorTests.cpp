// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertor/XMLConvertor.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using bl::XMLConvertor;

namespace {

struct Row {
    const char* tag;
    const char* replacement;
};

// The table as the reader's pages need it, written out independently of the converter's own list.
const Row TABLE[] = {
    {"<heada>", R"(<h3 class="innerUnderlined">)"},
    {"</heada>", "</h3>"},
    {"<headchapter>", R"(<h3 class="innerUnderlined">)"},
    {"</headchapter>", "</h3>"},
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
    {"</quiz>",
     R"(<div id="btn_submit"><p align="center"><input type="submit" class="quizsubmit" value="Check!" onclick="return scoreTest();"/></p></div>)"
     R"(<div id="btn_reset" style="display:none"><p align="center"><input type="submit" class="quizsubmit" value="Reset" onclick="resetTest(); return false;"/></p></div>)"
     R"(</div></form>)"},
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

const std::string RESULTS =
    R"(<div id="results" style="display:none"><p id="score" align="center"><p align="center">)"
    R"(Scroll through the page to review your answers.  The correct answer is highlighted in )"
    R"(<span style="background:#c5f4c8">&nbsp;green.&nbsp;</span>Your incorrect answers (if any) are highlighted in )"
    R"(<span style="background:#f1cccd">&nbsp;red.&nbsp;</span> If you'd like to take the test over again, click the )"
    R"(reset button at the end of the test.</p></p></div>)";

size_t count(const std::string& hay, const std::string& needle) {
    size_t n = 0;
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(ConverterTable, HoldsExactlyTheseRules) {
    std::set<std::string> expected, actual;
    for (const Row& r : TABLE)
        expected.insert(r.tag);
    for (const auto& r : XMLConvertor::rules())
        actual.insert(std::string(r.oldTag));
    EXPECT_EQ(actual, expected);
}

TEST(ConverterTable, EveryRowInNormalConversion) {
    XMLConvertor c;
    for (const Row& r : TABLE) {
        const std::string in = std::string("a ") + r.tag + " b";
        EXPECT_EQ(c.convertXMLToString(in), std::string("a ") + r.replacement + " b") << r.tag;
    }
}

TEST(ConverterTable, EveryRowInQuizConversion) {
    XMLConvertor c;
    for (const Row& r : TABLE) {
        const std::string tag = r.tag;
        std::string expected = r.replacement;
        if (tag == "</heada>" || tag == "</headchapter>")
            expected += RESULTS;
        if (tag == "</quizitem>")
            continue; // carries the item's hidden fields: see the quiz tests
        EXPECT_EQ(c.convertQuizXMLToString("a " + tag + " b"), "a " + expected + " b") << r.tag;
    }
}

TEST(ConverterTable, StartTagWithAttributesNeverMatches) {
    XMLConvertor c;
    for (const char* tag : {R"(<italic class="x">)", R"(<headb id="h">)", R"(<keyfact n="1">)", "<italic >"})
        EXPECT_EQ(c.convertXMLToString(tag), tag);
}

struct PatternCase {
    const char* name;
    const char* in;
    const char* normal;
    const char* quiz;
};

class ConverterPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ConverterPatterns, Convert) {
    const PatternCase& p = GetParam();
    XMLConvertor c;
    EXPECT_EQ(c.convertXMLToString(std::string(p.in)), p.normal);
    if (p.quiz) { // nullptr: the quiz result has a test of its own
        EXPECT_EQ(c.convertQuizXMLToString(std::string(p.in)), p.quiz);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ConverterPatterns,
    ::testing::Values(
        PatternCase{"dropcap", R"(<bodytext dropcap="N">athaniel was</bodytext>)",
                    R"(<p class="dropcaps">Nathaniel was</p>)", R"(<p class="dropcaps">Nathaniel was</p>)"},
        PatternCase{"dropcap_non_ascii", R"(<bodytext dropcap="É">tienne</bodytext>)",
                    R"(<p class="dropcaps">Étienne</p>)", R"(<p class="dropcaps">Étienne</p>)"},
        PatternCase{"bodytext_without_dropcap", R"(<bodytext lang="en">x</bodytext>)", "<p>x</p>",
                    "<p>x</p>"},
        PatternCase{"empty_dropcap", R"(<bodytext dropcap="">x</bodytext>)", "<p>x</p>", "<p>x</p>"},
        PatternCase{"headchapter_with_id", R"(<headchapter id="h1">Context</headchapter>)",
                    R"(<headchapter id="h1">Context</h3>)", nullptr},
        PatternCase{"end_of_importantquotations", "<importantquotations>x</importantquotations>",
                    "<importantquotations>x</i>", "<importantquotations>x</importantquotations>"},
        PatternCase{"charactername_with_alias", R"(<charactername alias="Pearl">Pearl</charactername>)",
                    "<b>Pearl</b> - ", R"(<charactername alias="Pearl">Pearl</b> - )"},
        PatternCase{"quote_with_id", R"(<quote id="quote1">Love</quote>)", "<i>Love</i>",
                    R"(<quote id="quote1">Love</i>)"},
        PatternCase{"quotesection_with_id", R"(<quotesection id="q1">)", R"(<quotesection id="q1">)",
                    R"(<quotesection id="q1">)"},
        PatternCase{"quotedtext", "<quotedtext>x</quotedtext>", "<quotedtext>x</quotedtext>",
                    "<quotedtext>x</quotedtext>"},
        PatternCase{"slash_i_anywhere", R"(<crossref href="a/index">)", "</i>",
                    R"(<crossref href="a/index">)"},
        PatternCase{"unknown_elements", "<section><poemfrost /></section>",
                    "<section><poemfrost /></section>", "<section><poemfrost /></section>"},
        PatternCase{"text_untouched", "Hester &amp; Pearl — “A” &lt;b&gt; ’tis",
                    "Hester &amp; Pearl — “A” &lt;b&gt; ’tis", "Hester &amp; Pearl — “A” &lt;b&gt; ’tis"},
        // A tag is "<", at least one character other than a line break, and the first ">" after it.
        PatternCase{"line_break_is_no_tag", "<head\nchapter>", "<head\nchapter>", "<head\nchapter>"},
        PatternCase{"lone_angle", "a < b", "a < b", "a < b"},
        PatternCase{"first_char_may_be_angle", "<> <italic>", "<> <italic>", "<> <italic>"},
        PatternCase{"nested_angle", "<<italic>", "<<italic>", "<<italic>"},
        PatternCase{"after_broken_tag", "<a\n<italic>x", "<a\n<i>x", "<a\n<i>x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConverterHeadings, HeadingWithIdInQuizMode) {
    XMLConvertor c;
    EXPECT_EQ(c.convertQuizXMLToString(std::string(R"(<headchapter id="h1">Quiz</headchapter>)")),
              R"(<headchapter id="h1">Quiz</h3>)" + RESULTS);
}

TEST(ConverterHeadings, NormalConversionAfterQuizHasPlainHeadingEnd) {
    XMLConvertor c;
    c.convertQuizXMLToString(std::string("<quiz><headchapter>Quiz</headchapter></quiz>"));
    EXPECT_EQ(c.convertXMLToString(std::string("<context><headchapter>Context</headchapter></context>")),
              R"(<context><h3 class="innerUnderlined">Context</h3></context>)");
    EXPECT_EQ(c.convertXMLToString(std::string("<heada>A</heada>")), R"(<h3 class="innerUnderlined">A</h3>)");
}

namespace {

std::string quizItem(const std::string& marks /* one char per answer: '1' marks it */,
                     const char* letters = "abcd") {
    std::string s = "<quizitem><quizquestion>Q?</quizquestion>";
    for (size_t i = 0; letters[i]; ++i) {
        const std::string name = std::string("quizanswer") + letters[i];
        s +=
            "<" + name + (i < marks.size() && marks[i] == '1' ? R"( correct="1")" : "") + ">x</" + name + ">";
    }
    return s + "</quizitem>";
}

std::string answerBlock(int q, int i, char letter) {
    return "<div id=\"LANS." + std::to_string(q) + "." + std::to_string(i) +
           "\"><label><input type=\"radio\" name=\"ANS." + std::to_string(q) + "\" value=\"" + letter +
           "\"/>";
}

std::string hidden(int q, const std::string& correct) {
    return R"(<input type="hidden" name="Q" value=")" + std::to_string(q) +
           R"("/><input type="hidden" name="CANS.)" + std::to_string(q) + R"(" value=")" + correct + R"("/>)";
}

} // namespace

TEST(ConverterQuiz, NumbersQuestionsAndAnswers) {
    XMLConvertor c;
    const std::string out =
        c.convertQuizXMLToString("<quiz><headchapter>Quiz</headchapter>" + quizItem("1000") +
                                 quizItem("0100") + quizItem("0001") + "</quiz>");
    for (int q = 1; q <= 3; ++q) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(count(out, answerBlock(q, i, static_cast<char>('A' + i))), 1u) << q << "." << i;
        EXPECT_EQ(count(out, "name=\"ANS." + std::to_string(q) + "\""), 4u);
    }
    EXPECT_NE(out.find(hidden(1, "A")), std::string::npos);
    EXPECT_NE(out.find(hidden(2, "B")), std::string::npos);
    EXPECT_NE(out.find(hidden(3, "D")), std::string::npos);
    EXPECT_EQ(count(out, R"(name="Q")"), 3u);
    EXPECT_EQ(c.quizSection, 4);
    EXPECT_EQ(c.quizSubSection, 0);
}

TEST(ConverterQuiz, WholeItemExactly) {
    XMLConvertor c;
    EXPECT_EQ(
        c.convertQuizXMLToString(std::string(
            R"(<quizitem><quizquestion>1. Who?</quizquestion><quizanswera>Ann</quizanswera><quizanswerc correct="1">Cy</quizanswerc></quizitem>)")),
        R"(<div class="content_txt"><p>1. Who?</p>)" + answerBlock(1, 0, 'A') + "Ann</label></div>" +
            answerBlock(1, 1, 'C') + "Cy</label></div>" + hidden(1, "C") + "</div>");
    EXPECT_EQ(c.quizLetter, "C");
    EXPECT_EQ(c.quizCorrectLetter, "C");
}

TEST(ConverterQuiz, CorrectLetterIsCarriedOver) {
    XMLConvertor c;
    // A fresh converter has marked nothing yet: the key is empty.
    std::string out = c.convertQuizXMLToString(quizItem("0000"));
    EXPECT_NE(out.find(hidden(1, "")), std::string::npos);

    out = c.convertQuizXMLToString(quizItem("0010") + quizItem("0000"));
    EXPECT_NE(out.find(hidden(1, "C")), std::string::npos);
    EXPECT_NE(out.find(hidden(2, "C")), std::string::npos) << "unmarked question repeats the last mark";

    // and across conversions: the state belongs to the converter
    out = c.convertQuizXMLToString(quizItem("0000"));
    EXPECT_NE(out.find(hidden(1, "C")), std::string::npos);
}

TEST(ConverterQuiz, OneAnywhereInTheTagMarksTheAnswer) {
    XMLConvertor c;
    const std::string out = c.convertQuizXMLToString(std::string(
        R"(<quizitem><quizanswera data-v2="0">x</quizanswera><quizanswerb n="21">y</quizanswerb></quizitem>)"));
    EXPECT_NE(out.find(hidden(1, "B")), std::string::npos);
}

TEST(ConverterQuiz, FifthAnswerLetter) {
    XMLConvertor c;
    const std::string out = c.convertQuizXMLToString(quizItem("00001", "abcde"));
    EXPECT_NE(out.find(answerBlock(1, 4, 'E') + "x</quizanswere>"), std::string::npos) << out;
    EXPECT_NE(out.find(hidden(1, "E")), std::string::npos);
}

TEST(ConverterQuiz, NumberingRestartsWithEachConversion) {
    XMLConvertor c;
    c.convertQuizXMLToString(quizItem("1000") + quizItem("1000"));
    const std::string out = c.convertQuizXMLToString(quizItem("1000"));
    EXPECT_NE(out.find(answerBlock(1, 0, 'A')), std::string::npos);
    EXPECT_EQ(out.find("ANS.3"), std::string::npos);
}

TEST(ConverterQuiz, QStringFacade) {
    XMLConvertor c;
    EXPECT_EQ(c.convertXMLToString(QStringLiteral("<italic>Æ</italic>")), QStringLiteral("<i>Æ</i>"));
    EXPECT_EQ(c.convertQuizXMLToString(QStringLiteral("<quizquestion>Ω</quizquestion>")),
              QStringLiteral("<p>Ω</p>"));
}

struct ClearCase {
    const char* markup;
    const char* text;
};

class ClearTags : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearTags, RemovesTagsAndFoldsLineBreaks) {
    XMLConvertor c;
    EXPECT_EQ(c.clearXMLFromTags(std::string(GetParam().markup)).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, ClearTags,
    ::testing::Values(ClearCase{"<heada>Chapter One</heada>", "Chapter One"},
                      ClearCase{"<heada><italic>Walden</italic>, Part <smallcaps>ii</smallcaps></heada>",
                                "Walden, Part ii"},
                      ClearCase{"<heada>Chapters\nOne</heada>", "Chapters One"},
                      ClearCase{"<heada>Chapters \nOne</heada>", "Chapters One"},
                      ClearCase{"<heada>Chapters\n One</heada>", "Chapters One"},
                      ClearCase{"<heada>Chapters\r\n\r\nOne</heada>", "Chapters One"},
                      ClearCase{"<heada>Chapters\t\nOne</heada>", "Chapters\t One"},
                      ClearCase{"<heada>A\n<italic>B</italic>\n</heada>", "A B "},
                      ClearCase{"a < b\nc", "a < b c"}, ClearCase{"<heada></heada>", ""}));

TEST(ClearTagsOfNode, SerializesTheElementFirst) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<section><heada>Part <italic>One</italic>\nends</heada></section>",
                                pugi::parse_default | pugi::parse_ws_pcdata));
    XMLConvertor c;
    EXPECT_EQ(c.clearXMLFromTags(doc.child("section").child("heada")), QStringLiteral("Part One ends"));
}

TEST(ClearTagsOfNode, PlainTextHeadingKeepsItsAmpersand) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<heada>Acts 1 &amp; 2</heada>", pugi::parse_default | pugi::parse_ws_pcdata));
    EXPECT_EQ(XMLConvertor().clearXMLFromTags(doc.first_child()), QStringLiteral("Acts 1 & 2"));
}

TEST(Serialization, KeepsEveryWhitespaceRunAndDoesNotIndent) {
    const char* text =
        "<context>\n  <headchapter> Context </headchapter> <bodytext>a <italic>b</italic> c</bodytext>"
        "\n\t<bodytext dropcap=\"T\">he</bodytext>\n</context>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text, pugi::parse_default | pugi::parse_ws_pcdata));
    XMLConvertor c;
    EXPECT_EQ(c.serialize(doc.first_child()), text);
    // an element holding only text reads as that text
    EXPECT_EQ(c.serialize(doc.first_child().child("headchapter")), " Context ");
    // several nodes are joined by line breaks
    std::vector<pugi::xml_node> two = {doc.first_child().child("bodytext"),
                                       doc.first_child().child("bodytext").next_sibling("bodytext")};
    EXPECT_EQ(c.serialize(two),
              "<bodytext>a <italic>b</italic> c</bodytext>\n<bodytext dropcap=\"T\">he</bodytext>");
}

TEST(Serialization, PrettyPrintIndents) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a><b><c>x</c></b></a>"));
    XMLConvertor c;
    c.prettyPrint = true;
    EXPECT_EQ(c.serialize(doc.first_child()), "<a>\n  <b>\n    <c>x</c>\n  </b>\n</a>\n");
}
