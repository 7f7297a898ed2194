// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// What the ad extension reports back. Carries only its type and does not bubble.
struct AdMarvelEvent {
    static inline const QString AD_CLICKED = QStringLiteral("AD_CLICKED");
    static inline const QString AD_ERROR = QStringLiteral("AD_ERROR");
    static inline const QString AD_RECEIVED = QStringLiteral("AD_RECEIVED");

    QString type;

    // True for the three codes the program knows; every other code of the extension is dropped.
    static bool isKnownType(const QString& code) {
        return code == AD_CLICKED || code == AD_ERROR || code == AD_RECEIVED;
    }
};

} // namespace bl
