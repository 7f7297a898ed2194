// SPDX-License-Identifier: GPL-3.0-or-later
// The social client against the stand-in on 127.0.0.1: the login dialog walked through a recording view, the
// stored login checked at init, and the Graph requests of the check-in.
#include "SocialWorld.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

using namespace bl;
using namespace bl::test;

namespace {

QString fragmentValue(const QString& address, const char* key) {
    return QUrlQuery(QUrl(address).fragment()).queryItemValue(QLatin1String(key));
}

} // namespace

TEST(SocialLogin, TheDialogIsAskedForATokenWithTheAppsPermissionAndAFreshState) {
    SocialWorld world;
    auto client = world.client();
    client->init(APP_ID, [](auto&&, auto&&) {});
    FakeWebView first;
    FakeWebView second;
    client->login([](auto&&, auto&&) {}, PERMISSIONS, first);
    client->login([](auto&&, auto&&) {}, {"publish_checkins", "user_location"}, second);
    ASSERT_EQ(first.addresses.size(), 1);
    ASSERT_EQ(second.addresses.size(), 1);
    EXPECT_TRUE(first.attached) << "the client shows its page";

    const QUrl address(first.addresses.first());
    EXPECT_EQ(address.adjusted(QUrl::RemoveQuery).toString(), world.stub->baseUrl() + "/dialog/oauth");
    const QUrlQuery query(address);
    EXPECT_EQ(query.queryItemValue("client_id"), APP_ID);
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded),
              world.stub->baseUrl() + "/login_success");
    EXPECT_EQ(query.queryItemValue("response_type"), "token");
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "publish_checkins");
    EXPECT_EQ(QUrlQuery(QUrl(second.addresses.first())).queryItemValue("scope", QUrl::FullyDecoded),
              "publish_checkins,user_location");
    const QString state = query.queryItemValue("state");
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(state).hasMatch()) << state.toStdString();
    EXPECT_NE(QUrlQuery(QUrl(second.addresses.first())).queryItemValue("state"), state);
}

// The dialog's two answers, and its answer without a page.
TEST(SocialLogin, AllowGivesTheLoginCancelGivesNothing) {
    struct Case {
        const char* name;
        bool autoApprove;
        const char* button;
        bool loggedIn;
    };
    for (const Case& c : {Case{"allow", false, "allow", true}, Case{"cancel", false, "cancel", false},
                          Case{"auto-approve", true, "", true}}) {
        SCOPED_TRACE(c.name);
        SocialWorld world(c.autoApprove);
        auto client = world.client();
        client->init(APP_ID, [](auto&&, auto&&) {});
        LoginOutcome out;
        FakeWebView view;
        client->login(out.callback(), PERMISSIONS, view);
        out.asked();
        MiniBrowser browser(view);
        browser.start();
        if (*c.button)
            browser.press(c.button);
        ASSERT_TRUE(out.arrived());
        EXPECT_FALSE(out.inside);

        // The redirect address is where the answer is read; the view is never let through to it.
        ASSERT_FALSE(browser.refused.isEmpty());
        EXPECT_TRUE(browser.refused.last().startsWith(world.stub->baseUrl() + "/login_success#"));
        EXPECT_FALSE(view.attached) << "the page comes off the screen when the login ends";
        EXPECT_EQ(out.result.has_value(), c.loggedIn) << out.failure.toStdString();
        if (c.loggedIn) {
            const QString token = fragmentValue(browser.refused.last(), "access_token");
            EXPECT_FALSE(token.isEmpty());
            EXPECT_EQ(out.result->accessToken, token);
            EXPECT_EQ(out.result->expiresAtMs, world.nowMs + 60LL * 24 * 3600 * 1000);
            EXPECT_EQ(client->accessToken(), token);
            ASSERT_EQ(world.store.secrets.size(), 1);
            EXPECT_TRUE(world.store.secrets.first().contains(token));
        } else {
            EXPECT_TRUE(client->accessToken().isEmpty());
            EXPECT_TRUE(world.store.secrets.isEmpty());
        }
    }
}

// Addresses that reach the redirect but are not this login's answer: each ends the login with nothing.
TEST(SocialLogin, AnAnswerThatIsNotThisLoginsGivesNoLogin) {
    struct Case {
        const char* name;
        QString tail; // after the redirect address; STATE stands for the login's own state
    };
    const std::vector<Case> cases{
        {"another state", "#access_token=TAKEN&expires_in=3600&state=0123456789abcdef0123456789abcdef"},
        {"no state", "#access_token=TAKEN&expires_in=3600"},
        {"an error", "#error=access_denied&error_reason=user_denied&state=STATE"},
        {"an error beside a token", "#access_token=TAKEN&error=server_error&state=STATE"},
        {"an error in the query", "?error=access_denied&state=STATE"},
        {"no token", "#expires_in=3600&state=STATE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialWorld world;
        auto client = world.client();
        client->init(APP_ID, [](auto&&, auto&&) {});
        LoginOutcome out;
        FakeWebView view;
        client->login(out.callback(), PERMISSIONS, view);
        const QString state = QUrlQuery(QUrl(view.addresses.first())).queryItemValue("state");
        QString tail = c.tail;
        const QString redirect = world.stub->baseUrl() + "/login_success" + tail.replace("STATE", state);
        EXPECT_FALSE(view.navigation(redirect));
        ASSERT_TRUE(out.arrived());
        EXPECT_FALSE(out.result.has_value());
        EXPECT_FALSE(out.failure.contains("TAKEN"));
        EXPECT_TRUE(client->accessToken().isEmpty());
        EXPECT_TRUE(world.store.secrets.isEmpty());
        // Once ended, the view goes nowhere, not even to the dialog.
        EXPECT_FALSE(view.navigation(view.addresses.first()));
    }
}

TEST(SocialLogin, TheViewGoesToTheDialogHostOnly) {
    SocialWorld world;
    QTcpServer elsewhere; // another port on the same machine
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost));
    auto client = world.client();
    client->init(APP_ID, [](auto&&, auto&&) {});
    LoginOutcome out;
    FakeWebView view;
    client->login(out.callback(), PERMISSIONS, view);
    MiniBrowser browser(view);
    browser.start();
    const QString base = world.stub->baseUrl();
    const QString port = QString::number(QUrl(base).port());
    const QString answer = "/login_success#access_token=STOLEN&expires_in=60&state=" +
                           QUrlQuery(QUrl(view.addresses.first())).queryItemValue("state");

    for (const QString& address : {
             QStringLiteral("https://www.example.org/"),
             QStringLiteral("http://127.0.0.1:%1/dialog/oauth").arg(elsewhere.serverPort()),
             "https://127.0.0.1:" + port + "/dialog/oauth", // another scheme
             "http://localhost:" + port + answer,           // the answer at another host name
             "http://127.0.0.1:" + port + ".example.org" + answer,
             "http://127.0.0.1:" + port + "@example.org" + answer,
             QStringLiteral("http://127.0.0.1:%1").arg(elsewhere.serverPort()) + answer,
             QStringLiteral("javascript:alert(1)"),
             QStringLiteral("data:text/html,<p>hi"),
             QStringLiteral("file:///etc/passwd"),
             QStringLiteral("about:blank"),
         })
        EXPECT_FALSE(view.navigation(address)) << address.toStdString();
    // Elsewhere on the dialog host is the dialog's own business.
    EXPECT_TRUE(view.navigation(base + "/dialog/oauth/allow?state=x"));

    // Nothing of that was an answer: the login still waits, and the real answer ends it.
    QCoreApplication::processEvents(); // anything already on its way arrives
    EXPECT_FALSE(out.called);
    EXPECT_TRUE(client->accessToken().isEmpty());
    browser.press("allow");
    ASSERT_TRUE(out.arrived());
    ASSERT_TRUE(out.result.has_value()) << out.failure.toStdString();
    EXPECT_NE(out.result->accessToken, "STOLEN");
}

TEST(SocialLogin, ANewLoginEndsTheOneBeforeIt) {
    SocialWorld world;
    auto client = world.client();
    client->init(APP_ID, [](auto&&, auto&&) {});
    LoginOutcome first;
    FakeWebView view;
    client->login(first.callback(), PERMISSIONS, view);
    MiniBrowser(view).start();
    LoginOutcome second;
    client->login(second.callback(), PERMISSIONS, view);
    ASSERT_TRUE(first.arrived());
    EXPECT_FALSE(first.result.has_value());

    MiniBrowser now(view);
    now.start();
    now.press("allow");
    ASSERT_TRUE(second.arrived());
    EXPECT_TRUE(second.result.has_value()) << second.failure.toStdString();
}

// Init: a login kept from before is checked with the service once, and forgotten when it no longer holds.
TEST(SocialInit, AStoredLoginIsCheckedWithTheService) {
    struct Case {
        const char* name;
        qint64 laterMs;      // how long after the login the app starts again
        bool serviceForgets; // the service restarted and knows the token no more
        bool loggedIn;
        int meRequests;
    };
    const qint64 day = 24LL * 3600 * 1000;
    for (const Case& c : {Case{"valid", day, false, true, 1}, Case{"expired", 61 * day, false, false, 0},
                          Case{"refused", day, true, false, 1}}) {
        SCOPED_TRACE(c.name);
        SocialWorld world;
        QString token;
        {
            auto before = world.client();
            before->init(APP_ID, [](auto&&, auto&&) {});
            const LoginOutcome made = world.login(*before);
            ASSERT_TRUE(made.result.has_value());
            token = made.result->accessToken;
        }
        if (c.serviceForgets)
            world.start(false); // same address, no token known
        world.nowMs += c.laterMs;
        const int seen = world.stub->graphRequests();

        auto client = world.client();
        LoginOutcome out;
        client->init(APP_ID, out.callback());
        out.asked();
        ASSERT_TRUE(out.arrived());
        EXPECT_FALSE(out.inside);
        EXPECT_EQ(out.result.has_value(), c.loggedIn) << out.failure.toStdString();
        EXPECT_EQ(world.stub->graphRequests() - seen, c.meRequests);
        EXPECT_FALSE(out.failure.contains(token));
        if (c.loggedIn) {
            EXPECT_EQ(out.result->accessToken, token);
            EXPECT_EQ(client->accessToken(), token);
            EXPECT_EQ(world.store.secrets.size(), 1);
        } else {
            EXPECT_TRUE(client->accessToken().isEmpty());
            EXPECT_TRUE(world.store.secrets.isEmpty()) << "a login that no longer holds is forgotten";
        }
    }
}

TEST(SocialInit, NothingStoredGivesNoLoginWithoutAskingTheService) {
    SocialWorld world;
    auto client = world.client();
    LoginOutcome out;
    client->init(APP_ID, out.callback());
    out.asked();
    ASSERT_TRUE(out.arrived());
    EXPECT_FALSE(out.inside);
    EXPECT_FALSE(out.result.has_value());
    EXPECT_EQ(world.stub->graphRequests(), 0);
}

TEST(SocialInit, ALoginIsKeptPerServiceAndOutlivesAServiceThatCannotBeReached) {
    SocialWorld world;
    {
        auto client = world.client();
        client->init(APP_ID, [](auto&&, auto&&) {});
        ASSERT_TRUE(world.login(*client).result.has_value());
    }
    ASSERT_EQ(world.store.secrets.size(), 1);

    // The same store seen by a client of another Graph host: the token is not offered to it.
    QTcpServer silent; // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    NetworkSocialClient other(
        &world.network, world.store,
        world.optionsFor(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()), 300));
    LoginOutcome none;
    other.init(APP_ID, none.callback());
    ASSERT_TRUE(none.arrived());
    EXPECT_FALSE(none.result.has_value());
    EXPECT_FALSE(silent.hasPendingConnections()) << "nothing was sent to the other host";

    // The service gone (nothing listens on its port any more): no login now, but the login is kept for
    // when the service answers again.
    const QString base = world.stub->baseUrl();
    world.stub.reset();
    NetworkSocialClient client(&world.network, world.store, world.optionsFor(base, 300));
    LoginOutcome out;
    client.init(APP_ID, out.callback());
    ASSERT_TRUE(out.arrived());
    EXPECT_FALSE(out.result.has_value());
    EXPECT_TRUE(client.accessToken().isEmpty());
    EXPECT_EQ(world.store.secrets.size(), 1);
}
