// SPDX-License-Identifier: GPL-3.0-or-later
#include "utils/CoordinateText.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace bl;

namespace {

struct Case {
    double value;
    const char* text;
};

TEST(CoordinateText, ShortestPlainDecimalThatReadsBack) {
    const Case cases[] = {
        {48.85, "48.85"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {-73.5, "-73.5"},
        {12.0, "12"},
        {-180.0, "-180"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e21, "1000000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coordinateText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(CoordinateText, SmallestSubnormalIsWrittenOutAndReadsBack) {
    const double tiny = 5e-324;
    const QString text = coordinateText(tiny);
    EXPECT_TRUE(text.startsWith(QStringLiteral("0.000"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QLatin1Char('5')));
    EXPECT_FALSE(text.contains(QLatin1Char('e')));
    EXPECT_EQ(text.size(), 2 + 324); // "0." then the 5 in the 324th place
    EXPECT_EQ(std::strtod(text.toLatin1().constData(), nullptr), tiny);
}

TEST(CoordinateText, EveryTextReadsBackAsTheSameDouble) {
    const double values[] = {48.856614,
                             2.3522219,
                             -33.8688197,
                             151.2093,
                             89.99999999999999,
                             1e-7,
                             123456.789,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::min()};
    for (double v : values) {
        const QString text = coordinateText(v);
        EXPECT_FALSE(text.contains(QLatin1Char('e'))) << text.toStdString();
        EXPECT_EQ(std::strtod(text.toLatin1().constData(), nullptr), v) << text.toStdString();
    }
}

TEST(CoordinateText, PairHasNoBlanks) {
    EXPECT_EQ(coordinatePairText(48.85, -2.5), QStringLiteral("48.85,-2.5"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(coordinatePairText(nan, nan), QStringLiteral("NaN,NaN"));
}

} // namespace
