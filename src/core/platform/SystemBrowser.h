// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace bl {

// The system's own browser: an address opened outside the application. Nothing comes back.
class SystemBrowser {
public:
    virtual ~SystemBrowser() = default;
    virtual void openUrl(const QString& address) = 0;
};

} // namespace bl
