// SPDX-License-Identifier: GPL-3.0-or-later
// Graph requests of the check-in against the stand-in, and answers that are not results from servers that
// misbehave.
#include "SocialWorld.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <cmath>

using namespace bl;
using namespace bl::test;

namespace {

// The stand-in with a login made, and the token the screens pass.
struct LoggedIn {
    // The client is made from world, so world has to be declared first; members are destroyed in
    // reverse, which also lets the client go before the world it was made from.
    SocialWorld world;
    std::unique_ptr<NetworkSocialClient> client = world.client();
    QString token;

    // Init comes before login and the token is read last, because the client has one to give only
    // after the login. A constructor cannot use ASSERT_TRUE, so a failed login is recorded here
    // and the test body still runs.
    LoggedIn() {
        client->init(APP_ID, [](auto&&, auto&&) {});
        const LoginOutcome made = world.login(*client);
        EXPECT_TRUE(made.result.has_value()) << made.failure.toStdString();
        token = client->accessToken();
    }
};

// Keeps the order of the array, which is what the search tests compare. A value that is not an
// array gives an empty list, since toArray() then returns an empty array.
QStringList names(const QJsonValue& places) {
    QStringList out;
    for (const QJsonValue& p : places.toArray())
        out << p["name"].toString();
    return out;
}

QStringList namesInFile() {
    QFile f(sourceDir() + "/assets/social/places.json");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return names(QJsonDocument::fromJson(f.readAll()).array());
}

// Answers every request with one fixed status and body, and remembers what it was sent.
class FixedServer {
public:
    // No route is registered, so the missing handler receives every request whatever its path or
    // method. The lambda holds its own copies of status, body and type, but reaches lastUrl
    // through this, so the object must stay where it was built.
    FixedServer(int status, QByteArray body, QByteArray type = "application/json") {
        server.setMissingHandler([=, this](const QHttpServerRequest& r, QHttpServerResponder&& responder) {
            // Stored before the answer is written, so a test that has the answer can already read
            // the address that was asked for.
            lastUrl = r.url();
            responder.write(body, type, static_cast<QHttpServerResponder::StatusCode>(status));
        });
        // Port 0 lets the system pick a free one, so servers of several cases or parallel runs do
        // not collide. base() is usable only after this.
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    QHttpServer server;
    quint16 port = 0;
    QUrl lastUrl;
};

} // namespace

// Asks twice with the same login: once around a real position, where the nearest place must lead,
// and once with a centre that is no number, where the whole list must match places.json name by
// name.
TEST(SocialGraph, ThePlaceSearchGivesTheListNearestFirstOrInTheFilesOrderWithoutAFix) {
    LoggedIn s;
    // At the western tip of the island: the square there, then the two on the quay above it.
    const GraphOutcome near = s.world.graph(
        *s.client, "search", {{"type", "place"}, {"center", "48.8575, 2.34"}, {"access_token", s.token}});
    EXPECT_FALSE(near.inside);
    ASSERT_TRUE(near.result.has_value()) << near.failure.toStdString();
    ASSERT_TRUE(near.result->isArray()) << "the result is the list itself";
    EXPECT_EQ(near.result->toArray().size(), 12);
    // Taking mid(0, 1) compares a list with a list, so an empty answer fails the check instead of
    // reading past the end.
    EXPECT_EQ(names(*near.result).mid(0, 1), QStringList{"Square du Vert-Galant"});
    const QJsonObject first = near.result->toArray().first().toObject();
    EXPECT_EQ(first["id"].toString(), "104201000000008");
    EXPECT_EQ(first["category"].toString(), "Park");
    EXPECT_DOUBLE_EQ(first["location"]["latitude"].toDouble(), 48.8574);

    const GraphOutcome unknown = s.world.graph(
        *s.client, "search", {{"type", "place"}, {"center", "NaN, NaN"}, {"access_token", s.token}});
    ASSERT_TRUE(unknown.result.has_value()) << unknown.failure.toStdString();
    EXPECT_EQ(names(*unknown.result), namesInFile());
}

TEST(SocialGraph, ThePostCarriesEveryFieldExactlyAsAForm) {
    LoggedIn s;
    // The coordinates are a string that happens to contain JSON, not a nested object. They must
    // come back as that same string, with the quotes and braces intact.
    const QString coordinates = R"({"latitude":"0","longitude":"-73.5"})";
    struct Case {
        const char* name;
        QString message;
    };
    // An empty note must still arrive as a field: the comparison below expects "message" with an
    // empty value, and an object lacking the key would differ. The second note mixes form
    // separators, a line break and a character that takes four bytes in UTF-8.
    const std::vector<Case> cases{
        {"empty note", ""},
        {"every character a form may trip on",
         QString::fromUtf8("Café & crème + 100% = \"quoted\"\nsecond line #1 ?a=b; 📖")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphOutcome out = s.world.graph(*s.client, "me/checkins",
                                               {{"access_token", s.token},
                                                {"place", "104201000000008"},
                                                {"coordinates", coordinates},
                                                {"message", c.message}},
                                               "POST");
        ASSERT_TRUE(out.result.has_value()) << out.failure.toStdString();
        EXPECT_TRUE(out.result->isObject());
        EXPECT_FALSE(out.result->toObject()["id"].toString().isEmpty());

        const QStringList lines = s.world.postLines();
        ASSERT_FALSE(lines.isEmpty());
        // Both cases post into the same world, so the file grows and the last line belongs to the
        // current case.
        const QJsonObject post = QJsonDocument::fromJson(lines.last().toUtf8()).object();
        // Whole objects are compared, so an extra field fails too; the access token sent with the
        // post must not be in the recorded line.
        EXPECT_EQ(post,
                  (QJsonObject{
                      {"place", "104201000000008"}, {"coordinates", coordinates}, {"message", c.message}}));
    }
    // Two cases, two lines: no post was written twice.
    EXPECT_EQ(s.world.postLines().size(), 2);
}

TEST(SocialGraph, APostRefusedForItsTokenCanBeSentAgain) {
    LoggedIn s;
    const QVariantMap post{{"place", "104201000000001"},
                           {"coordinates", R"({"latitude":"1","longitude":"2"})"},
                           {"message", "hello"}};
    // The post itself stays without a token, and each attempt adds its own to a copy, so the two
    // requests differ in nothing else.
    QVariantMap stale = post;
    stale.insert("access_token", "STUBstale0000");
    const GraphOutcome refused = s.world.graph(*s.client, "me/checkins", stale, "POST");
    EXPECT_FALSE(refused.result.has_value());
    EXPECT_TRUE(refused.failure.contains("401")) << refused.failure.toStdString();
    EXPECT_FALSE(refused.failure.contains("STUBstale")) << refused.failure.toStdString();
    // A refused post leaves no line, which makes the single line counted at the end the accepted
    // one.
    EXPECT_TRUE(s.world.postLines().isEmpty());

    QVariantMap good = post;
    good.insert("access_token", s.token);
    const GraphOutcome accepted = s.world.graph(*s.client, "me/checkins", good, "POST");
    EXPECT_TRUE(accepted.result.has_value()) << accepted.failure.toStdString();
    EXPECT_EQ(s.world.postLines().size(), 1);
}

// Anything but a good answer is a null result, and the failure says why without the address (a GET's
// address holds the token).
TEST(SocialGraph, AnswersThatAreNotResultsGiveNothing) {
    // The path matters as much as the body, because it decides the shape expected: [1,2] is valid
    // JSON but fails for me/checkins, and an object without the list fails for search. The why
    // text is the part of the failure message that tells the cases apart.
    struct Case {
        const char* name;
        QString path;
        int status;
        QByteArray body;
        const char* why;
    };
    const std::vector<Case> cases{
        {"server error", "me", 500, R"({"error":{"message":"boom"}})", "500"},
        {"refused", "search", 400, R"({"error":{"code":100}})", "400"},
        {"not JSON", "me", 200, "<html>maintenance</html>", "not JSON"},
        {"truncated JSON", "search", 200, R"({"data":[{"id":"1")", "not JSON"},
        {"a search without a list", "search", 200, R"({"places":[]})", "no list"},
        {"a list where an object belongs", "me/checkins", 200, R"([1,2])", "not an object"},
        {"a redirect, never followed", "me", 302, "", "302"},
    };
    QNetworkAccessManager network;
    MemorySecretStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a server of its own, declared before the client so that it is still there
        // when the client is destroyed.
        FixedServer server(c.status, c.body);
        SocialWorld world; // only for its options
        NetworkSocialClient client(&network, store, world.optionsFor(server.base()));
        const GraphOutcome out = world.graph(client, c.path, {{"access_token", "SECRET"}, {"type", "place"}});
        EXPECT_FALSE(out.inside);
        EXPECT_FALSE(out.result.has_value());
        EXPECT_TRUE(out.failure.contains(c.why)) << out.failure.toStdString();
        EXPECT_FALSE(out.failure.contains("SECRET")) << out.failure.toStdString();
        // Shows that the token really was in the requested address; without this, its absence from
        // the failure message would prove nothing.
        EXPECT_EQ(QUrlQuery(server.lastUrl).queryItemValue("access_token"), "SECRET");
    }
}

TEST(SocialGraph, AServiceThatNeverAnswersGivesNothingAfterTheTransferTimeout) {
    QTcpServer silent; // takes the connection and says nothing
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SocialWorld world;
    NetworkSocialClient client(
        &world.network, world.store,
        world.optionsFor(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()), 300));
    // One client serves both methods in turn, so the POST also shows that a request which timed
    // out does not stop the next one.
    for (const QString& method : {QStringLiteral("GET"), QStringLiteral("POST")}) {
        SCOPED_TRACE(method.toStdString());
        const GraphOutcome out = world.graph(client, "me/checkins", {{"access_token", "SECRET"}}, method);
        EXPECT_FALSE(out.inside);
        EXPECT_FALSE(out.result.has_value());
        EXPECT_TRUE(out.failure.contains("no answer in time")) << out.failure.toStdString();
    }
}

// Only https leaves this machine; a plain http address elsewhere is never contacted.
TEST(SocialGraph, OnlyHttpsOrThisMachineIsUsed) {
    struct Case {
        const char* address;
        bool allowed;
    };
    for (const Case& c : {Case{"https://graph.facebook.com", true}, Case{"http://127.0.0.1:8090", true},
                          Case{"http://localhost:8090", true}, Case{"http://[::1]:8090", true},
                          Case{"http://127.0.0.2", true}, Case{"http://graph.facebook.com", false},
                          Case{"http://192.168.1.10:8090", false}, Case{"ftp://127.0.0.1", false},
                          Case{"file:///tmp/x", false}, Case{"", false}})
        EXPECT_EQ(NetworkSocialClient::isAllowedAddress(QUrl(c.address)), c.allowed) << c.address;

    // The rule is then checked through a client whose base address breaks it, for a graph request
    // and for a login.
    SocialWorld world;
    NetworkSocialClient::Options plain = world.optionsFor("http://graph.example.org");
    NetworkSocialClient client(&world.network, world.store, plain);
    const GraphOutcome out = world.graph(client, "me", {{"access_token", "SECRET"}});
    EXPECT_FALSE(out.inside);
    EXPECT_FALSE(out.result.has_value());
    LoginOutcome login;
    FakeWebView view;
    client.login(login.callback(), PERMISSIONS, view);
    // The login must still report back when it is refused, so that its caller learns of the
    // failure rather than waiting on.
    ASSERT_TRUE(login.arrived());
    EXPECT_FALSE(login.result.has_value());
    EXPECT_TRUE(view.addresses.isEmpty()) << "the dialog is not loaded over plain http";
}
