// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// Where a kept guide is stored on the device.
struct GuideFiles {
    // Reserved for library entries of guides that ship with the app; never written as a file.
    static inline const QString PRELOADED = QStringLiteral("preloaded.blf");

    // MD5 of the guide path's UTF-8 bytes in lower-case hex, then ".blf".
    static QString storedName(const QString& guidePath);
    // The address the table of contents opens the stored file by: file:// + storage folder + "/" + name.
    static QString fileAddress(const QString& storageDirectory, const QString& name);
};

} // namespace bl
