// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// A screen's request to select a tab, optionally returning that tab's stack to its first screen.
struct TabNavigatorEvent {
    static inline const QString CHANGE_TAB_INDEX = QStringLiteral("changeTabIndex");

    QString type = CHANGE_TAB_INDEX;
    int index = 0;
    bool popToTop = false;
};

} // namespace bl
