// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Services.h"
#include "support/Fakes.h"
#include "support/ManualScheduler.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace bl::test {

// A fresh registry over fakes, for one test. Ports other than the four below stay empty unless the test sets
// them in `ports` before calling make().
struct TestWorld {
    QTemporaryDir dataDir; // the app's private folder: real files (profile.db) go here
    ManualScheduler scheduler;
    FakeTextLoader loader{scheduler};
    MemoryKeyValueStore store;
    FakeReachability reachability;
    MemoryStorageFiles storage{scheduler};
    Ports ports;
    Environment env;
    std::unique_ptr<Services> services;

    TestWorld();
    Services& make();
};

// The source tree's folders, for tests that read the shipped files.
QString sourceDir();
QString binaryDir();

} // namespace bl::test
