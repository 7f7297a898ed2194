// SPDX-License-Identifier: GPL-3.0-or-later
// brightleaf-guide as an author runs it: the built program, its output, messages and exit status.
#include "support/GuideTool.h"
#include "support/TestServices.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Runs the guide tool from its command line and checks what a caller gets back: exit status,
// standard output and messages. The first tests compare the output of single commands with fixed
// text or with the convertor's golden files. A table of bad calls then pins the error behaviour,
// and the last group runs validate on faulty, sound and shipped files. Status 0 means success, 1 a
// problem with a file or an index, and 2 a misused command line.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using bl::test::ToolRun;

ToolRun tool(const QStringList& args) {
    return bl::test::runGuideTool(args);
}

QString fixture(const char* name) {
    return bl::test::sourceDir() + QStringLiteral("/tests/tool/fixtures/") + QLatin1String(name);
}
QString golden(const char* name) {
    return bl::test::sourceDir() + QStringLiteral("/tests/convertor/golden/") + QLatin1String(name);
}
// A file that cannot be opened reads as empty, so a wrong golden path shows up as a mismatch with
// the tool's output and not as an error of its own.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(GuideTool, TocIsTheReadingSequence) {
    const ToolRun r = tool({"toc", golden("willowmere.xml")});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    const QJsonArray a = QJsonDocument::fromJson(r.out).array();
    // Has to stop the test on a mismatch, because the loop indexes the eight names in lists by the
    // size of this array.
    ASSERT_EQ(a.size(), 8);
    const char* lists[] = {"toc",       "toc",       "summaryList", "otherList",
                           "otherList", "otherList", "otherList",   "otherList"};
    for (int i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].toObject()["index"].toInt(), i);
        EXPECT_EQ(a[i].toObject()["list"].toString(), QLatin1String(lists[i]));
    }
    EXPECT_EQ(a[2].toObject()["label"].toString(), QStringLiteral("Letters 1–5"));
    EXPECT_EQ(a[5].toObject()["label"].toString(), QStringLiteral("Study Questions & Essay Topics"));
    // Checked on the raw bytes because parsing discards the key order, spacing and line breaks
    // that this pins down.
    EXPECT_TRUE(r.out.startsWith("[\n  {\"index\": 0, \"list\": \"toc\", \"label\": \"Context\"}"));
}

TEST(GuideTool, HtmlIsExactlyTheConverterOutput) {
    for (int index : {0, 3, 6}) {
        const ToolRun r = tool({"html", golden("willowmere.xml"), QString::number(index)});
        ASSERT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, readAll(golden("willowmere/") + QString::number(index) + QStringLiteral(".html")))
            << index;
    }
}

TEST(GuideTool, PageWrapsTheSection) {
    const QByteArray section = readAll(golden("willowmere/6.html"));
    ToolRun r = tool({"page", golden("willowmere.xml"), "6"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("<html><head><style"));
    EXPECT_TRUE(r.out.contains("<body style=\"font-size:15pt; \"><img id=\"bookmark\""));
    EXPECT_TRUE(r.out.contains("right:10px;"));
    EXPECT_TRUE(r.out.endsWith("\"/>" + section + "</body></html>"));

    // Options are accepted on either side of the file and index. The offset, 10px without options,
    // doubles at 320 dpi.
    r = tool({"page", "--font", "18", golden("willowmere.xml"), "6", "--dpi", "320"});
    ASSERT_EQ(r.exit, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("<body style=\"font-size:18pt; \">"));
    EXPECT_TRUE(r.out.contains("right:20px;"));
}

TEST(GuideTool, NameOfAGuidePath) {
    const ToolRun a = tool({"name", "lit/scarletletter/scarletletter.xml"});
    const ToolRun b = tool({"name", "lit/scarletletter/scarletletter.xml"});
    ASSERT_EQ(a.exit, 0);
    // Two separate runs have to agree on the name, which rules out anything seeded afresh at each
    // start.
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(
        QString::fromLatin1(a.out).contains(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\\.blf\\n$"))));
}

struct ErrorCase {
    // Becomes the last part of the test's name, so it has to be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // An @ is replaced by the path of the tests folder when the test runs, wherever it occurs in
    // an argument.
    QStringList args;
    int exit;
    const char* message;
};

class GuideToolErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(GuideToolErrors, ExitStatusAndMessage) {
    const ErrorCase& c = GetParam();
    QStringList args;
    // Takes each argument by value because replace works in place and the parameter is const. For
    // example, @tool/fixtures/broken.xml becomes the source folder followed by
    // /tests/tool/fixtures/broken.xml.
    for (QString a : c.args)
        args << a.replace(QStringLiteral("@"), bl::test::sourceDir() + QStringLiteral("/tests/"));
    const ToolRun r = tool(args);
    EXPECT_EQ(r.exit, c.exit) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
}

// The index cases show the border between the two failing statuses. The toc of willowmere.xml has
// eight rows, 0 to 7, so 8 is the first past the end and gives 1. So do -1 and 99999999999, which
// does not fit a 32-bit int but is still a number, while the word two gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideToolErrors,
    ::testing::Values(
        ErrorCase{"no_command", {}, 2, "usage"},
        ErrorCase{"unknown_command", {"bogus"}, 2, "unknown command"},
        ErrorCase{"toc_without_file", {"toc"}, 2, "usage"},
        ErrorCase{"missing_file", {"toc", "@tool/fixtures/nothing.xml"}, 1, "no such file"},
        ErrorCase{"bad_xml", {"toc", "@tool/fixtures/broken.xml"}, 1, "not well-formed XML: line 4"},
        ErrorCase{"index_out_of_range", {"html", "@convertor/golden/willowmere.xml", "8"}, 1, "out of range"},
        ErrorCase{"index_beyond_int",
                  {"html", "@convertor/golden/willowmere.xml", "99999999999"},
                  1,
                  "index 99999999999 out of range"},
        ErrorCase{"negative_index", {"html", "@convertor/golden/willowmere.xml", "-1"}, 1, "out of range"},
        ErrorCase{"index_not_a_number", {"html", "@convertor/golden/willowmere.xml", "two"}, 2, "usage"},
        ErrorCase{"bad_dpi", {"page", "@convertor/golden/willowmere.xml", "0", "--dpi", "200"}, 2, "usage"},
        ErrorCase{
            "font_without_value", {"page", "@convertor/golden/willowmere.xml", "0", "--font"}, 2, "usage"},
        ErrorCase{"validate_nothing", {"validate"}, 2, "usage"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GuideToolValidate, ReportsEveryProblemWithItsFile) {
    const ToolRun r = tool({"validate", fixture("faulty_guide.xml"), fixture("faulty_catalogue.xml"),
                            fixture("catalogue.xml"), golden("willowmere.xml"), fixture("broken.xml"),
                            fixture("other_root.xml"), fixture("gone.xml")});
    EXPECT_EQ(r.exit, 1);
    // Each entry is looked for on its own within the messages, so neither their order nor any
    // further ones are checked.
    const QStringList expected = {
        "faulty_guide.xml: line 6, column 66: undeclared entity &nbsp;",
        "faulty_guide.xml: line 6, column 83: '&' that starts no character reference",
        "faulty_guide.xml: line 3: <context> does not open with <headchapter>",
        "faulty_guide.xml: warning: line 4: unknown element <plotovervew>",
        "faulty_guide.xml: line 5: summary <section> has neither <headchapter> nor <heada>",
        "faulty_guide.xml: line 8: question 1 has 2 answers marked correct",
        "faulty_guide.xml: line 9: question 2 has 3 answers, expected four",
        "faulty_guide.xml: line 10: question 3 has 5 answers, expected four",
        "faulty_guide.xml: line 11: answer key says 3: D, but the quiz marks B",
        "faulty_guide.xml: line 11: answer key lists question 4, but the quiz has 3",
        "faulty_guide.xml: line 3: drop-cap value \"Ab\" is not one letter",
        "faulty_guide.xml: warning: line 6: <headchapter> with attributes is not converted",
        "faulty_catalogue.xml: line 3: item 1 has no <author>",
        "faulty_catalogue.xml: line 4: item 2 has an empty <title>",
        "faulty_catalogue.xml: line 4: item 2: <name> \"../b.xml\" is not a plain file or folder name",
        "faulty_catalogue.xml: line 4: item 2: <parent> \"novels\" is not one of the subject folders",
        "faulty_catalogue.xml: line 4: item 2: <offline> \"yes\" counts as false",
        "faulty_catalogue.xml: line 6: item 4: guide lit/c/c.xml is listed twice",
        "faulty_catalogue.xml: line 7: unknown element <thing> in <items>",
        "broken.xml: not well-formed XML: line 4, column 3",
        "other_root.xml: the root element is <library>, neither a guide (book) nor a catalogue (items)",
        "gone.xml: no such file",
    };
    for (const QString& e : expected)
        EXPECT_TRUE(r.err.contains(e)) << e.toStdString() << "\n--- in:\n" << r.err.toStdString();
    // The leading slash matters: without it, the messages for faulty_catalogue.xml would match
    // too.
    EXPECT_FALSE(r.err.contains(QStringLiteral("/catalogue.xml:")))
        << "a sound catalogue has nothing to report";
    EXPECT_FALSE(r.err.contains(QStringLiteral("willowmere.xml:")));
    // Seven files were given, and gone.xml counts as checked though it does not exist. The five
    // with problems are faulty_guide, faulty_catalogue, broken, other_root and gone.
    EXPECT_TRUE(r.out.contains("7 file(s) checked, 5 with problems"));
}

TEST(GuideToolValidate, SoundFilesPass) {
    const ToolRun r =
        tool({"validate", fixture("catalogue.xml"), golden("willowmere.xml"), golden("tidewater.xml")});
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
    // The test above finds nothing to report for catalogue.xml and willowmere.xml, so this warning
    // has to come from tidewater.xml.
    EXPECT_TRUE(r.err.contains(QStringLiteral("warning: line 14"))) << "warnings are shown but do not fail";
}

// Every catalogue and guide the app ships or serves.
TEST(GuideToolValidate, EveryShippedAndServedFile) {
    QStringList files;
    for (const char* root : {"/assets", "/content"}) {
        // Links are followed, so content linked into the tree from elsewhere is checked as well. A
        // root that does not exist just yields no files.
        QDirIterator it(bl::test::sourceDir() + QLatin1String(root), {QStringLiteral("*.xml")}, QDir::Files,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            files << it.next();
    }
    // Without files, validate is a usage error with status 2, so an empty tree has to be skipped
    // before the tool runs.
    if (files.isEmpty())
        GTEST_SKIP() << "no catalogues or guides in this tree";
    const ToolRun r = tool(QStringList{"validate"} + files);
    EXPECT_EQ(r.exit, 0) << r.err.toStdString();
}
