// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests share: a real window over the Qt ports that can run offscreen (the banner, WebEngine
// pages) and fakes for the rest, at one density, and helpers to wait, find items and save screenshots into
// <build>/screenshots for a look.
#include "Brightleaf.h"
#include "convertor/XMLConvertor.h"
#include "qt/BannerAdExtension.h"
#include "qt/QtWebView.h"
#include "support/EventLoop.h"
#include "support/FakeSocialClient.h"
#include "support/TestServices.h"
#include "views/ReadingView.h"
#include "views/ViewNavigator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSet>
#include <gtest/gtest.h>

namespace bl::test {

inline void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

inline QString shotPath(const QString& name) {
    QDir().mkpath(test::binaryDir() + "/screenshots");
    return test::binaryDir() + "/screenshots/" + name + ".png";
}

// An item of the scene by its object name, searched through the visual tree (a loaded screen's items are not
// QObject children of the window's).
inline QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// For a look through the accessibility tree under a real display: BRIGHTLEAF_HOLD_MS keeps the screen up.
inline void holdForALook() {
    if (const int hold = qEnvironmentVariableIntValue("BRIGHTLEAF_HOLD_MS"); hold > 0)
        settle(hold);
}

inline int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// The app in a real window at the density of the test's parameter (160, 240 or 320), on the phone size of
// that density, with the ad bridge made and the splash gone. openGuide pushes a reading screen on a corpus
// guide.
class DensityWindowTest : public ::testing::TestWithParam<int> {
protected:
    std::unique_ptr<BannerAdExtension> bannerSide;
    QtWebViewFactory webViews;
    FakeSocialClient social; // answered by hand by the tests that check in
    TestWorld world;
    BannerAdExtension& banner = *(bannerSide = std::make_unique<BannerAdExtension>(world.scheduler));
    Services& services = (world.ports.adExtension = &banner, world.ports.webViews = &webViews,
                          world.ports.social = &social, world.make());
    Brightleaf shell{services};
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;
    int dpi = GetParam();
    int height = dpi == 160 ? 480 : dpi == 240 ? 800 : 1280;
    int width = dpi == 160 ? 320 : dpi == 240 ? 480 : 720;

    // The system the device reports; a fixture may stand for another.
    virtual QString osDescription() const { return QStringLiteral("Linux"); }

    void SetUp() override {
        QQuickStyle::setStyle("Basic");
        shell.preinitialize({osDescription(), height, dpi});
        engine.addImportPath("qrc:/qt/qml");
        engine.rootContext()->setContextProperty("app", &shell);
        engine.rootContext()->setContextProperty("screenHeight", height);
        engine.rootContext()->setContextProperty("screenWidth", width);
        engine.rootContext()->setContextProperty("dpiScale", dpi / 160.0);
        engine.rootContext()->setContextProperty("adBanner", &banner);
        engine.load(QUrl("qrc:/qt/qml/Brightleaf/Main.qml"));
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        shell.applicationComplete();
        world.scheduler.advance(Brightleaf::SPLASH_MS); // the ad bridge is made on the way
        settle(400);
    }

    ReadingView* openGuide(const QString& path, const QString& label) {
        QFile f(sourceDir() + "/content/brightleaf/assets/xml/" + path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        GuideParseResult parsed = parseGuide(QString::fromUtf8(f.readAll()));
        auto td = std::make_shared<TocData>();
        td->document = parsed.document;
        td->contents = buildContents(*parsed.document, services.instance<XMLConvertor>());
        for (int i = 0; i < td->contents.size(); ++i)
            if (td->contents.at(i)->label == label)
                td->xml = td->contents.at(i)->data;
        auto data = std::make_shared<ViewData>();
        data->set("td", QVariant::fromValue(TocDataPtr(td)));
        data->set("url", path);
        shell.blTab().pushView<ReadingView>(data);
        auto* view = qobject_cast<ReadingView*>(shell.blTab().activeView());
        EXPECT_TRUE(waitFor([&] {
            auto* web = dynamic_cast<QtWebView*>(view->webView());
            return web && !web->isLoading();
        }));
        world.scheduler.advance(BannerAdExtension::ANSWER_DELAY_MS);
        settle(800);
        return view;
    }
    QString shot(const char* name) { return shotPath(QString("%1-%2").arg(name).arg(dpi)); }
};

} // namespace bl::test
