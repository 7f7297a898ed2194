// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt side of the shell's ports: the NMEA replay through the location service, the analytics file and
// collector against a loopback server, and the two desktop stand-ins for the ad SDK.
#include "ane/AdMarvel.h"
#include "app/GeolocationManager.h"
#include "qt/BannerAdExtension.h"
#include "qt/JsonlAnalyticsClient.h"
#include "qt/LoggingAdExtension.h"
#include "qt/QtLocationSource.h"
#include "support/EventLoop.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGeoPositionInfoSource>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// Checks the desktop implementations behind the location, analytics and advertising interfaces by
// what they leave behind: manager state, JSON lines, posted batches and recorded calls. A location
// source is placed in the test world before its services are built, and positions are then read
// through the manager. Analytics calls go through one client, whose file, queue and requests to a
// loopback collector are compared. Network and location cases wait on the real event loop, while
// the banner runs on the test world's scheduler, whose time the test moves by hand.
QString sampleTrack() {
    return QDir(sourceDir()).filePath(QStringLiteral("assets/nmea/sample.nmea"));
}

TEST(QtLocationSource, ReplaysTheSampleTrackThroughTheLocationService) {
    std::unique_ptr<QtLocationSource> source = QtLocationSource::fromNmeaFile(sampleTrack());
    ASSERT_TRUE(source->isSupported());
    TestWorld w;
    // The port holds a bare pointer. The source is declared before the world and therefore
    // outlives the services that use it.
    w.ports.location = source.get();
    Services& s = w.make();
    GeolocationManager& geo = s.instance<GeolocationManager>();

    geo.init();
    EXPECT_TRUE(geo.isEnabled());
    EXPECT_TRUE(std::isnan(geo.latitude())); // the first fix comes after init has returned, never inside it
    // Until a fix arrives the manager asks at its starting interval.
    EXPECT_EQ(source->source()->updateInterval(), GeolocationManager::START_INTERVAL_MS);
    // Not-a-number stands for "no position yet", so the wait ends with the first fix.
    ASSERT_TRUE(waitFor([&] { return !std::isnan(geo.latitude()); }));
    // The first fix of the track: 48 deg 51.1800 min N, 2 deg 20.9940 min E.
    EXPECT_NEAR(geo.latitude(), 48.853, 1e-4);
    EXPECT_NEAR(geo.longitude(), 2.3499, 1e-4);
    // Qt reports twice HDOP times the receiver's range error (the 95 % radius).
    EXPECT_NEAR(geo.horizontalAccuracy(), 2 * 0.9 * 5.1, 1e-6);
    EXPECT_TRUE(std::isnan(geo.verticalAccuracy())); // the sample has no $GPGSA, so no vertical dilution
    // The first fix has moved the manager from its starting interval to the running one.
    EXPECT_EQ(source->source()->updateInterval(), GeolocationManager::RUNNING_INTERVAL_MS);

    // Disposing slows the updates down but keeps the last position, as the latitude check below
    // shows.
    geo.dispose();
    EXPECT_EQ(source->source()->updateInterval(), GeolocationManager::RESTING_INTERVAL_MS);
    EXPECT_NEAR(geo.latitude(), 48.853, 1e-4);
}

TEST(QtLocationSource, AMissingLogMeansNoLocationService) {
    std::unique_ptr<QtLocationSource> source =
        QtLocationSource::fromNmeaFile(QStringLiteral("/nonexistent/x.nmea"));
    EXPECT_FALSE(source->isSupported());
    TestWorld w;
    // The source is handed over although it is unsupported, so it is the manager that has to
    // notice and stay disabled.
    w.ports.location = source.get();
    GeolocationManager& geo = w.make().instance<GeolocationManager>();
    geo.init();
    EXPECT_FALSE(geo.isEnabled());
}

// Parses each line as a JSON document of its own. The newline after the last record leaves an
// empty piece, which is skipped. A malformed line fails the test and still adds an empty object,
// so the positions of later records do not shift.
QList<QJsonObject> readRecords(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QJsonObject> out;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        out << doc.object();
    }
    return out;
}

// Distinctive enough to be searched for in raw bytes, in the file as well as in posted bodies.
const QString KEY = QStringLiteral("SECRETKEY1234567890A");

// Makes nine calls in a fixed order. The tests depend on it: they compare the list of operations,
// pick records by index and add the posted events up to 9, so a call added or moved here changes
// them too.
void useEveryOperation(AnalyticsClient& client) {
    client.setAppVersion(QStringLiteral("0.99"));
    client.startSession(KEY);
    client.logEvent(QStringLiteral("Subject selected"),
                    {{QStringLiteral("Title"), QStringLiteral("Poetry")}});
    // Without parameters the record has no "params" field at all, which is checked on the record
    // at index 3.
    client.logEvent(QStringLiteral("Ad clicked"), {});
    client.logPageView();
    client.startTimedEvent(QStringLiteral("Read a brightleaf"),
                           {{QStringLiteral("Title"), QStringLiteral("Hamlet")},
                            {QStringLiteral("Author"), QStringLiteral("William Shakespeare")}});
    client.endTimedEvent(QStringLiteral("Read a brightleaf"));
    // The third argument is the horizontal accuracy. JSON has no not-a-number, so it is expected
    // as null in the record.
    client.setLocation(48.85, -2.5, std::nan(""), 8);
    client.endSession();
}

TEST(JsonlAnalyticsClient, WritesOneRecordPerCallAndNeverTheKey) {
    QTemporaryDir dir;
    {
        // Without a network manager the client keeps to its file, and nothing is queued even after
        // nine calls.
        JsonlAnalyticsClient client(dir.path(), nullptr, QString());
        EXPECT_FALSE(client.postsToCollector());
        useEveryOperation(client);
        EXPECT_EQ(client.queuedCount(), 0);
    }
    const QString path = dir.filePath(QStringLiteral("analytics.jsonl"));
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Searches the bytes before any parsing, so the key would be found under whatever field name
    // it was written.
    EXPECT_FALSE(raw.readAll().contains(KEY.toUtf8()));

    const QList<QJsonObject> records = readRecords(path);
    QStringList ops;
    for (const QJsonObject& r : records) {
        ops << r.value("op").toString();
        EXPECT_FALSE(r.value("time").toString().isEmpty());
    }
    EXPECT_EQ(ops, (QStringList{"setAppVersion", "startSession", "logEvent", "logEvent", "logPageView",
                                "startTimedEvent", "endTimedEvent", "setLocation", "endSession"}));
    EXPECT_EQ(records[0].value("version").toString(), QStringLiteral("0.99"));
    EXPECT_EQ(records[2].value("event").toString(), QStringLiteral("Subject selected"));
    EXPECT_EQ(records[2].value("params").toObject().value("Title").toString(), QStringLiteral("Poetry"));
    EXPECT_FALSE(records[3].contains("params"));
    EXPECT_EQ(records[5].value("params").toObject().value("Author").toString(),
              QStringLiteral("William Shakespeare"));
    EXPECT_EQ(records[7].value("latitude").toDouble(), 48.85);
    // A missing field would be undefined, for which isNull is false, so this also shows that the
    // field was written.
    EXPECT_TRUE(records[7].value("horizontalAccuracy").isNull());

    // A second run appends to the same file.
    JsonlAnalyticsClient again(dir.path(), nullptr, QString());
    again.endSession();
    // Nine records become ten; a client that emptied the file on opening would leave one.
    EXPECT_EQ(readRecords(path).size(), records.size() + 1);
}

// Records the body and the key header of each request in two lists that grow together. The handler
// captures this, so the object must stay where it was constructed.
struct Collector {
    Collector() {
        server.route("/collect", [this](const QHttpServerRequest& request) {
            bodies << request.body();
            // A request without the header adds an empty entry, which keeps both lists the same
            // length.
            keys << request.value("X-Analytics-Key");
            return QHttpServerResponse(QHttpServerResponder::StatusCode::Ok);
        });
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/collect").arg(port); }
    QHttpServer server;
    quint16 port = 0;
    QList<QByteArray> bodies;
    QList<QByteArray> keys;
};

TEST(JsonlAnalyticsClient, PostsBatchesToTheCollector) {
    Collector collector;
    ASSERT_NE(collector.port, 0);
    QTemporaryDir dir;
    QNetworkAccessManager network;
    JsonlAnalyticsClient client(dir.path(), &network, collector.url());
    ASSERT_TRUE(client.postsToCollector());
    // No flush is called in this test; the short delay alone has to send the events.
    client.setBatchDelay(50);
    useEveryOperation(client);
    // An empty queue by itself would not do, since a batch may have left the queue before its
    // request reaches the collector.
    ASSERT_TRUE(waitFor([&] { return !collector.bodies.isEmpty() && client.queuedCount() == 0; }));
    // The nine events may be spread over several batches, say 4 and 5, so they are summed over all
    // bodies.
    ASSERT_TRUE(waitFor([&] {
        int n = 0;
        for (const QByteArray& b : collector.bodies)
            n += QJsonDocument::fromJson(b).object().value("events").toArray().size();
        return n == 9;
    }));
    EXPECT_EQ(collector.keys.first(),
              KEY.toUtf8()); // the service is told which app it is, in the header only
    for (const QByteArray& b : collector.bodies)
        EXPECT_FALSE(b.contains(KEY.toUtf8()));
}

TEST(JsonlAnalyticsClient, AnAbsentCollectorKeepsTheEventsAndBlocksNothing) {
    quint16 deadPort = 0;
    {
        // Borrows a free port and releases it at the end of the block, which leaves a port number
        // where a connection is normally refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        deadPort = probe.serverPort();
    }
    QTemporaryDir dir;
    QNetworkAccessManager network;
    JsonlAnalyticsClient client(dir.path(), &network,
                                QStringLiteral("http://127.0.0.1:%1/collect").arg(deadPort));
    client.setBatchDelay(60000); // only the explicit flush below sends
    int failed = 0;
    // Counts failed batches only; a successful one would leave the count at 0 and the wait below
    // would run out.
    QObject::connect(&client, &JsonlAnalyticsClient::batchFinished, [&](bool ok) { failed += ok ? 0 : 1; });
    client.logEvent(QStringLiteral("Ad clicked"), {});
    client.flush();
    client.logEvent(QStringLiteral("User checks in"), {}); // while the first batch is out
    EXPECT_EQ(readRecords(client.filePath()).size(), 2);   // written at once, whatever the network does
    ASSERT_TRUE(waitFor([&] { return failed == 1; }));
    EXPECT_EQ(client.queuedCount(), 2); // the failed batch is put back before the newer event
}

TEST(JsonlAnalyticsClient, TheKeyStaysWithTheCollectorWhenItRedirectsElsewhere) {
    Collector elsewhere; // another origin: same host, another port
    ASSERT_NE(elsewhere.port, 0);
    QHttpServer redirecting;
    redirecting.route("/collect", [&](const QHttpServerRequest&) {
        // A temporary redirect keeps the method and body, so a client that followed it would post
        // the whole batch to the other collector.
        QHttpServerResponse moved(QHttpServerResponder::StatusCode::TemporaryRedirect);
        moved.setHeader("Location", elsewhere.url().toUtf8());
        return moved;
    });
    const quint16 port = redirecting.listen(QHostAddress::LocalHost, 0);
    ASSERT_NE(port, 0);

    QTemporaryDir dir;
    QNetworkAccessManager network;
    JsonlAnalyticsClient client(dir.path(), &network,
                                QStringLiteral("http://127.0.0.1:%1/collect").arg(port));
    client.setBatchDelay(60000); // only the explicit flush below sends
    int answered = 0;
    // Starts as true, so that the check below passes only if the signal really reported a failure.
    bool ok = true;
    QObject::connect(&client, &JsonlAnalyticsClient::batchFinished, [&](bool sent) {
        ++answered;
        ok = sent;
    });
    client.startSession(KEY);
    client.flush();
    ASSERT_TRUE(waitFor([&] { return answered == 1; }));
    // The other collector may have received nothing at all, which passes as well; what matters is
    // that no request there carried the key.
    for (const QByteArray& k : elsewhere.keys)
        EXPECT_NE(k, KEY.toUtf8());
    EXPECT_FALSE(ok); // not delivered, so kept for the next batch
    EXPECT_EQ(client.queuedCount(), 1);
}

TEST(JsonlAnalyticsClient, OnlyHttpCollectorsAreUsed) {
    QTemporaryDir dir;
    QNetworkAccessManager network;
    // None of these can serve as a collector: two name another scheme, one is plain text, and the
    // last has the right scheme but no host.
    for (const char* bad : {"", "file:///etc/passwd", "ftp://host/x", "not a url", "http://"}) {
        JsonlAnalyticsClient client(dir.path(), &network, QString::fromLatin1(bad));
        EXPECT_FALSE(client.postsToCollector()) << bad;
    }
}

TEST(LoggingAdExtension, OneLinePerCallWithRectanglesAndPositionsButNoIds) {
    QStringList lines;
    // The extension hands each finished line to this function, so the test sees the text without
    // any log file.
    LoggingAdExtension log([&](const QString& line) { lines << line; });
    AdMarvel ads(&log);
    ads.addPublisher(AdMarvel::PUB_ID_ADMOB, QStringLiteral("123456"));
    ads.initializeAd();
    ads.setPartnerId(QStringLiteral("0123456789abcdef"));
    ads.setSiteId(QStringLiteral("11111"));
    ads.createAdView();
    ads.showAdView(0, 725, 480, 75);
    ads.setGeolocation(QStringLiteral("48.85,-2.5"));
    ads.requestAd();
    ads.hideAdView();
    // Nine calls give seven lines: setting the partner and site ids leaves no trace, and the
    // publisher line names the call without its values.
    EXPECT_EQ(lines, (QStringList{"AdMarvel addPublisher", "AdMarvel initializeAd", "AdMarvel createAdView",
                                  "AdMarvel showAdView 0,725,480,75", "AdMarvel setGeolocation 48.85,-2.5",
                                  "AdMarvel requestAd", "AdMarvel hideAdView"}));
    for (const QString& l : lines)
        EXPECT_FALSE(l.contains("123456") || l.contains("0123456789abcdef") || l.contains("11111"))
            << l.toStdString();
}

TEST(BannerAdExtension, AnswersRequestsLaterAndReportsClicks) {
    TestWorld w;
    // Given the test scheduler, the banner answers only when the test moves time forward.
    BannerAdExtension banner(w.scheduler);
    AdMarvel ads(&banner);
    QStringList heard;
    for (const QString& type : {AdMarvelEvent::AD_RECEIVED, AdMarvelEvent::AD_CLICKED})
        ads.addEventListener(type, &heard, [&](const AdMarvelEvent& e) { heard << e.type; });

    ads.createAdView();
    banner.click(); // nothing on screen to tap
    // Runs whatever the tap might have posted; the list is still empty further down, so the tap
    // was dropped and not merely delayed.
    w.scheduler.runPending();
    ads.showAdView(0, 725, 480, 75);
    EXPECT_TRUE(banner.shown());
    EXPECT_FALSE(banner.loaded());
    EXPECT_EQ(banner.rect(), QRect(0, 725, 480, 75));
    // Stops one millisecond short of the answer. Nothing may be heard yet, and the single
    // millisecond that follows must bring the ad.
    w.scheduler.advance(BannerAdExtension::ANSWER_DELAY_MS - 1);
    EXPECT_TRUE(heard.isEmpty());
    w.scheduler.advance(1);
    EXPECT_EQ(heard, QStringList{"AD_RECEIVED"});
    EXPECT_TRUE(banner.loaded());
    // Showing the view was enough to fetch the first ad, as no explicit request was made.
    EXPECT_EQ(banner.adNumber(), 1);

    banner.click();
    EXPECT_EQ(heard.size(), 1); // reported after the tap, not inside it
    w.scheduler.runPending();
    EXPECT_EQ(heard, (QStringList{"AD_RECEIVED", "AD_CLICKED"}));

    ads.deactivateAdView();
    EXPECT_FALSE(banner.shown());
    ads.resumeAd();
    EXPECT_TRUE(banner.running());
}

} // namespace
