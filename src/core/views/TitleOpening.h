// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AnalyticsClient.h"

#include <QString>
#include <optional>

namespace bl {

class CatalogueItem;
class View;

// How a guide chosen from a list of titles is opened: from the app's assets or its stored file when the
// library has it stored, else from the content server while online, else not at all (the no-connection
// alert). The category, titles-by-author and search screens all open titles this way, each with its own
// back caption and analytics event; My Library opens its entries by a rule of its own.
class TitleOpening {
public:
    // The kind of the alert on the choosing screen's dialog, for screens that react to its closing (a list
    // clears its selection so that the same row can be chosen again).
    static inline const QString NO_CONNECTION = QStringLiteral("noConnection");
    static inline const QString NO_CONNECTION_TITLE = QStringLiteral("No connection");
    static inline const QString NO_CONNECTION_MESSAGE =
        QStringLiteral("This guide is not stored on the device and cannot be loaded without an internet "
                       "connection. Connect and try again, or store guides in My Library to read them "
                       "offline.");
    static inline const QString OK = QStringLiteral("OK");

    // Applies the rule to item from screen, pushing the table of contents onto the screen's own stack with
    // `back` as its back caption and logging `event` (with the item's Title and Author) when it opens.
    // Returns whether it pushed; when it did not, the alert is open on the screen's dialog. A screen whose
    // event carries other parameters (the search, its text) passes them.
    static bool open(View& screen, const CatalogueItem& item, const QString& back, const QString& event,
                     const std::optional<AnalyticsParams>& params = std::nullopt);
};

} // namespace bl
