// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Alphabet.h"
#include "support/TestServices.h"
#include "utils/DPIUtil.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace bl;

namespace {

// Checks the letter strip from its sizes to its signals. The tables at the top pair device
// profiles with expected sizes, pictures and letters, and one loop per test builds an Alphabet
// from each profile and compares. The picture test joins the two halves: it measures the drawn
// letters in the SVG that the strip names and asks getLetter about each pixel row they cover. The
// last tests drive presses and moves by touch and by mouse, and collect the emitted signals in
// order, since a report depends on the letter reported before it.
DPIUtil profile(int os, int dpi, int screenHeight) {
    DPIUtil p;
    p.os = os;
    p.dpi = dpi;
    p.screenHeight = screenHeight;
    return p;
}

const DPIUtil PHONE_160 = profile(DPIUtil::ANDROID, 160, 480);
const DPIUtil PHONE_240 = profile(DPIUtil::ANDROID, 240, 800);
// Exactly 960 high, the tallest Android screen that still gets the ordinary sizes; 961 is already
// large.
const DPIUtil PHONE_320 = profile(DPIUtil::ANDROID, 320, 960);
// The three tablets are Android screens over 960 high, so their sizes are 1.5 times those of the
// phone with the same density.
const DPIUtil TABLET_160 = profile(DPIUtil::ANDROID, 160, 1024);
const DPIUtil TABLET_240 = profile(DPIUtil::ANDROID, 240, 1280);
const DPIUtil TABLET_320 = profile(DPIUtil::ANDROID, 320, 1920);

// ---- sizes and picture ----

struct SizeCase {
    const char* device;
    DPIUtil profile;
    // Expected values of symbolHeight, vGap, vGapHalf, beforeK and beforeP, in that order.
    int S, G, g, K, P;
    // Path below src/ui, as getAlphabet returns it. The numbers in the file name are S, G and K of
    // the same row.
    const char* picture;
};

// Large-screen values drop the fraction: at 240 dpi the symbol height 11 times 1.5 is 16.5 and
// becomes 16, while 192 becomes 288 exactly. The picture test runs over these rows too, so each
// new row needs its SVG file.
const SizeCase SIZE_CASES[] = {
    {"Android 160", PHONE_160, 6, 4, 2, 98, 150, "images/alphabet/strip-6-4-98.svg"},
    {"Android 240", PHONE_240, 11, 8, 4, 192, 292, "images/alphabet/strip-11-8-192.svg"},
    {"Android 320 exactly 960 high", PHONE_320, 12, 8, 4, 196, 300, "images/alphabet/strip-12-8-196.svg"},
    {"Android 160 over 960", TABLET_160, 9, 6, 3, 147, 225, "images/alphabet/strip-9-6-147.svg"},
    {"Android 240 at 961", profile(DPIUtil::ANDROID, 240, 961), 16, 12, 6, 288, 438,
     "images/alphabet/strip-16-12-288.svg"},
    {"Android 320 over 960", TABLET_320, 18, 12, 6, 294, 450, "images/alphabet/strip-18-12-294.svg"},
    // iOS never takes the large-screen factor, so a tall iPad keeps its density's sizes and picture.
    {"iOS 240 over 960", profile(DPIUtil::IOS, 240, 1024), 11, 8, 4, 192, 292,
     "images/alphabet/strip-11-8-192.svg"},
    {"iOS 320 over 960", profile(DPIUtil::IOS, 320, 2048), 12, 8, 4, 196, 300,
     "images/alphabet/strip-12-8-196.svg"},
    // Any other density takes the 160 column, on a large Android screen times 1.5 like the rest.
    {"Android 480", profile(DPIUtil::ANDROID, 480, 800), 6, 4, 2, 98, 150,
     "images/alphabet/strip-6-4-98.svg"},
    {"Android 120 over 960", profile(DPIUtil::ANDROID, 120, 1200), 9, 6, 3, 147, 225,
     "images/alphabet/strip-9-6-147.svg"},
};

TEST(AlphabetSizes, FromDensityAndLargeAndroidScreens) {
    for (const SizeCase& c : SIZE_CASES) {
        SCOPED_TRACE(c.device);
        const Alphabet strip(c.profile);
        EXPECT_EQ(strip.symbolHeight(), c.S);
        EXPECT_EQ(strip.vGap(), c.G);
        EXPECT_EQ(strip.vGapHalf(), c.g);
        EXPECT_EQ(strip.beforeK(), c.K);
        EXPECT_EQ(strip.beforeP(), c.P);
        EXPECT_EQ(strip.getAlphabet(), QString::fromLatin1(c.picture));
    }
}

TEST(AlphabetSizes, FixedWhenMade) {
    DPIUtil p = PHONE_160;
    const Alphabet strip(p);
    // Changing the caller's profile after construction must not reach the strip: its sizes and its
    // picture stay those of 160 dpi.
    p.dpi = 320;
    p.screenHeight = 1920;
    EXPECT_EQ(strip.symbolHeight(), 6);
    EXPECT_EQ(strip.beforeK(), 98);
    EXPECT_EQ(strip.getAlphabet(), "images/alphabet/strip-6-4-98.svg");
}

// ---- symbol for a position ----

struct LetterCase {
    // May be fractional or negative. At 160 dpi 7.99 still reads as A and 8 as B, and a position
    // above the strip reads as A.
    double y;
    const char* letter;
};

struct LetterTable {
    const char* device;
    DPIUtil profile;
    // Values sit on both sides of a row's edge. At 160 dpi the first row ends after S + g = 8,
    // later rows are S + G = 10 apart, and counting starts afresh at K (98) and P (150): 107 is K,
    // 108 is L, 160 is Q.
    std::vector<LetterCase> cases;
};

// Positions well above the bottom of each strip, in the strip's own height.
// clang-format off
const LetterTable LETTER_TABLES[] = {
    {"160", PHONE_160,
     {{0, "A"}, {7, "A"}, {7.99, "A"}, {8, "B"}, {17, "B"}, {17.9, "B"}, {18, "C"}, {97, "J"}, {98, "K"},
      {107, "K"}, {108, "L"}, {147, "O"}, {148, "P"}, {149, "P"}, {150, "P"}, {159, "P"}, {160, "Q"},
      {250, "Z"}, {-0.9, "A"}, {-40, "A"}}},
    // Step 3 reaches K (its largest index) from 186 on; from 192 step 4 takes over.
    {"240", PHONE_240,
     {{14, "A"}, {15, "B"}, {185, "J"}, {186, "K"}, {191, "K"}, {192, "K"}, {210, "K"}, {211, "L"},
      {286, "O"}, {287, "P"}, {291, "P"}, {292, "P"}, {311, "Q"}}},
    {"320", PHONE_320,
     {{15, "A"}, {16, "B"}, {195, "J"}, {196, "K"}, {299, "P"}, {300, "P"}, {320, "Q"}}},
    {"160 on a large Android screen", TABLET_160,
     {{11, "A"}, {12, "B"}, {146, "J"}, {147, "K"}, {162, "L"}, {224, "P"}, {225, "P"}, {240, "Q"}}},
    {"240 on a large Android screen", TABLET_240,
     {{21, "A"}, {22, "B"}, {273, "J"}, {274, "K"}, {287, "K"}, {288, "K"}, {316, "L"}, {437, "P"},
      {438, "P"}, {466, "Q"}}},
    {"320 on a large Android screen", TABLET_320,
     {{23, "A"}, {24, "B"}, {293, "J"}, {294, "K"}, {449, "P"}, {450, "P"}, {480, "Q"}}},
};
// clang-format on

TEST(AlphabetLetter, RowsAnchoredAtKAndP) {
    for (const LetterTable& table : LETTER_TABLES) {
        const Alphabet strip(table.profile);
        for (const LetterCase& c : table.cases) {
            SCOPED_TRACE(QStringLiteral("%1 dpi, y %2").arg(table.device).arg(c.y).toStdString());
            // The strip's own height is passed because getLetter finds the "#" zone from the
            // bottom, and these positions are meant to stay above it.
            EXPECT_EQ(strip.getLetter(c.y, strip.stripHeight()), QString::fromLatin1(c.letter));
        }
    }
}

TEST(AlphabetLetter, HashOnlyBelowTheLastRowAndHalfGap) {
    for (const LetterTable& table : LETTER_TABLES) {
        SCOPED_TRACE(table.device);
        const Alphabet strip(table.profile);
        const int S = strip.symbolHeight(), g = strip.vGapHalf();
        // The second height shows that the "#" zone moves with the height passed in while the
        // letter rows stay put; the added 200 pixels read as Z.
        for (const int h : {strip.stripHeight(), strip.stripHeight() + 200}) {
            SCOPED_TRACE(h);
            EXPECT_EQ(strip.getLetter(h - S - g, h), "Z"); // still steps 2 to 5, clamped to Z
            EXPECT_EQ(strip.getLetter(h - S - g + 0.99, h), "Z");
            // At 160 dpi S + g is 8, so h - 8 is still Z and h - 7 is the first "#". The fraction
            // does not count, which is why 0.99 more changes nothing.
            EXPECT_EQ(strip.getLetter(h - S - g + 1, h), "#");
            EXPECT_EQ(strip.getLetter(h, h), "#");
            EXPECT_EQ(strip.getLetter(h + 50, h), "#"); // a finger slid below the strip
        }
    }
}

TEST(AlphabetLetter, ShortStripTakesHashFirst) {
    // Step 1 comes before step 2: in a strip too short for its rows, the bottom still reads "#".
    const Alphabet strip(PHONE_160);
    // The limit is 10 - 6 - 2 = 2, so 3 lies below it and reads as "#", although in a full strip 3
    // belongs to A.
    EXPECT_EQ(strip.getLetter(3, 10), "#");
    EXPECT_EQ(strip.getLetter(2, 10), "A");
}

// ---- the picture matches the rule ----

struct Ink {
    // The bounds start inside out so that the first point replaces all four. A path without points
    // keeps them and fails the height check in the picture test.
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
};

struct StripPicture {
    bool read = false;
    QString error;
    int width = 0, height = 0;
    // ids and ink run in parallel, one entry per path in file order; the test reads both with the
    // same index.
    QStringList ids;
    QList<Ink> ink; // per path, stroke included
};

// Reads a strip as the generator writes it: one stroked group of paths of absolute M, L and C commands. The
// stroke has round caps and joins, and a cubic stays inside its control points, so the points widened by
// half the stroke bound everything drawn.
StripPicture readStrip(const QString& path) {
    StripPicture pic;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pic.error = "cannot open " + path;
        return pic;
    }
    QXmlStreamReader xml(&file);
    // Negative until a group has been read, so a path that comes before its group is reported as
    // an error.
    double halfStroke = -1;
    // Splits path data into single letters and plain numbers: "M1.5,-2L3,4" gives M, 1.5, -2, L,
    // 3, 4. Exponents are not covered; the e would be taken for an unknown command.
    static const QRegularExpression token(QStringLiteral("[A-Za-z]|-?[0-9.]+"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto a = [&](const char* name) { return attributes.value(QLatin1String(name)).toString(); };
        if (xml.name() == u"svg") {
            pic.width = a("width").toInt();
            pic.height = a("height").toInt();
        } else if (xml.name() == u"g") {
            halfStroke = a("stroke-width").toDouble() / 2;
            if (a("stroke-linecap") != "round" || a("stroke-linejoin") != "round")
                pic.error = "caps and joins must be round";
        } else if (xml.name() == u"path") {
            pic.ids << a("id");
            Ink ink;
            QList<double> numbers;
            const QString d = a("d");
            for (auto it = token.globalMatch(d); it.hasNext();) {
                const QString t = it.next().captured();
                if (t[0].isLetter()) {
                    // Relative commands and the one-axis H and V would break the reading of
                    // numbers as absolute x, y pairs, so they are refused.
                    if (t != "M" && t != "L" && t != "C")
                        pic.error = "unexpected path command " + t;
                    continue;
                }
                numbers << t.toDouble();
            }
            if (numbers.size() % 2 != 0 || halfStroke < 0)
                pic.error = "odd coordinates or no stroke";
            // Even places hold x and odd places y. The i + 1 bound keeps an odd count, already
            // noted as an error, from reading past the end.
            for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
                ink.left = std::min(ink.left, numbers[i] - halfStroke);
                ink.right = std::max(ink.right, numbers[i] + halfStroke);
                ink.top = std::min(ink.top, numbers[i + 1] - halfStroke);
                ink.bottom = std::max(ink.bottom, numbers[i + 1] + halfStroke);
            }
            pic.ink << ink;
        }
    }
    if (xml.hasError())
        pic.error = xml.errorString();
    // Reading goes on after an error, so the message kept is the last one, and a single error
    // anywhere makes the picture unusable.
    pic.read = pic.error.isEmpty();
    return pic;
}

TEST(AlphabetPicture, EveryDrawnLetterIsTheLetterReportedThere) {
    // Also keeps rounding from adding a pixel row: a top written as 97.999 still starts at row 98,
    // and a bottom of 104.001 still ends at row 103.
    constexpr double slack = 0.01; // the coordinates are written with three decimals
    for (const SizeCase& c : SIZE_CASES) {
        SCOPED_TRACE(c.device);
        const Alphabet strip(c.profile);
        const StripPicture pic = readStrip(test::sourceDir() + "/src/ui/" + strip.getAlphabet());
        // ASSERT ends the whole test here, so the pictures of later cases are not examined after a
        // failed read.
        ASSERT_TRUE(pic.read) << pic.error.toStdString();
        EXPECT_EQ(pic.width, strip.stripWidth());
        // The picture and the strip must be equally high, because drawn rows are passed to
        // getLetter without scaling.
        EXPECT_EQ(pic.height, strip.stripHeight());
        EXPECT_GE(pic.width, 2 * strip.symbolHeight());
        // Has to hold before the loop, which uses one index for the symbols, the ids and the ink.
        ASSERT_EQ(pic.ids.size(), Alphabet::SYMBOLS.size());
        for (qsizetype i = 0; i < pic.ids.size(); ++i) {
            const QString symbol = Alphabet::SYMBOLS.mid(i, 1);
            SCOPED_TRACE(symbol.toStdString());
            EXPECT_EQ(pic.ids[i], symbol == "#" ? QStringLiteral("letter-hash") : "letter-" + symbol);
            const Ink& ink = pic.ink[i];
            EXPECT_GE(ink.left, -slack);
            EXPECT_LE(ink.right, pic.width + slack);
            EXPECT_GT(ink.bottom - ink.top, strip.symbolHeight() - 1.5); // a full row, not a dot
            // Every pixel row the letter touches reads as that letter.
            for (int row = int(std::floor(ink.top + slack)); row < std::ceil(ink.bottom - slack); ++row)
                EXPECT_EQ(strip.getLetter(row, pic.height), symbol) << "pixel row " << row;
        }
        // Counting from A as 0, K is 10 and P is 15. Their drawn tops have to meet the places
        // where the strip restarts its row count.
        EXPECT_NEAR(pic.ink[10].top, strip.beforeK(), slack);
        EXPECT_NEAR(pic.ink[15].top, strip.beforeP(), slack);
    }
}

// ---- reports ----

struct Device {
    const char* name;
    // Member functions are stored as plain callables that take the strip first, so one test body
    // can drive touch and mouse alike.
    std::function<void(Alphabet&, double, int)> down, move;
    std::function<void(Alphabet&)> up;
};

const Device DEVICES[] = {
    {"touch", &Alphabet::touchBegin, &Alphabet::touchMove, &Alphabet::touchEnd},
    {"mouse", &Alphabet::mouseDown, &Alphabet::mouseMove, &Alphabet::mouseUp},
};

class AlphabetReports : public ::testing::Test {
protected:
    Alphabet strip{PHONE_160};
    // Initialised from strip, so it has to stay declared after it.
    const int h = strip.stripHeight();
    QString seen; // the reported letters, in order
    QStringList types;

    // At 160 dpi the rows of M and N take 118 to 127 and 128 to 137.
    static constexpr double M = 122, N = 132;

    void SetUp() override {
        // Connected before each test body runs, so seen and types also hold the letter reported by
        // the press itself.
        QObject::connect(&strip, &Alphabet::newLetterSelected, [this](const AlphabetEvent& e) {
            seen += e.newLetter;
            types << e.type;
        });
    }
};

TEST_F(AlphabetReports, SlidingDownAndBackReportsEachChangeOnce) {
    for (const Device& d : DEVICES) {
        SCOPED_TRACE(d.name);
        // A new strip for each device: the slide ends on A, and a strip that remembered it would
        // not report the A that starts the next one.
        Alphabet fresh(PHONE_160);
        QString letters;
        QObject::connect(&fresh, &Alphabet::newLetterSelected,
                         [&](const AlphabetEvent& e) { letters += e.newLetter; });
        d.down(fresh, 1, h);
        // Z lies ten rows below P: 150 + 10 * (6 + 4) = 250. The slide stops 3 pixels further on,
        // still inside Z and above "#".
        const int zTop = fresh.beforeP() + 10 * (fresh.symbolHeight() + fresh.vGap());
        for (double y = 1.5; y <= zTop + 3; y += 0.5) // half pixels: a report only when the row changes
            d.move(fresh, y, h);
        EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        letters.clear();
        for (double y = zTop + 3; y >= 0; y -= 0.5)
            d.move(fresh, y, h);
        // Z is missing because the way back starts on the row reported last.
        EXPECT_EQ(letters, "YXWVUTSRQPONMLKJIHGFEDCBA");
        d.up(fresh);
    }
}

TEST_F(AlphabetReports, TheLastLetterIsRememberedAcrossTouches) {
    strip.touchBegin(M, h);
    strip.touchEnd();
    strip.touchBegin(M, h); // the same letter again: nothing
    strip.touchEnd();
    // 125 is another position in the row of M, so it is the letter that is compared and not the
    // position.
    strip.mouseDown(M + 3, h); // nor with the mouse
    strip.mouseUp();
    EXPECT_EQ(seen, "M");

    // N takes the place of M as the remembered letter, which is why the next press on M is
    // reported again.
    strip.touchBegin(N, h);
    strip.touchEnd();
    strip.touchBegin(M, h);
    strip.touchEnd();
    EXPECT_EQ(seen, "MNM");
    EXPECT_EQ(types, QStringList(3, QStringLiteral("newLetterSelected")));
    EXPECT_EQ(AlphabetEvent::NEW_LETTER_SELECTED, "newLetterSelected");
}

TEST_F(AlphabetReports, MovesCountOnlyWhileDown) {
    strip.touchMove(M, h);
    strip.mouseMove(N, h);
    EXPECT_EQ(seen, "");

    strip.touchBegin(M, h);
    strip.touchEnd();
    strip.touchMove(N, h);
    EXPECT_EQ(seen, "M");

    // M was the last letter reported, so this press adds nothing to seen, and a move to N that
    // wrongly counted would show up at once.
    strip.mouseDown(M, h);
    strip.mouseLeave(); // leaving the strip ends the press like a release
    strip.mouseMove(N, h);
    EXPECT_EQ(seen, "M");

    // A touch and the mouse share the one pressed state: either release ends it.
    strip.touchBegin(M, h);
    // The press began by touch and is ended here by the mouse, so the touch move that follows is
    // ignored.
    strip.mouseUp();
    strip.touchMove(N, h);
    EXPECT_EQ(seen, "M");
}

TEST_F(AlphabetReports, PressedStateAndMouseNotices) {
    int pressedChanges = 0;
    QStringList notices;
    QObject::connect(&strip, &Alphabet::pressedChanged, [&] { ++pressedChanges; });
    QObject::connect(&strip, &Alphabet::mousePressed, [&] { notices << "pressed"; });
    QObject::connect(&strip, &Alphabet::mouseReleased, [&] { notices << "released"; });
    QObject::connect(&strip, &Alphabet::mouseLeft, [&] { notices << "left"; });

    EXPECT_FALSE(strip.isDown());
    // Before the first report the old letter is "-", which matches no letter on the strip, so the
    // first press on any letter counts as a change.
    EXPECT_EQ(strip.oldLetter(), "-");
    strip.mouseDown(M, h);
    EXPECT_TRUE(strip.isDown());
    strip.mouseMove(N, h);
    strip.mouseUp();
    EXPECT_FALSE(strip.isDown());
    // One change for the press and one for the release; the move in between adds none.
    EXPECT_EQ(pressedChanges, 2);
    EXPECT_EQ(notices, (QStringList{"pressed", "released"}));

    strip.mouseLeave(); // not down: a notice, no change of state
    EXPECT_EQ(pressedChanges, 2);
    strip.mouseDown(M, h);
    strip.mouseLeave();
    EXPECT_FALSE(strip.isDown());
    EXPECT_EQ(notices, (QStringList{"pressed", "released", "left", "pressed", "left"}));

    notices.clear();
    strip.touchBegin(M, h);
    EXPECT_TRUE(strip.isDown());
    strip.touchEnd();
    EXPECT_FALSE(strip.isDown());
    EXPECT_TRUE(notices.isEmpty()); // touches are not mouse notices
    // Three presses and three endings: mouse down and up, mouse down and leave, touch begin and
    // end.
    EXPECT_EQ(pressedChanges, 6);
}

} // namespace
