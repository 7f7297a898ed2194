// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the ports, against a real HTTP server on 127.0.0.1 and real files.
#include "qt/NetworkTextLoader.h"
#include "qt/QtScheduler.h"
#include "qt/SettingsStore.h"
#include "qt/UrlProbeMonitor.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bl;
using bl::test::waitFor;

namespace {

// Exercises text loading, timers, saved settings and address probing in their Qt form, over
// loopback HTTP servers and temporary files. Most cases start an operation, spin the event loop
// through waitFor until the callback has arrived, and then compare what it brought. The helper
// server lives in the same thread as the tests, so it can answer only while that loop is being
// spun. Each network manager is declared before the loader or monitor factory that holds a pointer
// to it, and so is destroyed after it.
class LoopbackServer {
public:
    LoopbackServer() {
        server.route("/guide.xml", [] { return QString::fromUtf8("<book>Ünïcödé ’quotes’</book>"); });
        server.route("/missing",
                     [] { return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound); });
        // This redirect points back at itself, so a client that follows it gets out only through a
        // limit of its own.
        server.route("/loop", [] {
            QHttpServerResponse r(QHttpServerResponder::StatusCode::Found);
            r.setHeader("Location", "/loop");
            return r;
        });
        // The relative target is resolved against the requested address, so the port chosen at run
        // time need not be known here.
        server.route("/moved", [] {
            QHttpServerResponse r(QHttpServerResponder::StatusCode::Found);
            r.setHeader("Location", "/guide.xml");
            return r;
        });
        // Port 0 lets the system pick a free port. A failed listen returns 0, which is why tests
        // can check the port against 0.
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    // The path must bring its own leading slash, as nothing separates the port from it.
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
    QHttpServer server;
    quint16 port = 0;
};

// Turns the asynchronous load into a plain call. If the callback never comes, the wait fails the
// test and the default-constructed result is returned.
TextResult loadNow(NetworkTextLoader& loader, const QString& address) {
    bool done = false;
    bool calledInside = true;
    TextResult result;
    loader.load(address, [&](const TextResult& r) {
        result = r;
        done = true;
    });
    // Read before the event loop runs again; after the wait, the flag would be true whether or not
    // the callback had run inside load.
    calledInside = done;
    EXPECT_FALSE(calledInside) << "completion must come later";
    EXPECT_TRUE(waitFor([&] { return done; }));
    return result;
}

} // namespace

TEST(NetworkTextLoaderTest, ReadsHttpFileUrlsAndNativePaths) {
    LoopbackServer http;
    ASSERT_NE(http.port, 0);
    QNetworkAccessManager network;
    NetworkTextLoader loader(&network);
    // Accented letters and curly quotes take several bytes each in UTF-8, so decoding with another
    // encoding would break the comparisons.
    const QString expected = QString::fromUtf8("<book>Ünïcödé ’quotes’</book>");

    EXPECT_EQ(loadNow(loader, http.url("/guide.xml")).text(), expected);
    // Getting the guide's text here shows that the redirect was followed, not merely accepted.
    EXPECT_EQ(loadNow(loader, http.url("/moved")).text(), expected);

    QTemporaryDir dir;
    QFile f(dir.filePath("g.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(expected.toUtf8());
    // Closing flushes the buffered bytes; the loader opens the file by name and would otherwise
    // find it short or empty.
    f.close();
    EXPECT_EQ(loadNow(loader, f.fileName()).text(), expected);
    EXPECT_EQ(loadNow(loader, QUrl::fromLocalFile(f.fileName()).toString()).text(), expected);
}

TEST(NetworkTextLoaderTest, FailuresAreReportedNotSwallowed) {
    LoopbackServer http;
    QNetworkAccessManager network;
    NetworkTextLoader loader(&network);
    QTemporaryDir dir;
    // Four ways to fail: an error status, an endless redirect, a missing native path and a missing
    // file URL. On Unix the absolute path supplies the third slash of that URL.
    for (const QString& address : {http.url("/missing"), http.url("/loop"), dir.filePath("nope.xml"),
                                   QStringLiteral("file://") + dir.filePath("nope.xml")}) {
        const TextResult r = loadNow(loader, address);
        EXPECT_FALSE(r.ok) << address.toStdString();
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST(NetworkTextLoaderTest, SilentServerTimesOut) {
    QTcpServer silent; // accepts and never answers
    // The system completes the connection by itself, so connecting succeeds and only the loader's
    // timeout can end the wait.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QNetworkAccessManager network;
    NetworkTextLoader loader(&network);
    // This must run out before waitFor gives up, or the test would fail for want of a callback.
    loader.setTimeout(300);
    const TextResult r = loadNow(loader, QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort()));
    EXPECT_FALSE(r.ok);
}

TEST(QtSchedulerTest, TimersFireInOrderAndCancelledOnesNever) {
    QtScheduler s;
    QStringList seen;
    // Started in the order 40, 10, 20, so the expected order can come only from the delays. The
    // cancelled timer is the shortest and would have shown up well before "40" does.
    s.startTimer(40, [&] { seen << "40"; });
    const auto id = s.startTimer(10, [&] { seen << "cancelled"; });
    s.startTimer(20, [&] { seen << "20"; });
    s.post([&] { seen << "posted"; });
    s.cancelTimer(id);
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(waitFor([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (QStringList{"posted", "20", "40"}));
}

TEST(SettingsStoreTest, SavedValuesSurviveANewInstance) {
    QTemporaryDir dir;
    {
        // The inner block destroys this store before the second one opens the folder, so the later
        // values have to come from disk.
        SettingsStore store(dir.path());
        store.setValue("preloaded", "initPreloaded", true);
        EXPECT_TRUE(store.value("preloaded", "initPreloaded").toBool());
        store.setValue("welcome", "shown", 1);
        store.save("preloaded");
        store.save("welcome");
    }
    SettingsStore again(dir.path());
    EXPECT_TRUE(again.value("preloaded", "initPreloaded").toBool());
    EXPECT_EQ(again.value("welcome", "shown").toInt(), 1);
    // The key was set under the other name, so a valid value here would mean that the two groups
    // share their keys.
    EXPECT_FALSE(again.value("welcome", "initPreloaded").isValid());
}

TEST(SettingsStoreTest, WhatIsNotSavedDoesNotReachTheDisk) {
    // A value written but never saved is visible at once and gone after a restart, as the stores promise.
    QTemporaryDir dir;
    {
        SettingsStore store(dir.path());
        store.setValue("welcome", "initAlert", true);
        store.save("welcome");
        // Changed after the save: memory now says false while the disk still says true, and the
        // second instance must read true.
        store.setValue("welcome", "initAlert", false);
        store.setValue("preloaded", "initPreloaded", true);
        EXPECT_FALSE(store.value("welcome", "initAlert").toBool());
        EXPECT_TRUE(store.value("preloaded", "initPreloaded").toBool());
    }
    SettingsStore again(dir.path());
    EXPECT_TRUE(again.value("welcome", "initAlert").toBool());
    // An invalid value, unlike a stored false, shows that nothing was written for this group.
    EXPECT_FALSE(again.value("preloaded", "initPreloaded").isValid());
}

TEST(UrlProbeMonitorTest, ReportsAvailabilityOfTheAddress) {
    LoopbackServer http;
    QNetworkAccessManager network;
    UrlProbeMonitorFactory factory(&network);
    // A server that answers 404 counts as unavailable just like a refused connection, for which
    // port 1 is used because normally nothing listens there.
    struct Case {
        QString url;
        bool available;
    } cases[] = {{http.url("/guide.xml"), true},
                 {http.url("/missing"), false},
                 {QStringLiteral("http://127.0.0.1:1/none"), false}};
    for (const auto& c : cases) {
        auto m = factory.create(c.url);
        // Empty until the first report, so that "not heard yet" and "reported unavailable" stay
        // apart.
        std::optional<bool> report;
        m->setListener([&](bool a) { report = a; });
        m->start();
        ASSERT_TRUE(waitFor([&] { return report.has_value(); })) << c.url.toStdString();
        EXPECT_EQ(*report, c.available) << c.url.toStdString();
    }
}

TEST(UrlProbeMonitorTest, FollowsTheServerGoingDownAndUp) {
    auto http = std::make_unique<LoopbackServer>();
    // Kept separately because the server is destroyed below and its successor has to listen at the
    // address the monitor already holds.
    const quint16 port = http->port;
    QNetworkAccessManager network;
    UrlProbeMonitorFactory factory(&network);
    auto m = factory.create(http->url("/guide.xml"));
    std::vector<bool> reports;
    m->setListener([&](bool a) { reports.push_back(a); });
    m->start();
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1; }));
    EXPECT_TRUE(reports.back());

    http.reset(); // the server goes away
    // The same monitor is started again for each check, and the growing count tells a new report
    // from the previous one.
    m->start();
    ASSERT_TRUE(waitFor([&] { return reports.size() == 2; }));
    EXPECT_FALSE(reports.back());

    QHttpServer again;
    again.route("/guide.xml", [] { return QStringLiteral("ok"); });
    // Another process may have taken the freed port. That says nothing about the monitor, so the
    // case is skipped instead of failed.
    if (again.listen(QHostAddress::LocalHost, port) != port)
        GTEST_SKIP() << "port was taken meanwhile";
    m->start();
    ASSERT_TRUE(waitFor([&] { return reports.size() == 3; }));
    EXPECT_TRUE(reports.back());
}

TEST(UrlProbeMonitorTest, AStartFromInsideAReportProbesAgain) {
    // Whoever hears "unavailable" may ask for a fresh check at once; the probe that just answered must not
    // stand in the way of the next one.
    LoopbackServer http;
    QNetworkAccessManager network;
    UrlProbeMonitorFactory factory(&network);
    auto m = factory.create(http.url("/guide.xml"));
    int reports = 0;
    m->setListener([&](bool) {
        // Only the first report starts another probe; without the condition each answer would set
        // off the next one without end.
        if (++reports == 1)
            m->start();
    });
    m->start();
    ASSERT_TRUE(waitFor([&] { return reports >= 2; }, 5000)) << "the second start did not probe";
}

TEST(UrlProbeMonitorTest, AMonitorDestroyedWhileProbingReportsNothing) {
    QTcpServer silent; // accepts and never answers, so the probe is still under way
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    QNetworkAccessManager network;
    UrlProbeMonitorFactory factory(&network);
    int reports = 0;
    {
        auto m = factory.create(QStringLiteral("http://127.0.0.1:%1/online.txt").arg(silent.serverPort()));
        m->setListener([&](bool) { ++reports; });
        m->start();
        // Waits for the connection to arrive, so that the monitor is destroyed with a request
        // really under way.
        waitFor([&] { return silent.hasPendingConnections(); }, 2000);
    }
    // Delivers what the destruction may have left in the event queue, so that a late report would
    // still be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, 0); // going away is not a verdict on the server
}
