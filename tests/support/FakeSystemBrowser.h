// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SystemBrowser.h"

#include <QStringList>

namespace bl::test {

// Records every address the program opens outside itself.
class FakeSystemBrowser : public SystemBrowser {
public:
    void openUrl(const QString& address) override { opened.append(address); }
    QStringList opened;
};

} // namespace bl::test
