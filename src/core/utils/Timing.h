// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>

namespace bl {

// Measuring without a debugger: with QT_LOGGING_RULES="brightleaf.timing=true" the program writes one line
// per measured moment to standard error ("first-frame MS", "section-shown MS"). Nothing here decides
// behaviour; the wall clock is read only for these lines.
Q_DECLARE_LOGGING_CATEGORY(lcTiming)

// From one moment to another, written as "<name> <ms>" when the category is on.
class TimingSpan {
public:
    void start() {
        if (lcTiming().isDebugEnabled())
            timer_.start();
    }
    // Writes the line once per start; later calls do nothing.
    void finish(const char* name);

private:
    QElapsedTimer timer_;
};

} // namespace bl
