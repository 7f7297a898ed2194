// SPDX-License-Identifier: GPL-3.0-or-later
#include "utils/Timing.h"

namespace bl {

Q_LOGGING_CATEGORY(lcTiming, "brightleaf.timing", QtWarningMsg)

void TimingSpan::finish(const char* name) {
    if (!timer_.isValid())
        return;
    const double ms = static_cast<double>(timer_.nsecsElapsed()) / 1e6;
    timer_.invalidate();
    qCDebug(lcTiming, "%s %.1f", name, ms);
}

} // namespace bl
