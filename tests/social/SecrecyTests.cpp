// SPDX-License-Identifier: GPL-3.0-or-later
// The token is a secret: after a whole run of the check-in's requests against the stand-in, through the
// keychain store as the app makes it, it is in no file and in no line the program wrote.
#include "SocialWorld.h"
#include "qt/KeychainSecretStore.h"

#include <QDirIterator>

using namespace bl;
using namespace bl::test;

namespace {

// Points the user's folders (where a settings file or a fallback store would go) into dir while it lives.
class UserFolders {
public:
    explicit UserFolders(const QString& dir) {
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, (dir + "/" + name).toUtf8());
        }
    }
    ~UserFolders() {
        for (const auto& [name, value, set] : saved_)
            set ? qputenv(name, value) : qunsetenv(name);
    }

private:
    std::vector<std::tuple<const char*, QByteArray, bool>> saved_;
};

} // namespace

TEST(SocialSecrecy, TheTokenIsInNoFileAndNoLogLine) {
    QTemporaryDir data;
    UserFolders folders(data.path());
    StderrCapture capture;
    QString token;
    QStringList failures;
    SocialWorld world;
    {
        KeychainSecretStore keychain(QStringLiteral("BrightleafTests"));
        auto client = world.client(keychain);
        client->init(APP_ID, [](auto&&, auto&&) {});
        const LoginOutcome login = world.login(*client);
        ASSERT_TRUE(login.result.has_value()) << login.failure.toStdString();
        token = client->accessToken();
        failures << login.failure;

        // No keychain here: the login is kept for this run, and init still finds it.
        LoginOutcome again;
        client->init(APP_ID, again.callback());
        ASSERT_TRUE(again.arrived());
        EXPECT_TRUE(again.result.has_value()) << again.failure.toStdString();
        EXPECT_FALSE(keychain.isAvailable());

        const QVariantMap search{{"type", "place"}, {"center", "48.853, 2.3499"}, {"access_token", token}};
        EXPECT_TRUE(world.graph(*client, "search", search).result.has_value());
        const QVariantMap post{{"place", "104201000000001"},
                               {"coordinates", R"({"latitude":"1","longitude":"2"})"},
                               {"message", "note"},
                               {"access_token", token}};
        EXPECT_TRUE(world.graph(*client, "me/checkins", post, "POST").result.has_value());
        // Failures too: the service refusing the same requests, and a service out of reach.
        for (const QString& path :
             {QStringLiteral("me"), QStringLiteral("search"), QStringLiteral("me/checkins")}) {
            QVariantMap wrong = post;
            wrong.insert("access_token", token + "x");
            failures << world.graph(*client, path, wrong, path == "me/checkins" ? "POST" : "GET").failure;
        }
        NetworkSocialClient gone(&world.network, keychain, world.optionsFor("http://127.0.0.1:1", 300));
        failures << world.graph(gone, "search", search).failure;
    }
    capture.stop();
    ASSERT_FALSE(token.isEmpty());

    const QString log = capture.text();
    EXPECT_FALSE(log.contains(token)) << log.toStdString();
    EXPECT_EQ(log.count("no keychain service"), 1) << "said once, on one line: " << log.toStdString();
    for (const QString& f : failures)
        EXPECT_FALSE(f.contains(token)) << f.toStdString();
    EXPECT_EQ(filesHolding(data.path(), token), QStringList{});
    EXPECT_EQ(filesHolding(world.dir.path(), token), QStringList{}) << "not even the stand-in's posts";
}
