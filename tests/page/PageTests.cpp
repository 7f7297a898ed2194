// SPDX-License-Identifier: GPL-3.0-or-later
#include "convertor/ReadingPage.h"
#include "support/TestServices.h"

#include <QFile>
#include <gtest/gtest.h>

using bl::ReadingPage;

namespace {

struct PngSize {
    int width = 0, height = 0;
};

PngSize pngSize(const QByteArray& png) {
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    auto be32 = [&](int at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {be32(16), be32(20)};
}

} // namespace

TEST(ReadingPageComposition, ExactFrame) {
    const std::string page = ReadingPage::compose(std::string_view("<p>Hi</p>"), 15, 160);
    const std::string head = "<html><head><style type=\"text/css\">body{padding:10px 10px 10px 10px;}"
                             ".dropcaps:first-letter{float:left;font-size:300%;line-height:0.85em;margin-"
                             "right:0.03em;margin-bottom:-0.25em;}"
                             "</style><script type=\"text/javascript\">";
    EXPECT_EQ(page.substr(0, head.size()), head);
    const std::string afterScript = "</script><meta name=\"viewport\" "
                                    "content=\"user-scalable=no,width=device-width,initial-scale=1.0\"/> "
                                    "<body style=\"font-size:15pt; \"><img id=\"bookmark\" "
                                    "style=\"z-index:-1;position:absolute;display:none;top:0px;"
                                    "right:10px;\" src=\"data:image/png;base64,";
    EXPECT_NE(page.find(afterScript), std::string::npos);
    const std::string tail = "\"/><p>Hi</p></body></html>";
    EXPECT_EQ(page.substr(page.size() - tail.size()), tail);
    for (const char* fn :
         {"function scoreTest()", "function hideShowItem(name, value)", "function resetTest()"})
        EXPECT_NE(page.find(fn), std::string::npos) << fn;
}

struct MarkerCase {
    int dpi;
    int right;
    int width, height;
};

class Marker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Marker, SizeAndPlaceFollowTheDensity) {
    const MarkerCase& c = GetParam();
    const std::string img = ReadingPage::markerElement(c.dpi);
    EXPECT_NE(img.find("right:" + std::to_string(c.right) + "px;"), std::string::npos) << img.substr(0, 120);
    const std::string prefix = "data:image/png;base64,";
    const std::string src = ReadingPage::markerSource(c.dpi);
    ASSERT_EQ(src.rfind(prefix, 0), 0u);
    const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(src.substr(prefix.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    const PngSize size = pngSize(png);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    // the embedded picture is the asset
    QFile asset(bl::test::sourceDir() +
                QStringLiteral("/assets/images/bookmark_ribbon_%1x%2.png").arg(c.width).arg(c.height));
    ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
    EXPECT_EQ(asset.readAll(), png);
}

INSTANTIATE_TEST_SUITE_P(Densities, Marker,
                         ::testing::Values(MarkerCase{160, 10, 20, 28}, MarkerCase{240, 15, 39, 55},
                                           MarkerCase{320, 20, 39, 55}, MarkerCase{480, 10, 20, 28}));

TEST(ReadingPageComposition, FontSizeAndQStringFacade) {
    const QString page = ReadingPage::compose(QStringLiteral("<p>Ünïcode</p>"), 22, 240);
    EXPECT_TRUE(page.contains(QStringLiteral("<body style=\"font-size:22pt; \"><img id=\"bookmark\"")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("\"/><p>Ünïcode</p></body></html>")));
}

TEST(ReadingPageStatements, Texts) {
    EXPECT_EQ(ReadingPage::showMarkerStatement(),
              QStringLiteral("document.body.firstChild.style.display='inline';"));
    EXPECT_EQ(ReadingPage::hideMarkerStatement(),
              QStringLiteral("document.body.firstChild.style.display='none';"));
    EXPECT_EQ(ReadingPage::fontSizeStatement(18), QStringLiteral("document.body.style.fontSize='18pt';"));
    EXPECT_EQ(ReadingPage::javascriptAddress(ReadingPage::fontSizeStatement(18)),
              QStringLiteral("javascript:document.body.style.fontSize='18pt';void(0);"));
}
