// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/Alphabet.h"

#include "utils/DPIUtil.h"

#include <algorithm>

namespace bl {

namespace {

// Sizes in pixels for the DPI classes 160, 240 and 320. The strip pictures are drawn from the same table
// (src/ui/images/alphabet/make_strips.py); change both together and run the script again.
constexpr std::initializer_list<double> SYMBOL_HEIGHT = {6, 11, 12};
constexpr std::initializer_list<double> V_GAP = {4, 8, 8};
constexpr std::initializer_list<double> V_GAP_HALF = {2, 4, 4};
constexpr std::initializer_list<double> BEFORE_K = {98, 192, 196};
constexpr std::initializer_list<double> BEFORE_P = {150, 292, 300};

int sized(const DPIUtil& profile, std::initializer_list<double> column) {
    // Large Android screens take every size half as large again; the product is cut, not rounded.
    return static_cast<int>(profile.getDPIValue(column) * profile.slateMultiply());
}

} // namespace

Alphabet::Alphabet(const DPIUtil& profile, QObject* parent)
    : QObject(parent), _symbolHeight(sized(profile, SYMBOL_HEIGHT)), _vGap(sized(profile, V_GAP)),
      _vGapHalf(sized(profile, V_GAP_HALF)), _beforeK(sized(profile, BEFORE_K)),
      _beforeP(sized(profile, BEFORE_P)) {}

// One picture per set of sizes rather than one per density: the 1.5 factor moves every row on a large
// Android screen, and the rows of the picture must be where the rule looks for them.
QString Alphabet::getAlphabet() const {
    return QStringLiteral("images/alphabet/strip-%1-%2-%3.svg").arg(_symbolHeight).arg(_vGap).arg(_beforeK);
}

int Alphabet::stripWidth() const {
    return (9 * _symbolHeight + 2) / 4; // 2.25 symbol heights, rounded
}

int Alphabet::stripHeight() const {
    // Z's row, a gap, then "#" and its half gap. The rule gives "#" one pixel fewer than a row and its half
    // gap, so the picture puts "#" one pixel lower and ends one pixel short of the half gap below it.
    const int rowAndGap = _symbolHeight + _vGap;
    return _beforeP + 11 * rowAndGap + _symbolHeight + _vGapHalf;
}

QString Alphabet::getLetter(double y, int h) const {
    const int S = _symbolHeight, G = _vGap, g = _vGapHalf, K = _beforeK, P = _beforeP;
    const int pos = static_cast<int>(y); // towards zero, so -0.5 counts as 0
    int index;
    if (pos > h - S - g)
        index = 26;
    else if (pos < S + g)
        index = 0;
    else if (pos < K)
        index = std::min(1 + (pos - S - g) / (S + G), 10);
    else if (pos < P)
        index = std::min(10 + (pos - K) / (S + G), 15);
    else
        index = std::min(15 + (pos - P) / (S + G), 25);
    return SYMBOLS.mid(index, 1);
}

void Alphabet::touchBegin(double y, int h) {
    press(y, h);
}

void Alphabet::touchMove(double y, int h) {
    move(y, h);
}

void Alphabet::touchEnd() {
    release();
}

void Alphabet::mouseDown(double y, int h) {
    press(y, h);
    emit mousePressed();
}

void Alphabet::mouseMove(double y, int h) {
    move(y, h);
}

void Alphabet::mouseUp() {
    release();
    emit mouseReleased();
}

void Alphabet::mouseLeave() {
    release();
    emit mouseLeft();
}

void Alphabet::press(double y, int h) {
    setDown(true);
    report(y, h);
}

void Alphabet::move(double y, int h) {
    if (_isDown)
        report(y, h);
}

void Alphabet::release() {
    setDown(false);
}

void Alphabet::setDown(bool down) {
    if (_isDown == down)
        return;
    _isDown = down;
    emit pressedChanged();
}

// _oldLetter outlives the touch on purpose: touching the letter just reported again says nothing.
void Alphabet::report(double y, int h) {
    const QString letter = getLetter(y, h);
    if (letter == _oldLetter)
        return;
    _oldLetter = letter;
    AlphabetEvent event;
    event.newLetter = letter;
    emit newLetterSelected(event);
}

} // namespace bl
