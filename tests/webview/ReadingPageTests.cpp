// SPDX-License-Identifier: GPL-3.0-or-later
// The reading screen's page in a real browser engine, offscreen: the real screen object, its QML and the
// guide web view over the Qt port, with a loopback server standing in for the world outside the page.
#include "convertor/ReadingPage.h"
#include "convertor/XMLConvertor.h"
#include "qt/QtWebView.h"
#include "support/EventLoop.h"
#include "support/TestServices.h"
#include "views/ReadingView.h"
#include "views/ViewNavigator.h"

#include <QFile>
#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEngineNavigationRequest>
#include <QWebEnginePage>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(BrightleafPlugin)

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace bl;
using namespace bl::test;

namespace {

const QString GREEN = QStringLiteral("rgb(197, 244, 200)");
const QString RED = QStringLiteral("rgb(241, 204, 205)");
const QString CLEAR = QStringLiteral("transparent");

class BlankView : public View {
    Q_OBJECT
public:
    using View::View;
};

// Every navigation the web view item asks about, as the engine put it.
class NavigationRecorder : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl url;
        bool mainFrame;
        QWebEngineNavigationRequest::NavigationType type;
    };
    std::vector<Request> requests;
    int newWindows = 0;

    void attach(QQuickItem* web) {
        connect(web, SIGNAL(navigationRequested(QWebEngineNavigationRequest*)), this,
                SLOT(navigation(QWebEngineNavigationRequest*)));
        connect(web, SIGNAL(newWindowRequested(QQuickWebEngineNewWindowRequest*)), this, SLOT(newWindow()));
    }
    std::vector<Request> mainFrameDataLoads() const {
        std::vector<Request> out;
        for (const Request& r : requests)
            if (r.mainFrame && r.url.scheme() == "data")
                out.push_back(r);
        return out;
    }

public slots:
    void navigation(QWebEngineNavigationRequest* r) {
        requests.push_back({r->url(), r->isMainFrame(), r->navigationType()});
    }
    void newWindow() { ++newWindows; }
};

// Takes every connection on 127.0.0.1 and answers each with an empty page; nothing the page does should
// ever reach it.
class LoopbackServer {
public:
    LoopbackServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    requests.append(QString::fromLatin1(socket->readAll().split('\r').value(0)));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    int connections = 0;
    QStringList requests; // first lines, for the failure message

private:
    QTcpServer server_;
};

QString corpusGuide(const QString& path) {
    QFile f(sourceDir() + "/content/brightleaf/assets/xml/" + path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}
const QString FRANKENSTEIN = QStringLiteral("lit/frankenstein/frankenstein.xml");

QQuickItem* findWebView(QQuickItem* item) {
    if (!item)
        return nullptr;
    if (item->inherits("QQuickWebEngineView"))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findWebView(child))
            return found;
    return nullptr;
}

// Runs a script in the item's page (beside the port, which only runs statements) and waits for its value.
QVariant evaluate(QQuickItem* web, const QString& script) {
    QQmlEngine* engine = qmlEngine(web);
    QJSValue answer = engine->newObject();
    QJSValue callback = engine
                            ->evaluate(QStringLiteral("(function(a) { return function(v) { a.done = true; "
                                                      "a.value = v; }; })"))
                            .call({answer});
    QMetaObject::invokeMethod(web, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback));
    const bool done = waitFor([&] { return answer.property("done").toBool(); });
    EXPECT_TRUE(done) << "no answer from the page to: " << script.toStdString();
    return answer.property("value").toVariant();
}

// The window the screens are shown in, made by a test after the screen object.
std::unique_ptr<QQuickView> makeWindow(const QUrl& source, const QVariantMap& properties) {
    static const bool styled = (QQuickStyle::setStyle("Basic"), true); // once, before any control is made
    (void)styled;
    auto window = std::make_unique<QQuickView>();
    window->engine()->addImportPath("qrc:/qt/qml");
    window->rootContext()->setContextProperty("dpiScale", 1.0);
    window->setInitialProperties(properties);
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->resize(480, 800);
    window->setSource(source);
    for (const QQmlError& e : window->errors())
        ADD_FAILURE() << e.toString().toStdString();
    window->show();
    return window;
}

// A reading screen pushed on a guide's entry, as the table of contents does, and shown in an offscreen
// window through ReadingView.qml.
class ReadingScreen {
public:
    ReadingScreen(const QString& guide, const QString& label) {
        world_.ports.webViews = &webViews_;
        Services& services = world_.make();
        services.dpi().dpi = 160;
        services.dpi().screenHeight = 800;
        nav_ = std::make_unique<ViewNavigator>(services, "Brightleaf", ViewClass::of<BlankView>());
        nav_->setShown(true);

        GuideParseResult parsed = parseGuide(guide);
        EXPECT_TRUE(parsed.document) << parsed.error.toStdString();
        if (!parsed.document)
            return;
        auto td = std::make_shared<TocData>();
        td->document = parsed.document;
        td->contents = buildContents(*parsed.document, services.instance<XMLConvertor>());
        for (int i = 0; i < td->contents.size(); ++i)
            if (td->contents.at(i)->label == label) {
                td->xml = td->contents.at(i)->data;
                td->section = label;
            }
        EXPECT_FALSE(td->xml.empty()) << "no entry " << label.toStdString();
        auto data = std::make_shared<ViewData>();
        data->set("td", QVariant::fromValue(TocDataPtr(td)));
        data->set("url", FRANKENSTEIN);
        data->set("title", "Frankenstein");
        data->set("author", "Mary Shelley");
        nav_->pushView<ReadingView>(data);
        view = qobject_cast<ReadingView*>(nav_->activeView());

        window_ = makeWindow(QUrl("qrc:/qt/qml/Brightleaf/views/ReadingView.qml"),
                             {{"view", QVariant::fromValue<QObject*>(view)}});
        web = findWebView(window_->rootObject());
        EXPECT_NE(web, nullptr);
        if (web)
            navigations.attach(web);
    }

    // Waits until the port reports the page loaded and the screen has taken it.
    bool loaded() {
        return view && waitFor([&] { return !view->pageLoading(); });
    }
    QVariant js(const QString& script) { return web ? evaluate(web, script) : QVariant(); }
    QString heading() { return js("document.querySelector('h3').innerText").toString(); }
    QString fontSize() { return js("document.body.style.fontSize").toString(); }
    QString marker() {
        return js("document.body.firstChild.id + ' ' + document.body.firstChild.style.display").toString();
    }

    // A click of the mouse at the middle of an element of the page, which the page takes as the reader's.
    void click(const QString& id) {
        const QJsonObject box = QJsonDocument::fromJson(js("JSON.stringify(document.getElementById('" + id +
                                                           "').getBoundingClientRect())")
                                                            .toString()
                                                            .toUtf8())
                                    .object();
        ASSERT_FALSE(box.isEmpty()) << id.toStdString();
        const QPointF inPage(box["x"].toDouble() + box["width"].toDouble() / 2,
                             box["y"].toDouble() + box["height"].toDouble() / 2);
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, web->mapToScene(inPage).toPoint());
    }

    ReadingView* view = nullptr;
    QQuickItem* web = nullptr;
    NavigationRecorder navigations;

private:
    QtWebViewFactory webViews_;
    TestWorld world_;
    std::unique_ptr<ViewNavigator> nav_;
    std::unique_ptr<QQuickView> window_; // goes first: the items let go of the screen before it goes
};

// Everything a reader can see of the quiz, as one JSON object.
const char* const QUIZ_SNAPSHOT = R"((function() {
  var out = {colours: {}, display: {}};
  var blocks = document.querySelectorAll('[id^="LANS."]');
  for (var i = 0; i < blocks.length; i++) out.colours[blocks[i].id] = blocks[i].style.backgroundColor;
  ['btn_submit', 'btn_reset', 'results', 'answers'].forEach(function(id) {
    var e = document.getElementById(id);
    out.display[id] = e ? getComputedStyle(e).display : 'absent';
  });
  out.score = document.getElementById('score').innerText;
  out.disabled = document.querySelectorAll('input[type=radio]:disabled').length;
  out.radios = document.querySelectorAll('input[type=radio]').length;
  return JSON.stringify(out);
})())";

} // namespace

TEST(ReadingPage, TheQuizIsScoredInThePage) {
    ReadingScreen s(corpusGuide(FRANKENSTEIN), "Quiz");
    ASSERT_TRUE(s.loaded());
    EXPECT_TRUE(s.view->isQuiz());
    EXPECT_EQ(s.heading(), "Quiz");
    const int index = s.view->sectionIndex();
    s.js("window.sameDocument = true;");

    // 1: D and 2: A are right, 3: C is wrong (B is right); the other nine are left open.
    for (const char* choice : {"1\"][value=\"D", "2\"][value=\"A", "3\"][value=\"C"})
        s.js(QString("document.querySelector('input[name=\"ANS.%1\"]').click();").arg(choice));
    s.js("document.querySelector('#btn_submit input').click();");

    const QJsonObject quiz = QJsonDocument::fromJson(s.js(QUIZ_SNAPSHOT).toString().toUtf8()).object();
    EXPECT_EQ(quiz["score"].toString(), "You got 2 out of 12 correct.\n( That's 17%.)");
    const QJsonObject colours = quiz["colours"].toObject();
    EXPECT_EQ(colours["LANS.1.3"].toString(), GREEN);
    EXPECT_EQ(colours["LANS.1.0"].toString(), CLEAR);
    EXPECT_EQ(colours["LANS.3.2"].toString(), RED);
    EXPECT_EQ(colours["LANS.3.1"].toString(), GREEN) << "the right answer shows beside the wrong one";
    EXPECT_EQ(colours["LANS.12.3"].toString(), GREEN) << "and where nothing was chosen";
    EXPECT_EQ(quiz["disabled"].toInt(), quiz["radios"].toInt());
    EXPECT_EQ(quiz["radios"].toInt(), 48);
    const QJsonObject display = quiz["display"].toObject();
    EXPECT_EQ(display["btn_submit"].toString(), "none");
    EXPECT_EQ(display["btn_reset"].toString(), "inline");
    EXPECT_EQ(display["results"].toString(), "inline");
    EXPECT_EQ(display["answers"].toString(), "inline");

    // The check button's form was not sent: the page is the one the screen loaded, on the same section.
    EXPECT_TRUE(s.js("window.sameDocument === true").toBool());
    EXPECT_EQ(s.view->sectionIndex(), index);
    EXPECT_FALSE(s.view->pageLoading());
}

TEST(ReadingPage, TextSizeAndBookmarkReachThePage) {
    ReadingScreen s(corpusGuide(FRANKENSTEIN), "Letters 1–4");
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.heading(), "Letters 1–4");
    EXPECT_EQ(s.fontSize(), "15pt");
    EXPECT_EQ(s.marker(), "bookmark none");

    s.view->larger();
    EXPECT_TRUE(waitFor([&] { return s.fontSize() == "20pt"; }));
    s.view->smaller();
    s.view->smaller();
    EXPECT_TRUE(waitFor([&] { return s.fontSize() == "10pt"; }));

    s.view->toggleBookmark();
    EXPECT_TRUE(waitFor([&] { return s.marker() == "bookmark inline"; }));

    // Away and back: the fresh page is composed at the chosen size, and the stored bookmark shows in it once
    // the screen has asked the database after the load.
    s.view->next();
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.heading(), "Chapters 1–5");
    s.view->previous();
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.heading(), "Letters 1–4");
    EXPECT_EQ(s.fontSize(), "10pt");
    EXPECT_TRUE(waitFor([&] { return s.marker() == "bookmark inline"; })) << s.marker().toStdString();
    EXPECT_TRUE(s.view->bookmarkSelected());

    s.view->toggleBookmark();
    EXPECT_TRUE(waitFor([&] { return s.marker() == "bookmark none"; }));
}

namespace {

// What a guide's markup could try on a reader's device. The converter passes unknown elements, attributes and
// scripts through unchanged, so all of this reaches the page as written (but a tag holding "/i" comes out as
// </i>, which rules out an iframe here). {SERVER} is the loopback server.
const char* const OUTSIDE_GUIDE = R"guide(<?xml version="1.0" encoding="UTF-8"?>
<book id="bl-test-outside"><plotoverview><headchapter>What Happens</headchapter>
<bodytext>A picture from the device <img id="local" src="file:///etc/hostname" onload="window.localPicture = true"/>
and one from the server <img id="remote" src="{SERVER}/picture.png"/>,
<a id="away" href="{SERVER}/link">a link away</a>, <a id="popup" target="_blank" href="{SERVER}/popup">one to a
new window</a> and <button id="opener" onclick="window.opened = window.open('{SERVER}/opened')">a button</button>.</bodytext>
<script>
window.ran = true;
fetch('{SERVER}/fetch').catch(function() {});
var request = new XMLHttpRequest(); request.open('GET', '{SERVER}/xhr'); request.send();
window.scriptOpened = window.open('{SERVER}/script-window');
location.href = '{SERVER}/while-loading';
</script>
<bodytext>The end.</bodytext>
</plotoverview>
<summary><section><headchapter>Next</headchapter><bodytext>Two.</bodytext></section></summary>
</book>
)guide";

QString outsideGuide(const LoopbackServer& server) {
    return QString::fromUtf8(OUTSIDE_GUIDE).replace("{SERVER}", server.root());
}

} // namespace

// The fixture is live: in a plain page with the engine's own profile, its script and elements do reach the
// server, so the silence below is the reading page's sandbox at work.
TEST(PageSandbox, TheOutsideGuideReachesTheServerFromAPlainPage) {
    LoopbackServer server;
    GuideParseResult parsed = parseGuide(outsideGuide(server));
    ASSERT_TRUE(parsed.document);
    XMLConvertor convertor;
    const GuideContents contents = buildContents(*parsed.document, convertor);
    const std::string html = convertor.convertXMLToString(contents.at(0)->data);
    EXPECT_NE(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("onclick="), std::string::npos);

    QWebEnginePage page;
    bool finished = false;
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&] { finished = true; });
    page.setHtml(QString::fromStdString(ReadingPage::compose(html, 15, 160)));
    EXPECT_TRUE(waitFor([&] { return server.connections > 0; }));
    waitFor([&] { return finished; });
}

TEST(PageSandbox, AGuidePageReachesNothingOutsideItself) {
    LoopbackServer server;
    ReadingScreen s(outsideGuide(server), "Plot Overview");
    ASSERT_TRUE(s.loaded());
    const int index = s.view->sectionIndex();
    EXPECT_EQ(s.heading(), "What Happens");
    EXPECT_TRUE(s.js("window.ran === true").toBool()) << "the guide's script runs in the page";
    const QString ownAddress = s.web->property("url").toUrl().toString();

    // Still the page the screen loaded, on its section, with nothing loading.
    auto stayed = [&](const char* after) {
        EXPECT_TRUE(s.js("window.ran === true").toBool()) << after;
        EXPECT_EQ(s.web->property("url").toUrl().toString(), ownAddress) << after;
        EXPECT_EQ(s.view->sectionIndex(), index) << after;
        EXPECT_FALSE(s.view->pageLoading()) << after;
    };
    stayed("loading, while its script changed the location");
    EXPECT_FALSE(s.js("window.localPicture === true").toBool());
    EXPECT_EQ(s.js("document.getElementById('local').naturalWidth").toInt(), 0);
    EXPECT_TRUE(s.js("window.scriptOpened === null").toBool()) << "a script gets no window of its own";

    s.js("document.getElementById('away').click();");
    waitFor([&] { return s.web->property("loading").toBool(); }, 300);
    EXPECT_TRUE(waitFor([&] { return !s.web->property("loading").toBool(); }));
    stayed("a scripted click on the link");

    s.js(QString("location.href = '%1/statement';").arg(server.root()));
    waitFor([&] { return s.web->property("loading").toBool(); }, 300);
    EXPECT_TRUE(waitFor([&] { return !s.web->property("loading").toBool(); }));
    stayed("a location change after loading");

    // The reader's own clicks: with a user gesture the engine does ask for windows, and the view opens none.
    for (const char* id : {"away", "popup", "opener"}) {
        s.click(id);
        waitFor([&] { return s.web->property("loading").toBool(); }, 300);
        EXPECT_TRUE(waitFor([&] { return !s.web->property("loading").toBool(); }));
        stayed(id);
    }
    // The window the button's script asked for was made by the engine and dropped by the view at once.
    EXPECT_TRUE(s.js("window.opened === null || window.opened.closed === true").toBool());

    // Nothing at all reached the server, however long it is given.
    EXPECT_FALSE(waitFor([&] { return server.connections > 0; }, 1500))
        << server.requests.join(", ").toStdString();

    // The only navigation let through is the page's own load: one main-frame data: address per section shown.
    s.view->next();
    ASSERT_TRUE(s.loaded());
    EXPECT_EQ(s.heading(), "Next");
    const auto own = s.navigations.mainFrameDataLoads();
    ASSERT_EQ(own.size(), 2u);
    for (const auto& r : own)
        EXPECT_EQ(r.type, QWebEngineNavigationRequest::TypedNavigation);
    // Every other navigation asked about was one of the page's tries, and the port refused it (above).
    int tries = 0;
    for (const auto& r : s.navigations.requests)
        if (r.url.scheme() != "data") {
            EXPECT_TRUE(r.url.toString().startsWith(server.root())) << r.url.toString().toStdString();
            ++tries;
        }
    EXPECT_GE(tries, 3);
    EXPECT_GE(s.navigations.newWindows, 1) << "the engine asks for the reader's windows; the view opens none";
}

namespace {

// Three short sections; the second holds its own load for a while once the engine has made its document, and
// says so in its title.
const char* const STEPS_GUIDE = R"guide(<book id="bl-test-steps">
<plotoverview><headchapter>One</headchapter><bodytext>First.</bodytext></plotoverview>
<summary>
<section><headchapter>Two</headchapter><bodytext>Second.</bodytext>
<script>document.title = 'two is loading'; var until = Date.now() + 400; while (Math.max(until - Date.now(), 0)) {}</script>
</section>
<section><headchapter>Three</headchapter><bodytext>Third.</bodytext></section>
</summary>
</book>
)guide";

struct StatementCase {
    const char* name;
    bool secondStep;    // next() twice
    bool whileTwoLoads; // the second step once the engine is making the second section's page
    bool bookmark;      // the statement: the bookmark marker instead of the text size
};

void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementsWhileLoading : public ::testing::TestWithParam<StatementCase> {};

} // namespace

// A statement the screen asks for while the next page loads lands in that page: not in the one it replaces
// and not in one the engine has not made yet.
TEST_P(StatementsWhileLoading, LandInTheNewPage) {
    const StatementCase c = GetParam();
    ReadingScreen s(QString::fromUtf8(STEPS_GUIDE), "Plot Overview");
    ASSERT_TRUE(s.loaded());

    s.view->next();
    if (c.secondStep) {
        if (c.whileTwoLoads) {
            ASSERT_TRUE(waitFor([&] { return s.web->property("title").toString() == "two is loading"; }));
        }
        s.view->next();
    }
    if (c.bookmark)
        s.view->toggleBookmark();
    else
        s.view->larger();
    ASSERT_TRUE(s.loaded());

    EXPECT_EQ(s.view->section(), c.secondStep ? "Three" : "Two");
    EXPECT_EQ(s.heading(), s.view->section());
    if (c.bookmark) {
        EXPECT_TRUE(waitFor([&] { return s.marker() == "bookmark inline"; })) << s.marker().toStdString();
    } else {
        EXPECT_TRUE(waitFor([&] { return s.fontSize() == "20pt"; })) << s.fontSize().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, StatementsWhileLoading,
                         ::testing::Values(StatementCase{"OneStep", false, false, false},
                                           StatementCase{"TwoStepsAtOnce", true, false, false},
                                           StatementCase{"SecondStepWhileTheFirstLoads", true, true, false},
                                           StatementCase{"BookmarkWhileTheFirstLoads", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// The port and its web view item alone, without a screen.
class PortAndItem {
public:
    PortAndItem() {
        port.setViewPort({0, 0, 480, 700});
        port.attach();
        port.setLoadFinishedListener([this](bool ok) {
            EXPECT_FALSE(insideLoadString) << "a finished load is reported after the call that asked for it";
            ends.push_back(ok);
        });
        window_ = makeWindow(QUrl("qrc:/qt/qml/Brightleaf/components/GuideWebView.qml"),
                             {{"port", QVariant::fromValue<QObject*>(&port)}});
        web = qobject_cast<QQuickItem*>(window_->rootObject());
    }
    void load(const QString& html) {
        insideLoadString = true;
        port.loadString(html);
        insideLoadString = false;
    }

    QtWebView port;
    QQuickItem* web = nullptr;
    std::vector<bool> ends;
    bool insideLoadString = false;

private:
    std::unique_ptr<QQuickView> window_;
};

struct EndCase {
    const char* name;
    QString page;
    bool ok;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadEnds : public ::testing::TestWithParam<EndCase> {};

QString bigPage() {
    // Every character of the markup is escaped in a data: address, which the engine takes up to 2 MB only.
    QString body;
    for (int i = 0; i < 90000; ++i)
        body += "<p>\"x\" = &lt;y&gt;</p>";
    return ReadingPage::compose(body, 15, 160);
}

} // namespace

// However a page's load ends, the port reports it once, and the view takes the next page and its statements.
TEST_P(LoadEnds, ReportedOnceAndTheViewGoesOn) {
    const EndCase c = GetParam();
    PortAndItem p;
    ASSERT_NE(p.web, nullptr);
    p.load(c.page);
    p.port.runJavaScript("document.title = 'ran';");
    ASSERT_TRUE(waitFor([&] { return !p.ends.empty(); }));
    EXPECT_EQ(p.ends.front(), c.ok);
    if (c.ok) {
        EXPECT_TRUE(waitFor([&] { return evaluate(p.web, "document.title").toString() == "ran"; }));
    }

    p.load(ReadingPage::compose(QStringLiteral("<p id=\"after\">After</p>"), 15, 160));
    p.port.runJavaScript("document.title = 'after';");
    ASSERT_TRUE(waitFor([&] { return p.ends.size() == 2; }));
    EXPECT_TRUE(p.ends.back());
    EXPECT_TRUE(waitFor([&] { return evaluate(p.web, "document.title").toString() == "after"; }));
    EXPECT_EQ(evaluate(p.web, "document.getElementById('after').innerText").toString(), "After");
    waitFor([] { return false; }, 200);
    EXPECT_EQ(p.ends.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LoadEnds,
    ::testing::Values(EndCase{"Plain", ReadingPage::compose(QStringLiteral("<p>Text</p>"), 15, 160), true},
                      EndCase{"StopsItself",
                              ReadingPage::compose(
                                  QStringLiteral("<p>a</p><script>window.stop();</script><p>b</p>"), 15, 160),
                              true},
                      EndCase{"TooLongForADataAddress", bigPage(), false}),
    [](const auto& info) { return std::string(info.param.name); });

#include "ReadingPageTests.moc"
