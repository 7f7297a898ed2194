// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sql/LibraryRecords.h"

#include <QString>
#include <memory>

namespace bl {

// A library row's request, from the press of its Delete button, that the screen delete the row's entry. It
// travels up from the row through the list to the screen and cannot be stopped on the way.
struct DeletePressedEvent {
    static inline const QString DELETE_TOUCHED = QStringLiteral("deleteTouched");

    QString type = DELETE_TOUCHED;
    bool bubbles = true;
    bool cancelable = false;
    // The row's entry: the very record the shown list holds, so the screen finds it by identity.
    std::shared_ptr<LibraryEntry> data;
};

} // namespace bl
