// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a person sees it, offscreen: screenshots land in <build>/screenshots for a look.
#include "Brightleaf.h"
#include "ane/AdMarvel.h"
#include "convertor/XMLConvertor.h"
#include "qt/BannerAdExtension.h"
#include "qt/QtWebView.h"
#include "support/EventLoop.h"
#include "support/TestServices.h"
#include "ui/WindowWorld.h"
#include "views/BrightleafView.h"
#include "views/CategoryView.h"
#include "views/ReadingView.h"
#include "views/TitlesByAuthorView.h"
#include "views/TocView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Runs the app shell in a real window and checks the state of its screen objects, with a few
// checks on the scene's items, saving a grab at each stage. One fixture has a fixed size and
// starts with the splash still up; the other runs at three densities with the splash already gone.
// Two clocks are at work: the app's delayed work and loader answers wait for the fake scheduler,
// while layout, painting and web pages need the real event loop, which settle() and waitFor()
// turn. So a test usually acts, moves the scheduler, settles, and only then grabs or reads items.
Q_IMPORT_QML_PLUGIN(BrightleafPlugin)

using namespace bl;

using namespace bl::test;

namespace {

class WindowTest : public ::testing::Test {
protected:
    std::unique_ptr<BannerAdExtension> bannerSide; // outlives the services whose ad bridge calls it
    test::TestWorld world;
    // The banner needs the scheduler inside world, yet its owner must be declared before world to
    // outlive it. So bannerSide starts empty and is filled here, once world exists. Reordering
    // these members breaks one side or the other.
    BannerAdExtension& banner = *(bannerSide = std::make_unique<BannerAdExtension>(world.scheduler));
    // The comma expression puts the banner into the ports before make() builds the services from
    // them.
    Services& services = (world.ports.adExtension = &banner, world.make());
    Brightleaf shell{services};
    // Declared after shell, so the engine and its QML items are destroyed while the "app" object
    // they bind to still exists.
    QQmlApplicationEngine engine;
    QQuickWindow* window = nullptr;

    void SetUp() override {
        // Qt Quick Controls takes its style when first loaded, so this has to come before
        // engine.load().
        QQuickStyle::setStyle("Basic");
        shell.preinitialize({"Linux", 800, 160});
        engine.addImportPath("qrc:/qt/qml");
        // Main.qml evaluates its bindings during load(), so the context properties must be in
        // place by then. The scale of 1.0 matches the density of 160 given to the shell.
        engine.rootContext()->setContextProperty("app", &shell);
        engine.rootContext()->setContextProperty("screenHeight", 800);
        engine.rootContext()->setContextProperty("screenWidth", 480);
        engine.rootContext()->setContextProperty("dpiScale", 1.0);
        engine.rootContext()->setContextProperty("adBanner", &banner);
        engine.load(QUrl("qrc:/qt/qml/Brightleaf/Main.qml"));
        // load() returns nothing; a QML error shows only as an empty list of root objects. A fatal
        // failure in SetUp also keeps the test body from running with a null window.
        ASSERT_FALSE(engine.rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_NE(window, nullptr);
        // The scheduler is not advanced here, unlike in the density fixture, so each test decides
        // when the splash ends.
        shell.applicationComplete();
    }
};

} // namespace

TEST_F(WindowTest, SplashThenTabsWithTheirScreens) {
    settle();
    const QImage splash = window->grabWindow();
    splash.save(shotPath("splash"));
    EXPECT_TRUE(shell.splashVisible());

    // The settle() above spent real time only; the splash goes when the fake clock reaches its
    // length.
    world.scheduler.advance(Brightleaf::SPLASH_MS);
    settle(600);
    const QImage first = window->grabWindow();
    first.save(shotPath("tab-brightleaf"));
    EXPECT_FALSE(shell.splashVisible());
    // Samples every seventh pixel both ways; a blank or evenly filled window would give one
    // colour.
    EXPECT_GT(distinctColours(first), 3);

    shell.selectTab(2);
    settle(400);
    window->grabWindow().save(shotPath("tab-my-library"));
    EXPECT_TRUE(shell.favoritesTab().activeView()->isActive());

    shell.searchKey(); // pushes onto the product tab, which is not shown
    shell.selectTab(0);
    settle(400);
    window->grabWindow().save(shotPath("search-pushed"));
    // The first screen and the search screen pushed over it while another tab was showing.
    EXPECT_EQ(shell.blTab().length(), 2);
}

TEST_F(WindowTest, TheHouseBannerAppearsWhereTheBridgePutsIt) {
    world.scheduler.advance(Brightleaf::SPLASH_MS); // the bridge is made at 500 ms
    AdMarvel* ads = shell.adMarvel();
    ASSERT_NE(ads, nullptr);
    // In the window of 800 the banner's top is at 800 - 58 - 50 = 692 and its bottom at 742,
    // leaving 58 below it.
    ads->showAdView(0, 800 - 58 - 50, 480, 50); // just above the tab bar
    world.scheduler.advance(BannerAdExtension::ANSWER_DELAY_MS);
    settle(600);
    EXPECT_TRUE(banner.shown());
    EXPECT_TRUE(banner.loaded());
    window->grabWindow().save(shotPath("house-banner"));
    // Hiding takes effect within the call, so neither the scheduler nor the event loop has to run
    // before the check.
    ads->hideAdView();
    EXPECT_FALSE(banner.shown());
}

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own to
// instantiate.
class ReadingWindowTest : public DensityWindowTest {};

} // namespace

TEST_P(ReadingWindowTest, ASummarySectionTheQuizAndTheQuickMenu) {
    ReadingView* view = openGuide("lit/frankenstein/frankenstein.xml", "Plot Overview");
    EXPECT_EQ(view->section(), "Plot Overview");
    // Fails only if going back is enabled on the very first section; on a later section it holds
    // either way.
    EXPECT_FALSE(view->previousEnabled() && view->sectionIndex() == 0);
    window->grabWindow().save(shot("reading-summary"));
    holdForALook();

    view->next();
    // The page loads in the web engine in real time, so this waits on the event loop; advancing
    // the scheduler would not finish it.
    EXPECT_TRUE(test::waitFor([&] { return !view->pageLoading(); }));
    settle(600);
    window->grabWindow().save(shot("reading-next"));

    shell.menuKey();
    settle(300);
    EXPECT_TRUE(view->menuShown());
    window->grabWindow().save(shot("quick-menu"));
    // With the menu open the back key closes the menu and leaves the reading screen in place;
    // goBack() below is what leaves it.
    shell.backKey();
    EXPECT_FALSE(view->menuShown());

    view->goBack();
    ReadingView* quiz = openGuide("lit/frankenstein/frankenstein.xml", "Quiz");
    EXPECT_TRUE(quiz->isQuiz());
    window->grabWindow().save(shot("reading-quiz"));

    // The shared alert, over the first screen with the tab bar back.
    quiz->goBack();
    View* subjects = shell.blTab().activeView();
    subjects->dialog()->show("welcome", "Welcome to Brightleaf",
                             "Study guides to the classics, ready for reading offline.",
                             {"Later", "Start reading"});
    settle(400);
    window->grabWindow().save(shot("alert"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, so the alert can be checked at once.
    QCoreApplication::sendEvent(window, &esc);
    EXPECT_TRUE(subjects->dialog()->isOpen()) << "nothing in the window closes it by itself";
}

TEST_P(ReadingWindowTest, TheContentsTheirWindowsAndTheErrorPanel) {
    const QString path = "lit/frankenstein/frankenstein.xml";
    QFile f(test::sourceDir() + "/content/brightleaf/assets/xml/" + path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The loader is keyed by the full address, while the record below carries only the path
    // relative to SERVER_ROOT.
    world.loader.serve(services.config().SERVER_ROOT + path, QString::fromUtf8(f.readAll()));
    auto record = std::make_shared<ViewData>(ViewData{{"title", "Frankenstein"},
                                                      {"author", "Mary W. Shelley"},
                                                      {"back", "Title"},
                                                      {"url", path},
                                                      {"dataUrl", path}});
    shell.blTab().pushView<TocView>(record);
    auto* toc = qobject_cast<TocView*>(shell.blTab().activeView());
    // Only the Qt loop turns here. The served answer waits for runPending(), which keeps the
    // loading state up for the grab.
    settle(200);
    window->grabWindow().save(shot("toc-loading"));
    world.scheduler.runPending();
    settle(500);
    ASSERT_TRUE(toc->model()->hasData());
    window->grabWindow().save(shot("toc"));
    holdForALook();

    toc->favoritesClicked();
    world.scheduler.runPending();
    settle(300);
    EXPECT_TRUE(toc->dialog()->isOpen());
    window->grabWindow().save(shot("toc-kept"));
    toc->dialog()->press(1);

    toc->shareClicked();
    settle(300);
    EXPECT_TRUE(toc->shareWindow()->isOpen());
    window->grabWindow().save(shot("share-window"));
    // Closes the share window only; the contents screen stays and takes the selection below.
    shell.backKey();
    EXPECT_FALSE(toc->shareWindow()->isOpen());

    // A chosen entry leads into reading.
    toc->onItemSelected(4);
    auto* reading = qobject_cast<ReadingView*>(shell.blTab().activeView());
    ASSERT_NE(reading, nullptr);
    EXPECT_TRUE(test::waitFor([&] { return !reading->pageLoading(); }));
    reading->goBack();

    // Nothing is served for this path, so the read fails once the scheduler runs and the model
    // ends in its error state.
    auto missing = std::make_shared<ViewData>(ViewData{{"title", "Lost"},
                                                       {"back", "Title"},
                                                       {"url", "lit/lost/lost.xml"},
                                                       {"dataUrl", "lit/lost/lost.xml"}});
    shell.blTab().pushView<TocView>(missing);
    world.scheduler.runPending();
    settle(400);
    EXPECT_EQ(qobject_cast<TocView*>(shell.blTab().activeView())->model()->stateText(), "error");
    window->grabWindow().save(shot("toc-error"));
}

TEST_P(ReadingWindowTest, TheCatalogueBySubjectTitleAndAuthor) {
    auto* subjects = qobject_cast<BrightleafView*>(shell.blTab().activeView());
    ASSERT_NE(subjects, nullptr);
    EXPECT_TRUE(subjects->dialog()->isOpen());
    window->grabWindow().save(shot("subjects-welcome"));
    // The welcome alert has to be answered first, or it would stand over the subjects in the next
    // grab.
    subjects->dialog()->press(0);
    settle(300);
    window->grabWindow().save(shot("subjects"));

    QFile f(test::sourceDir() + "/assets/catalogs/lit_content.xml");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    world.loader.serve(services.config().assetUrl("catalogs/lit_content.xml"),
                       QString::fromUtf8(f.readAll()));
    subjects->onSubjectSelected(0);
    auto* category = qobject_cast<CategoryView*>(shell.blTab().activeView());
    ASSERT_NE(category, nullptr);
    settle(200);
    window->grabWindow().save(shot("category-loading"));
    world.scheduler.runPending();
    // Gives the banner its answer time, so that the grab does not catch it halfway.
    world.scheduler.advance(BannerAdExtension::ANSWER_DELAY_MS);
    settle(500);
    ASSERT_GT(category->list()->count(), 0);
    window->grabWindow().save(shot("category-titles"));

    // A list that fits on the screen does not move for a letter.
    auto* list = findItem(window->contentItem(), "categoryList");
    ASSERT_NE(list, nullptr);
    Alphabet* strip = category->alphabet();
    // Two whole steps of symbol and gap past beforeP(), plus 1, put the touch just inside the
    // third symbol's place instead of on its edge.
    strip->mouseDown(strip->beforeP() + 2 * (strip->symbolHeight() + strip->vGap()) + 1,
                     strip->stripHeight());
    EXPECT_TRUE(category->bandShown()) << "the band, while the finger is on the strip";
    settle(300);
    // A list view's content need not start at 0, so resting at the top means contentY equals
    // originY.
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal());
    window->grabWindow().save(shot("category-band"));
    strip->mouseUp();
    EXPECT_FALSE(category->bandShown());

    category->showAuthors();
    settle(300);
    window->grabWindow().save(shot("category-authors"));
    holdForALook();

    // Row 0 is an author here only because showAuthors() came first; the choice therefore opens
    // that author's titles.
    category->onRowSelected(0);
    ASSERT_NE(qobject_cast<TitlesByAuthorView*>(shell.blTab().activeView()), nullptr);
    settle(400);
    window->grabWindow().save(shot("titles-by-author"));

    // A long list: a letter brings its first row to the top, and the last letters stop at the list's end.
    QString items = "<items>";
    // Makes 26 letters with 3 titles each, 78 rows in alphabetical order, which the row arithmetic
    // below relies on.
    for (char c = 'A'; c <= 'Z'; ++c)
        for (int i = 0; i < 3; ++i)
            items += QString("<item><name>g.xml</name><folder>g%1%2</folder><author>Author %1</author>"
                             "<title>%1x Guide %2</title><parent>lit</parent></item>")
                         .arg(QChar(c))
                         .arg(i);
    world.loader.serve(services.config().assetUrl("catalogs/long.xml"), items + "</items>");
    shell.blTab().pushView<CategoryView>(
        std::make_shared<ViewData>(ViewData{{"title", "Long"}, {"dataUrl", "catalogs/long.xml"}}));
    auto* longList = qobject_cast<CategoryView*>(shell.blTab().activeView());
    world.scheduler.runPending();
    settle(400);
    // Looked up again because the item found earlier belongs to the previous category screen.
    auto* view = findItem(window->contentItem(), "categoryList");
    ASSERT_NE(view, nullptr);
    longList->letterSelected("C");
    settle(200);
    const qreal rowHeight = view->property("contentHeight").toReal() / 78;
    // A and B fill rows 0 to 5, so the first C title is row 6 and its top lies 6 row heights down.
    // The tolerance of 1 absorbs rounding.
    EXPECT_NEAR(view->property("contentY").toReal() - view->property("originY").toReal(), 6 * rowHeight, 1.0);
    longList->letterSelected("Z");
    settle(200);
    // Z starts at row 75 with only three rows left, too few to fill the view, so the list stops
    // where its last row meets the bottom edge.
    const qreal end = view->property("contentHeight").toReal() - view->height();
    EXPECT_NEAR(view->property("contentY").toReal() - view->property("originY").toReal(), end, 1.0);
    window->grabWindow().save(shot("category-jump-end"));
}

// Each test runs on 320x480, 480x800 and 720x1280 in turn; shot() adds the density to the file
// name, so the runs do not overwrite each other's images.
INSTANTIATE_TEST_SUITE_P(Densities, ReadingWindowTest, ::testing::Values(160, 240, 320));
