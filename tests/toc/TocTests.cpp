// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertor/XMLConvertor.h"
#include "support/TestServices.h"
#include "viewpresenters/TocViewPresentor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;
using bl::test::TestWorld;

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const char* const FULL = R"(<?xml version="1.0" encoding="UTF-8"?>
<book id="x">
<frontmatter><title>T</title><author>A</author></frontmatter>
<keyfacts><headchapter>Facts</headchapter></keyfacts>
<context><headchapter>Context</headchapter></context>
<plotoverview><headchapter>What happens</headchapter></plotoverview>
<characterlist><headchapter>People</headchapter></characterlist>
<analysis><headchapter>A</headchapter></analysis>
<themesms><headchapter>T</headchapter></themesms>
<summary>
<section><headchapter>Chapter 1</headchapter></section>
<section><headchapter>Chapter 2</headchapter></section>
</summary>
<importantquotations><headchapter>Q</headchapter></importantquotations>
<studyandessay><headchapter>S</headchapter></studyandessay>
<quizandbib><quiz><headchapter>Quiz</headchapter></quiz><bibliography><headchapter>B</headchapter></bibliography></quizandbib>
</book>)";

std::vector<std::string> labels(const ContentsList& list) {
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e.label.toStdString());
    return out;
}

GuideContents contentsOf(const std::string& xml, GuideDocumentPtr* keep) {
    GuideParseResult parsed = parseGuide(std::string_view(xml));
    EXPECT_TRUE(parsed.document) << parsed.error.toStdString();
    if (!parsed.document)
        return {};
    *keep = parsed.document;
    XMLConvertor converter;
    return buildContents(*parsed.document, converter);
}

std::string book(const std::string& inner) {
    return "<?xml version=\"1.0\"?>\n<book>" + inner + "</book>";
}

struct ListCase {
    const char* name;
    std::string xml;
    std::vector<std::string> toc, summary, other;
};

class ContentsLists : public ::testing::TestWithParam<ListCase> {};

} // namespace

TEST_P(ContentsLists, Build) {
    const ListCase& c = GetParam();
    GuideDocumentPtr doc;
    const GuideContents contents = contentsOf(c.xml, &doc);
    EXPECT_EQ(labels(contents.toc), c.toc);
    EXPECT_EQ(labels(contents.summaryList), c.summary);
    EXPECT_EQ(labels(contents.otherList), c.other);
}

INSTANTIATE_TEST_SUITE_P(
    Guides, ContentsLists,
    ::testing::Values(
        ListCase{"full_in_fixed_order",
                 FULL,
                 {"Context", "Plot Overview", "Character List", "Analysis of Major Characters",
                  "Themes, Motifs & Symbols"},
                 {"Chapter 1", "Chapter 2"},
                 {"Important Quotations Explained", "Key Facts", "Study Questions & Essay Topics", "Quiz",
                  "Suggestions for Further Reading"}},
        ListCase{"no_context", book("<plotoverview/><keyfacts/>"), {"Plot Overview"}, {}, {"Key Facts"}},
        ListCase{
            "headchapter_wins_and_is_not_cleaned",
            book("<summary><section><heada>Ignored</heada><headchapter> Book\nOne </headchapter></section>"
                 "</summary>"),
            {},
            {" Book\nOne "},
            {}},
        ListCase{"heada_cleaned",
                 book("<summary><section><heada>Part\n<italic>One</italic> \nends</heada></section>"
                      "<section><bodytext>no heading</bodytext></section></summary>"),
                 {},
                 {"Part One ends", ""},
                 {}},
        ListCase{
            "sections_of_every_summary_in_order",
            book("<summary><section><heada>1</heada></section></summary><context/>"
                 "<summary><section><heada>2</heada></section><section><heada>3</heada></section></summary>"),
            {"Context"},
            {"1", "2", "3"},
            {}},
        ListCase{"only_summary_sections_are_entries",
                 book("<context><section><heada>Inner</heada></section></context>"),
                 {"Context"},
                 {},
                 {}},
        ListCase{"bibliography_alone",
                 book("<quizandbib><bibliography/></quizandbib>"),
                 {},
                 {},
                 {"Suggestions for Further Reading"}},
        ListCase{"quiz_needs_a_quiz_element", book("<quizandbib></quizandbib><quiz/>"), {}, {}, {}},
        ListCase{"nothing_known", book("<frontmatter/><appendix/>"), {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentsEntries, HoldTheNodesTheyStandFor) {
    GuideDocumentPtr doc;
    const GuideContents c = contentsOf(
        book("<context><bodytext>a</bodytext></context><summary><section id=\"s\"/></summary><context/>"
             "<quizandbib><quiz n=\"1\"/></quizandbib><quizandbib><quiz n=\"2\"/></quizandbib>"),
        &doc);
    ASSERT_EQ(c.toc.size(), 1u);
    ASSERT_EQ(c.toc[0].data.size(), 2u) << "every context child of the root";
    EXPECT_STREQ(c.toc[0].data[0].first_child().name(), "bodytext");
    ASSERT_EQ(c.summaryList.size(), 1u);
    EXPECT_STREQ(c.summaryList[0].data.at(0).attribute("id").value(), "s");
    ASSERT_EQ(c.otherList.size(), 1u);
    ASSERT_EQ(c.otherList[0].data.size(), 2u);
    EXPECT_STREQ(c.otherList[0].data[1].attribute("n").value(), "2");
}

TEST(SectionIndexes, LaterEntriesMoveUpWithoutCharacterList) {
    GuideDocumentPtr a, b;
    std::string without = FULL;
    without.erase(without.find("<characterlist>"),
                  std::string("<characterlist><headchapter>People</headchapter></characterlist>").size());
    const GuideContents full = contentsOf(FULL, &a);
    const GuideContents less = contentsOf(without, &b);
    EXPECT_EQ(less.toc.size(), 4u);
    EXPECT_EQ(full.size() - 1, less.size());
    for (int i = 3; i < less.size(); ++i) {
        EXPECT_EQ(less.at(i)->label, full.at(i + 1)->label);
        EXPECT_STREQ(less.listOf(i), full.listOf(i + 1));
    }
    EXPECT_EQ(full.at(5)->label, QStringLiteral("Chapter 1"));
    EXPECT_STREQ(full.listOf(5), "summaryList");
    EXPECT_EQ(full.at(full.size()), nullptr);
    EXPECT_EQ(full.at(-1), nullptr);
}

TEST(GuideParsing, KeepsWhitespaceDropsCommentsDecodesEntities) {
    GuideParseResult r =
        parseGuide(std::string_view("<?xml version=\"1.0\"?><book><context> <!-- note --><?pi x?><bodytext>a "
                                    "&amp; &#8217;b</bodytext>\n</context></book>"));
    ASSERT_TRUE(r.document);
    EXPECT_EQ(XMLConvertor::markupOf(r.document->document_element()),
              "<book><context> <bodytext>a &amp; \u2019b</bodytext>\n</context></book>");
    EXPECT_STREQ(r.document->document_element().child("context").child("bodytext").child_value(),
                 "a & \u2019b");
}

TEST(GuideParsing, RejectsWhatIsNotOneWellFormedDocument) {
    for (const char* text : {"", "<book><context></book>", "<book/><book/>", "just text", "<book/>trailing",
                             "<?xml version=\"1.0\"?>"}) {
        const GuideParseResult r = parseGuide(std::string_view(text));
        EXPECT_FALSE(r.document) << text;
        EXPECT_FALSE(r.error.isEmpty()) << text;
    }
}

TEST(GuideParsing, EveryTruncatedPrefixIsRejectedOrParses) {
    const std::string text = FULL;
    for (size_t n = 0; n < text.size(); n += 7) {
        const GuideParseResult r = parseGuide(std::string_view(text).substr(0, n));
        if (r.document) {
            XMLConvertor c;
            buildContents(*r.document, c); // must not crash
        }
        EXPECT_FALSE(r.document) << n; // the root closes only at the very end
    }
}

// ---- The presenter

namespace {

struct Recorder {
    QStringList events;
    explicit Recorder(TocViewPresentor& p) {
        QObject::connect(&p, &TocViewPresentor::propertyChange,
                         [this](const QString& name, const QVariant& o, const QVariant& n) {
                             if (name == QLatin1String("state"))
                                 events << QStringLiteral("state:%1->%2")
                                               .arg(o.isValid() ? o.toString() : QStringLiteral("unset"),
                                                    n.isValid() ? n.toString() : QStringLiteral("unset"));
                             else
                                 events << name;
                         });
        QObject::connect(&p, &TocViewPresentor::dataPopulated,
                         [this] { events << QStringLiteral("dataPopulated"); });
    }
};

struct AddressCase {
    const char* name;
    const char* text;
    bool complete;
    bool asset;
    int os;
    const char* address;
};

class LoadAddress : public ::testing::TestWithParam<AddressCase> {};

} // namespace

TEST_P(LoadAddress, IsChosenByTheFlags) {
    const AddressCase& c = GetParam();
    TestWorld world;
    Services& services = world.make();
    services.dpi().os = c.os;
    TocViewPresentor p(services);
    p.loadData(QString::fromUtf8(c.text), c.complete, c.asset);
    ASSERT_EQ(world.loader.requests.size(), 1);
    EXPECT_EQ(world.loader.requests.first().toStdString(), c.address);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LoadAddress,
    ::testing::Values(AddressCase{"server", "lit/a/a.xml", false, false, DPIUtil::ANDROID,
                                  "http://content.test/brightleaf/assets/xml/lit/a/a.xml"},
                      AddressCase{"assets_android", "lit/a/a.xml", false, true, DPIUtil::ANDROID,
                                  "/opt/brightleaf/assets/offline/lit/a/a.xml"},
                      AddressCase{"assets_ios", "lit/a/a.xml", false, true, DPIUtil::IOS,
                                  "file:///opt/brightleaf/assets/offline/lit/a/a.xml"},
                      AddressCase{"complete", "file:///data/brightleaf/0a.blf", true, false, DPIUtil::ANDROID,
                                  "file:///data/brightleaf/0a.blf"},
                      AddressCase{"complete_wins_over_assets", "file:///data/brightleaf/0a.blf", true, true,
                                  DPIUtil::ANDROID, "file:///data/brightleaf/0a.blf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TocPresenter, SuccessfulLoadPublishesListsThenRestoresState) {
    TestWorld world;
    Services& services = world.make();
    world.loader.serve(services.config().SERVER_ROOT + QStringLiteral("lit/a/a.xml"),
                       QString::fromUtf8(FULL));
    TocViewPresentor p(services);
    Recorder r(p);
    p.loadData(QStringLiteral("lit/a/a.xml"));
    EXPECT_EQ(p.stateText(), QStringLiteral("loading"));
    EXPECT_EQ(p.document(), nullptr);
    world.scheduler.runPending();
    EXPECT_EQ(r.events, QStringList({"state:unset->loading", "toc", "summaryList", "otherList",
                                     "dataPopulated", "state:loading->unset"}));
    EXPECT_FALSE(p.hasState());
    ASSERT_NE(p.document(), nullptr);
    EXPECT_EQ(p.sectionCount(), 12);
    EXPECT_EQ(p.labelAt(5), QStringLiteral("Chapter 1"));
    // QML rows carry the section index of every entry
    const QVariantList other = p.otherRows();
    ASSERT_EQ(other.size(), 5);
    EXPECT_EQ(other[0].toMap().value("index").toInt(), 7);
    EXPECT_EQ(other[3].toMap().value("label").toString(), QStringLiteral("Quiz"));
    EXPECT_EQ(p.property("summaryList").toList().size(), 2);
}

TEST(TocPresenter, FailedLoadIsErrorAndRestartsReachability) {
    TestWorld world;
    Services& services = world.make();
    TocViewPresentor p(services);
    Recorder r(p);
    p.loadData(QStringLiteral("lit/missing/missing.xml"));
    world.scheduler.runPending();
    EXPECT_EQ(r.events, QStringList({"state:unset->loading", "state:loading->error"}));
    EXPECT_EQ(p.document(), nullptr);
    EXPECT_TRUE(p.toc().empty());
    ASSERT_EQ(world.reachability.made.size(), 1u);
    EXPECT_EQ(world.reachability.made[0]->starts, 1);
}

// A guide that does not parse ends as a failed load, not as a screen that loads for ever.
TEST(TocPresenter, NotWellFormedGuideIsAFailedLoad) {
    for (const char* text :
         {"<book><context></book>", "", "<book/><book/>", "<?xml version=\"1.0\"?>\n<bo"}) {
        TestWorld world;
        Services& services = world.make();
        world.loader.serve(services.config().SERVER_ROOT + QStringLiteral("g.xml"), QString::fromUtf8(text));
        TocViewPresentor p(services);
        Recorder r(p);
        p.loadData(QStringLiteral("g.xml"));
        world.scheduler.runPending();
        EXPECT_EQ(r.events, QStringList({"state:unset->loading", "state:loading->error"})) << text;
        EXPECT_EQ(p.document(), nullptr);
        EXPECT_EQ(world.reachability.made.size(), 1u);
    }
}

TEST(TocPresenter, DocumentSetDirectlyNeverLoads) {
    TestWorld world;
    Services& services = world.make();
    TocViewPresentor p(services);
    Recorder r(p);
    GuideDocumentPtr doc = parseGuide(std::string_view(FULL)).document;
    p.setData(doc);
    p.setData(doc);
    EXPECT_EQ(r.events, QStringList({"toc", "summaryList", "otherList", "dataPopulated", "toc", "summaryList",
                                     "otherList", "dataPopulated"}));
    EXPECT_EQ(p.document(), doc.get());
    EXPECT_TRUE(world.loader.requests.isEmpty());
}

TEST(TocPresenter, SettingNoDocumentBuildsNothingButAnnounces) {
    TestWorld world;
    Services& services = world.make();
    TocViewPresentor p(services);
    p.setData(parseGuide(std::string_view(FULL)).document);
    Recorder r(p);
    p.setData(nullptr);
    EXPECT_EQ(r.events, QStringList({"dataPopulated"}));
    EXPECT_EQ(p.document(), nullptr);
    // the lists are left as they were, and still readable
    ASSERT_EQ(p.toc().size(), 5u);
    EXPECT_STREQ(p.toc()[0].data[0].name(), "context");
}

TEST(TocPresenter, ListChangeCarriesOldAndNewRows) {
    TestWorld world;
    Services& services = world.make();
    TocViewPresentor p(services);
    p.setData(parseGuide(std::string_view(
                             book("<context/><summary><section><heada>One</heada></section></summary>")))
                  .document);
    QVariant oldSummary, newSummary;
    QObject::connect(&p, &TocViewPresentor::propertyChange,
                     [&](const QString& name, const QVariant& o, const QVariant& n) {
                         if (name == QLatin1String("summaryList")) {
                             oldSummary = o;
                             newSummary = n;
                         }
                     });
    p.setData(parseGuide(std::string_view(book("<summary><section><heada>Two</heada></section></summary>")))
                  .document);
    ASSERT_EQ(oldSummary.toList().size(), 1);
    EXPECT_EQ(oldSummary.toList()[0].toMap().value("label").toString(), QStringLiteral("One"));
    EXPECT_EQ(oldSummary.toList()[0].toMap().value("index").toInt(), 1);
    EXPECT_EQ(newSummary.toList()[0].toMap().value("label").toString(), QStringLiteral("Two"));
    EXPECT_EQ(newSummary.toList()[0].toMap().value("index").toInt(), 0);
}

TEST(TocPresenter, AnswerAfterThePresenterIsGoneIsIgnored) {
    TestWorld world;
    Services& services = world.make();
    world.loader.serve(services.config().SERVER_ROOT + QStringLiteral("g.xml"), QString::fromUtf8(FULL));
    {
        TocViewPresentor p(services);
        p.loadData(QStringLiteral("g.xml"));
    }
    world.scheduler.runPending(); // must not touch the dead presenter
    SUCCEED();
}

TEST(TocPresenter, StoredDocumentReadsBackWithTheSameContents) {
    GuideDocumentPtr doc = parseGuide(std::string_view(FULL)).document;
    const std::string stored = XMLConvertor::markupOf(doc->document_element());
    EXPECT_EQ(stored.rfind("<book", 0), 0u) << "no declaration in a stored file";
    GuideDocumentPtr again = parseGuide(std::string_view(stored)).document;
    ASSERT_TRUE(again);
    XMLConvertor c;
    const GuideContents a = buildContents(*doc, c), b = buildContents(*again, c);
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a.at(i)->label, b.at(i)->label);
        EXPECT_EQ(c.serialize(a.at(i)->data), c.serialize(b.at(i)->data));
    }
}
