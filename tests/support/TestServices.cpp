// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestServices.h"

namespace bl::test {

TestWorld::TestWorld() {
    ports.scheduler = &scheduler;
    ports.textLoader = &loader;
    ports.keyValueStore = &store;
    ports.reachability = &reachability;
    ports.storage = &storage;
    env.installDir = QStringLiteral("/opt/brightleaf");
    env.dataDir = dataDir.path();
    env.settings = DeploymentSettings::placeholders();
    env.settings.serverRoot = QStringLiteral("http://content.test/brightleaf/assets/xml/");
}

Services& TestWorld::make() {
    services = std::make_unique<Services>(ports, env);
    return *services;
}

QString sourceDir() {
    return QStringLiteral(BRIGHTLEAF_SOURCE_DIR);
}
QString binaryDir() {
    return QStringLiteral(BRIGHTLEAF_BINARY_DIR);
}

} // namespace bl::test
