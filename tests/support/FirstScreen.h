// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/View.h"

#include <QString>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace bl::test {

// A screen with nothing of its own, to stand first in a stack under the screen a test pushes.
class FirstScreen : public View {
    Q_OBJECT
public:
    using View::View;
};

} // namespace bl::test
