// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/FakeAdExtension.h"
#include "support/FakeLocationSource.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"

namespace bl::test {

// A test world with the three shell-facing ports filled with recording fakes.
struct ShellWorld {
    // The fakes come first so that they outlive the registry in w, whose instances unsubscribe from them.
    FakeAdExtension ads;
    RecordingAnalyticsClient analytics;
    FakeLocationSource location;
    TestWorld w;

    ShellWorld() {
        w.ports.adExtension = &ads;
        w.ports.analytics = &analytics;
        w.ports.location = &location;
        w.env.settings.analyticsKeyAndroid = QStringLiteral("ANDROIDKEY0000000001");
        w.env.settings.analyticsKeyIos = QStringLiteral("IOSKEY00000000000002");
        w.env.settings.adPublisherId = QStringLiteral("123456");
        w.env.settings.adPartnerId = QStringLiteral("0123456789abcdef");
        w.env.settings.adSiteIdAndroid = QStringLiteral("11111");
        w.env.settings.adSiteIdIos = QStringLiteral("22222");
    }
    Services& make() { return w.make(); }
};

} // namespace bl::test
