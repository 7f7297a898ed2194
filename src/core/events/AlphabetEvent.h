// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// The alphabet strip's report that the finger has reached another symbol; the category screen jumps its list.
struct AlphabetEvent {
    static inline const QString NEW_LETTER_SELECTED = QStringLiteral("newLetterSelected");

    QString type = NEW_LETTER_SELECTED;
    QString newLetter; // one symbol of Alphabet::SYMBOLS
};

} // namespace bl
