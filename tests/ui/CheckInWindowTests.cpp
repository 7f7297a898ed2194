// SPDX-License-Identifier: GPL-3.0-or-later
// The check-in as a person sees it, in a real window at the three densities: the Check In screen, the places
// nearby and the post with its alerts. The social client is the recording fake, answered by hand. Shots land
// in <build>/screenshots.
#include "Brightleaf.h"
#include "support/EventLoop.h"
#include "support/FakeSocialClient.h"
#include "ui/WindowWorld.h"
#include "views/CheckInPostView.h"
#include "views/CheckInView.h"
#include "views/NearbyLocationsView.h"

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// Plays a reader's check-in through a real window: log in, choose a place, write a note, confirm
// and post. Taps and keys go in through the window, and results are read from the views, the
// accessible items and the requests the fake client recorded. That client answers only when a test
// calls the stored callback, so the loading and posting states hold still for a shot. It also
// fixes the order: a login must be asked for before login() answers it, and answerSearch() comes
// after that with the JSON below.
const char* PLACES = R"([
  {"id": "2001", "name": "Riverside Public Library", "category": "Library",
   "location": {"latitude": 40.8007, "longitude": -73.9712}},
  {"id": "2002", "name": "Café Lumière", "category": "Café",
   "location": {"latitude": 40.7993, "longitude": -73.9686}},
  {"id": "2003", "name": "Morningside Park", "category": "Park",
   "location": {"latitude": 40.8054, "longitude": -73.9586}},
  {"id": "2004", "name": "The Second Chapter Bookshop and Reading Room on Broadway", "category": "Book store",
   "location": {"latitude": 40.8021, "longitude": -73.9671}},
  {"id": "2005", "name": "Hall of Languages", "category": "College & university",
   "location": {"latitude": 40.8075, "longitude": -73.9626}},
  {"id": "2006", "name": "Law Library Annex", "category": "Library",
   "location": {"latitude": 40.8069, "longitude": -73.9611}}
])";

struct Named {
    QAccessible::Role role;
    QString name;
    QString description;
};

// What a screen reader finds on the window: every shown item that answers as accessible.
std::vector<Named> accessibleItems(QQuickItem* root) {
    std::vector<Named> out;
    // A hidden item ends the walk for its whole subtree.
    if (!root || !root->isVisible())
        return out;
    // An item that is not accessible itself is only passed over; its children are still searched.
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(root))
        if (!a->state().invisible)
            out.push_back({a->role(), a->text(QAccessible::Name), a->text(QAccessible::Description)});
    for (QQuickItem* child : root->childItems())
        for (Named& n : accessibleItems(child))
            out.push_back(std::move(n));
    return out;
}

// Role and name have to match on the same item. A null description, the default, matches any,
// while an empty but non-null one would match only items without a description.
bool hasAccessible(QQuickWindow* window, QAccessible::Role role, const QString& name,
                   const QString& description = QString()) {
    for (const Named& n : accessibleItems(window->contentItem()))
        if (n.role == role && n.name == name && (description.isNull() || n.description == description))
            return true;
    return false;
}

// Typed letter by letter into the item that has the keyboard.
void type(QQuickWindow* window, const char* text) {
    // One key click per char, so this suits plain ASCII text but not a name such as Café.
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

class CheckInWindowTest : public DensityWindowTest {
protected:
    void SetUp() override {
        DensityWindowTest::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so without this
        // check the code below would use a shell that may not be ready.
        if (HasFatalFailure())
            return;
        // The subjects screen greets a first start; a reader who has been greeted goes to the Check In tab.
        if (View* subjects = shell.blTab().activeView(); subjects && subjects->dialog()->isOpen())
            subjects->dialog()->press(0);
        shell.selectTab(3);
        settle(400);
    }
    CheckInView* checkInScreen() { return qobject_cast<CheckInView*>(shell.checkInTab().activeView()); }
    // Answers the latest login request with success, so one must have been made. The token goes
    // into the fake first, to be in place when the callback leads on to the places.
    void login() {
        social.token = "EAAB-window-token";
        social.logins.back()(SocialLogin{social.token, 0}, {});
    }
    // Hands the six places to the latest request, which has to be the search that follows the
    // login.
    void answerSearch() {
        social.requests.back().callback(QJsonValue(QJsonDocument::fromJson(PLACES).array()), {});
    }
    // Turns a size given at 160 dpi into pixels of the tested density, rounded to the nearest: 52
    // becomes 52, 78 and 104 at 160, 240 and 320.
    int scaled(int px) const { return static_cast<int>(std::lround(px * dpi / 160.0)); }
};

// Reports an iPhone system, under which the test expects the tab bar and an on-screen Back button.
class CheckInIosWindowTest : public CheckInWindowTest {
protected:
    QString osDescription() const override { return QStringLiteral("iPhone OS 6.1"); }
};

} // namespace

TEST_P(CheckInWindowTest, FromTheButtonThroughThePlacesToThePost) {
    CheckInView* checkIn = checkInScreen();
    ASSERT_NE(checkIn, nullptr);
    ASSERT_EQ(social.initIds.size(), 1u);
    window->grabWindow().save(shot("checkin"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "Check In"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::StaticText, "Check In")) << "the screen's title";

    // The button is whole on the screen, a finger's height, and a tap reaches the screen.
    QQuickItem* button = findItem(window->contentItem(), "checkInButton");
    ASSERT_NE(button, nullptr);
    const QRectF onScreen = button->mapRectToScene(button->boundingRect());
    EXPECT_TRUE(QRectF(0, 0, window->width(), window->height()).contains(onScreen));
    EXPECT_GE(button->height(), scaled(48));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(button));
    ASSERT_EQ(social.logins.size(), 1u);
    ASSERT_NE(checkIn->webView(), nullptr);
    const int bar = scaled(52);
    // At 240 dpi the bar is 78 pixels, so the area starts at 79 and its height is the window's
    // less 78.
    EXPECT_EQ(checkIn->loginArea(), QRect(0, bar + 1, width, height - bar));
    if (QFile::exists(":/qt/qml/Brightleaf/components/LoginWebView.qml")) {
        settle(600);
        window->grabWindow().save(shot("checkin-login"));
    }

    login();
    auto* places = qobject_cast<NearbyLocationsView*>(shell.checkInTab().activeView());
    ASSERT_NE(places, nullptr);
    settle(400);
    // Still true because the fake has not answered yet; the loading shot has to come before
    // answerSearch().
    EXPECT_TRUE(places->searching());
    window->grabWindow().save(shot("checkin-places-loading"));
    answerSearch();
    settle(300);
    ASSERT_EQ(places->listOfLocations()->count(), 6);
    window->grabWindow().save(shot("checkin-places"));
    holdForALook();
    EXPECT_TRUE(hasAccessible(window, QAccessible::EditableText, "Filter places"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::ListItem, "Café Lumière", "Café"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::ListItem, "Riverside Public Library", "Library"));

    // Typing in the field filters as the reader types.
    QQuickItem* filter = findItem(window->contentItem(), "filterField");
    ASSERT_NE(filter, nullptr);
    filter->forceActiveFocus();
    type(window, "LIB");
    settle(200);
    EXPECT_EQ(places->searchInput(), "LIB");
    // Capital LIB finds Library, so case is ignored, and the two matches keep the order of the
    // answer.
    EXPECT_EQ(places->listOfLocations()->names(),
              QStringList({"Riverside Public Library", "Law Library Annex"}));
    window->grabWindow().save(shot("checkin-places-filtered"));
    filter->setProperty("text", "zzz");
    settle(200);
    window->grabWindow().save(shot("checkin-places-none"));
    // Leaves one row, Law Library Annex, so the tap below can aim at the first row without looking
    // for it.
    filter->setProperty("text", "annex");
    settle(200);

    // A tap on the row opens the post at that place.
    QQuickItem* list = findItem(window->contentItem(), "listOfLocations");
    ASSERT_NE(list, nullptr);
    // Half of a 56-unit row down from the top of the list: 28, 42 or 56 pixels at the three
    // densities.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      list->mapToScene(QPointF(list->width() / 2, scaled(56) / 2)).toPoint());
    auto* post = qobject_cast<CheckInPostView*>(shell.checkInTab().activeView());
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->placeName(), "Law Library Annex");
    settle(400);
    window->grabWindow().save(shot("checkin-post"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "Back"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "Done"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::EditableText, "Note"));
    QQuickItem* done = findItem(window->contentItem(), "doneButton");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(
        QRectF(0, 0, window->width(), window->height()).contains(done->mapRectToScene(done->boundingRect())));

    // The note takes the keyboard; Enter in it asks to confirm instead of breaking the line.
    QQuickItem* note = findItem(window->contentItem(), "noteTextArea");
    ASSERT_NE(note, nullptr);
    note->forceActiveFocus();
    type(window, "Reading Hamlet between lectures");
    QTest::keyClick(window, Qt::Key_Return);
    settle(300);
    // There is no line break at the end, since the Enter went to the confirmation.
    EXPECT_EQ(post->note(), "Reading Hamlet between lectures");
    ASSERT_TRUE(post->dialog()->isOpen());
    EXPECT_EQ(post->dialog()->kind(), CheckInPostView::CONFIRMATION);
    window->grabWindow().save(shot("checkin-confirm"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "Cancel"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "Post"));

    post->dialog()->press(1);
    // Request 0 was the search for places, so the post is request 1.
    ASSERT_EQ(social.requests.size(), 2u);
    EXPECT_EQ(social.requests[1].path, "me/checkins");
    EXPECT_EQ(social.requests[1].parameters.value("message"), "Reading Hamlet between lectures");
    settle(300);
    window->grabWindow().save(shot("checkin-posting"));
    social.requests[1].callback(QJsonValue(QJsonObject{{"id", "42"}}), {});
    settle(300);
    EXPECT_EQ(post->dialog()->kind(), CheckInPostView::SUCCESS);
    window->grabWindow().save(shot("checkin-done"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "OK"));

    post->dialog()->press(0);
    settle(300);
    // Closing the success alert takes both the post and the places off the tab, leaving the first
    // screen.
    EXPECT_EQ(shell.checkInTab().length(), 1);
    EXPECT_TRUE(shell.checkInTab().activeViewIs<CheckInView>());
}

TEST_P(CheckInIosWindowTest, ThePlacesHaveAWayBackWhereThereIsNoBackKey) {
    ASSERT_TRUE(shell.tabBarShown());
    // Called directly, without a tap, to make the login request that login() answers.
    checkInScreen()->checkIn();
    login();
    answerSearch();
    settle(400);
    window->grabWindow().save(shot("checkin-places-ios"));
    EXPECT_TRUE(hasAccessible(window, QAccessible::Button, "Back"));
    QQuickItem* filter = findItem(window->contentItem(), "filterField");
    ASSERT_NE(filter, nullptr);
    // The back button is left of the field, inside the bar.
    const QPointF field = filter->mapToScene(QPointF(0, filter->height() / 2));
    // Halfway between the window's left edge and the start of the field, at the field's middle
    // height: if the field started at 60, the tap would land at 30.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(int(field.x() / 2), int(field.y())));
    settle(300);
    EXPECT_TRUE(shell.checkInTab().activeViewIs<CheckInView>());
}

// The values are dots per inch, scales of 1, 1.5 and 2 over the 160 baseline. The derived fixture
// forms a suite of its own and needs its own line to run.
INSTANTIATE_TEST_SUITE_P(Densities, CheckInWindowTest, ::testing::Values(160, 240, 320));
INSTANTIATE_TEST_SUITE_P(Densities, CheckInIosWindowTest, ::testing::Values(160, 240, 320));
