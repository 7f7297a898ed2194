// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SystemBrowser.h"

namespace bl {

// The desktop's own browser (or whatever the desktop opens the address's scheme with).
class DesktopSystemBrowser : public SystemBrowser {
public:
    // An address that does not parse strictly, or that names no scheme, is dropped: handing it over would
    // open something other than what the program built, or nothing at all.
    void openUrl(const QString& address) override;
};

} // namespace bl
