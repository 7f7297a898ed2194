// SPDX-License-Identifier: GPL-3.0-or-later
// The login page in a real browser engine, offscreen: LoginWebView over the Qt port, the client deciding its
// navigations, and the stand-in's dialog answered by a press of its buttons.
#include "SocialWorld.h"
#include "qt/QtWebView.h"

#include <QJSValue>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWebEngineProfile>
#include <QTcpServer>
#include <QWebEngineNavigationRequest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrightleafPlugin)

using namespace bl;
using namespace bl::test;

namespace {

// Every navigation the item asked about, as the engine put it.
class NavigationRecorder : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl url;
        QWebEngineNavigationRequest::NavigationType type;
    };
    std::vector<Request> requests;
    bool saw(const QString& prefix) const {
        return std::any_of(requests.begin(), requests.end(),
                           [&](const Request& r) { return r.url.toString().startsWith(prefix); });
    }

public slots:
    void navigation(QWebEngineNavigationRequest* r) { requests.push_back({r->url(), r->navigationType()}); }
};

// The login item on a window of its own, over a Qt port the client drives.
class LoginPage {
public:
    LoginPage() { port.setViewPort(QRect(0, 0, 480, 800)); }

    void show() {
        static const bool styled = (QQuickStyle::setStyle("Basic"), true);
        (void)styled;
        window = std::make_unique<QQuickView>();
        window->engine()->addImportPath("qrc:/qt/qml");
        window->setInitialProperties({{"port", QVariant::fromValue<QObject*>(&port)}});
        window->setSource(QUrl("qrc:/qt/qml/Brightleaf/components/LoginWebView.qml"));
        for (const QQmlError& e : window->errors())
            ADD_FAILURE() << e.toString().toStdString();
        window->resize(480, 800);
        window->show();
        web = window->rootObject();
        ASSERT_NE(web, nullptr);
        QObject::connect(web, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)), &navigations,
                         SLOT(navigation(QWebEngineNavigationRequest*)));
    }

    QVariant js(const QString& script) {
        QQmlEngine* engine = qmlEngine(web);
        QJSValue answer = engine->newObject();
        QJSValue callback =
            engine->evaluate("(function(a) { return function(v) { a.done = true; a.value = v; }; })")
                .call({answer});
        QMetaObject::invokeMethod(web, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback));
        EXPECT_TRUE(waitFor([&] { return answer.property("done").toBool(); })) << script.toStdString();
        return answer.property("value").toVariant();
    }
    bool showsTheDialog() {
        return waitFor([&] {
            return port.loadedAddress().path() == "/dialog/oauth" &&
                   js("document.getElementById('allow') !== null").toBool();
        });
    }

    QtWebView port;
    NavigationRecorder navigations;
    QQuickItem* web = nullptr;
    std::unique_ptr<QQuickView> window; // goes first: the item lets go of the port before it goes
};

class QuietServer {
public:
    QuietServer() {
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [this] { ++connections; });
    }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;
    int connections = 0;
};

} // namespace

TEST(LoginWebView, TheDialogIsAnsweredInTheEngineAndNothingLeavesTheDialogHost) {
    struct Case {
        const char* button;
        bool loggedIn;
    };
    for (const Case& c : {Case{"allow", true}, Case{"cancel", false}}) {
        SCOPED_TRACE(c.button);
        SocialWorld world;
        auto client = world.client();
        client->init(APP_ID, [](auto&&, auto&&) {});
        StderrCapture log; // the engine's own lines too
        LoginPage page;
        LoginOutcome out;
        // Asked for before the item exists, as a screen does when it makes its view.
        client->login(out.callback(), PERMISSIONS, page.port);
        page.show();
        ASSERT_TRUE(page.showsTheDialog()) << page.port.loadedAddress().toString().toStdString();
        EXPECT_TRUE(page.web->isVisible());

        QQuickWebEngineProfile* profile = page.web->property("profile").value<QQuickWebEngineProfile*>();
        ASSERT_NE(profile, nullptr);
        EXPECT_TRUE(profile->isOffTheRecord());
        EXPECT_NE(profile, QQuickWebEngineProfile::defaultProfile()) << "a profile of its own";

        // The page trying to go elsewhere is stopped before a byte leaves for there.
        QuietServer elsewhere;
        page.js("location.href = '" + elsewhere.root() + "/away'");
        ASSERT_TRUE(waitFor([&] { return page.navigations.saw(elsewhere.root()); }));
        EXPECT_EQ(page.js("location.pathname").toString(), "/dialog/oauth");

        page.js(QStringLiteral("document.getElementById('%1').click()").arg(c.button));
        ASSERT_TRUE(out.arrived());
        EXPECT_EQ(out.result.has_value(), c.loggedIn) << out.failure.toStdString();
        if (c.loggedIn) {
            EXPECT_EQ(out.result->accessToken, client->accessToken());
            log.stop();
            EXPECT_FALSE(log.text().contains(client->accessToken())) << log.text().toStdString();
        }
        // The engine was sent to the redirect and held back: the answer was read from the address alone.
        EXPECT_TRUE(page.navigations.saw(world.stub->baseUrl() + "/login_success#"));
        EXPECT_NE(page.js("location.pathname").toString(), "/login_success");
        EXPECT_FALSE(page.port.isAttached());
        EXPECT_FALSE(page.web->isVisible()) << "the page is off the screen once the login ends";
        EXPECT_EQ(elsewhere.connections, 0);
    }
}

#include "LoginWebViewTests.moc"
