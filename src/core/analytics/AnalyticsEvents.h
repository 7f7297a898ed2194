// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// Every name the program logs, and the parameter names. These texts are what the analytics service's
// reports are keyed by: never reword them.
struct AnalyticsEvents {
    static inline const QString AD_CLICKED = QStringLiteral("Ad clicked");
    static inline const QString SUBJECT_SELECTED = QStringLiteral("Subject selected");
    static inline const QString BACK_TO_SUBJECTS = QStringLiteral("Back button to Subjects selected");
    static inline const QString SELECTED_BY_TITLE =
        QStringLiteral("User selected piece of literature by title");
    static inline const QString SELECTED_BY_AUTHOR =
        QStringLiteral("User selected piece of literature by author");
    static inline const QString BACK_TO_TITLES = QStringLiteral("Back button to Titles selected");
    static inline const QString SEARCH = QStringLiteral("Search for brightleaf");
    static inline const QString SET_FAVORITE = QStringLiteral("Setting a brightleaf as a favorite");
    static inline const QString DOWNLOAD = QStringLiteral("Download a brightleaf");
    static inline const QString SHARE = QStringLiteral("Share a brightleaf");
    static inline const QString DELETE = QStringLiteral("Delete a brightleaf");
    static inline const QString OPENED_CHECK_IN = QStringLiteral("Opened \"check in\" section");
    static inline const QString USER_CHECKS_IN = QStringLiteral("User checks in");
    static inline const QString READ_TIMED = QStringLiteral("Read a brightleaf");

    static inline const QString PARAM_SEARCH = QStringLiteral("Search");
    static inline const QString PARAM_TITLE = QStringLiteral("Title");
    static inline const QString PARAM_AUTHOR = QStringLiteral("Author");
};

} // namespace bl
