// SPDX-License-Identifier: GPL-3.0-or-later
// Whole guide sections converted the way the reading screen converts them, compared with checked-in HTML.
// Set BRIGHTLEAF_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate change, then read the diff.
#include "convertor/XMLConvertor.h"
#include "support/TestServices.h"
#include "viewpresenters/GuideDocument.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A line diff that is easy to read for short files: common lines once, then what differs, marked - and +.
std::string diff(const std::string& expected, const std::string& actual) {
    const auto a = lines(expected), b = lines(actual);
    const size_t n = a.size(), m = b.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::string out;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            out += "  " + a[i++] + "\n";
            ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            out += "- " + a[i++] + "\n";
        } else {
            out += "+ " + b[j++] + "\n";
        }
    }
    return out;
}

class GoldenGuides : public ::testing::TestWithParam<const char*> {};

} // namespace

TEST_P(GoldenGuides, EverySectionMatches) {
    const QString folder = bl::test::sourceDir() + QStringLiteral("/tests/convertor/golden/");
    const QString name = QString::fromLatin1(GetParam());
    const QByteArray text = readAll(folder + name + QStringLiteral(".xml"));
    ASSERT_FALSE(text.isEmpty());
    bl::GuideParseResult parsed =
        bl::parseGuide(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    ASSERT_TRUE(parsed.document) << parsed.error.toStdString();

    // One converter for the whole guide, read front to back, as the reading screen keeps one.
    bl::XMLConvertor converter;
    const bl::GuideContents contents = bl::buildContents(*parsed.document, converter);
    const bool update = qEnvironmentVariableIsSet("BRIGHTLEAF_UPDATE_GOLDEN");
    QDir(folder).mkpath(name);
    const QStringList expectedFiles = QDir(folder + name).entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(expectedFiles.size(), contents.size()) << "one expected file per section";
    for (int i = 0; i < contents.size(); ++i) {
        const bl::ContentsEntry* entry = contents.at(i);
        const std::string html = bl::isQuizLabel(entry->label) ? converter.convertQuizXMLToString(entry->data)
                                                               : converter.convertXMLToString(entry->data);
        const QString path = folder + name + QStringLiteral("/%1.html").arg(i);
        if (update) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(html.data(), static_cast<qint64>(html.size()));
            continue;
        }
        const QByteArray expected = readAll(path);
        EXPECT_TRUE(expected.toStdString() == html)
            << name.toStdString() << " section " << i << " (" << entry->label.toStdString() << ") differs:\n"
            << diff(expected.toStdString(), html);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, GoldenGuides, ::testing::Values("willowmere", "tidewater"));
