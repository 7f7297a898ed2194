// The window as a person sees it, offscreen: screenshots land in <build>/screenshots for a look.
#include <QDir>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "Brightleaf.h"
#include "support/TestServices.h"

Q_IMPORT_QML_PLUGIN(BrightleafPlugin)

using namespace bl;

namespace {

void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QString shotPath(const QString& name) {
    QDir().mkpath(test::binaryDir() + "/screenshots");
    return test::binaryDir() + "/screenshots/" + name + ".png";
}

int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

class WindowTest : public ::testing::Test {
protected:
    test::TestWorld world;
    Services& services = world.make();
    Brightleaf shell{services};
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    void SetUp() override {
        QQuickStyle::setStyle("Basic");
        shell.preinitialize({"Linux", 800, 160});
        engine.addImportPath("qrc:/qt/qml");
        engine.rootContext()->setContextProperty("app", &shell);
        engine.rootContext()->setContextProperty("screenHeight", 800);
        engine.rootContext()->setContextProperty("screenWidth", 480);
        engine.rootContext()->setContextProperty("dpiScale", 1.0);
        engine.load(QUrl("qrc:/qt/qml/Brightleaf/Main.qml"));
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        shell.applicationComplete();
    }
};

} // namespace

TEST_F(WindowTest, SplashThenTabsWithTheirScreens) {
    settle();
    const QImage splash = window->grabWindow();
    splash.save(shotPath("splash"));
    EXPECT_TRUE(shell.splashVisible());

    world.scheduler.advance(Brightleaf::SPLASH_MS);
    settle(600);
    const QImage first = window->grabWindow();
    first.save(shotPath("tab-brightleaf"));
    EXPECT_FALSE(shell.splashVisible());
    EXPECT_GT(distinctColours(first), 3);

    shell.selectTab(2);
    settle(400);
    window->grabWindow().save(shotPath("tab-my-library"));
    EXPECT_TRUE(shell.favoritesTab().activeView()->isActive());

    shell.searchKey(); // pushes onto the product tab, which is not shown
    shell.selectTab(0);
    settle(400);
    window->grabWindow().save(shotPath("search-pushed"));
    EXPECT_EQ(shell.blTab().length(), 2);
}
