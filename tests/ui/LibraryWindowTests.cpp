// SPDX-License-Identifier: GPL-3.0-or-later
// My Library in a real window, offscreen, at the three densities: the empty library, both modes, a row while
// it stores its guide, the no-connection alert, and what a screen reader finds. Screenshots land in
// <build>/screenshots.
#include "renderers/FavoritesRootItemRenderer.h"
#include "sql/SyncSQLManager.h"
#include "ui/WindowWorld.h"
#include "utils/GuideFiles.h"
#include "views/FavoritesView.h"
#include "views/TocView.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace bl;
using namespace bl::test;

namespace {

// Shows My Library in a window and touches it as a finger would, in reading and edit mode, online
// and offline. Each test adds guides to the favourites store, enters the tab so that the rows
// load, then presses on items and checks the views and the accessibility tree. Storing a guide
// runs on a scheduler that the test moves on by hand, so the bar's value at a given step is exact.
// Some controls act on the press alone, which is why press and release can be sent apart.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    bool checkable = false;
    bool checked = false;
};

// Lists the accessibility tree from a node down, parents before children. An invisible or invalid
// node drops its whole subtree, so a control inside a hidden part is not found.
void collect(QAccessibleInterface* node, QList<Node>& out) {
    if (!node || !node->isValid() || node->state().invisible)
        return;
    // The state flags are one-bit integer fields; the casts keep the braced initialisation from
    // being a narrowing conversion.
    out.append({node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                bool(node->state().checkable), bool(node->state().checked)});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

class LibraryWindowTest : public DensityWindowTest {
protected:
    void SetUp() override {
        DensityWindowTest::SetUp();
        if (View* subjects = shell.blTab().activeView(); subjects->dialog()->isOpen())
            subjects->dialog()->press(0);
    }

    // Null while another view, such as an opened guide, is on top; showLibrary() tests for that
    // before asking about loading.
    FavoritesView* library() { return qobject_cast<FavoritesView*>(shell.favoritesTab().activeView()); }
    void showLibrary() {
        // Going to another tab first makes the next line a real change of tab even when the
        // library is already showing, so entries added since are loaded.
        shell.selectTab(0);
        shell.selectTab(2);
        ASSERT_TRUE(waitFor([&] { return library() && !library()->loading(); }));
        settle(400);
    }
    // Writes straight to the store, so call showLibrary() afterwards to see the row. In these
    // tests a progress of 100 is a stored guide and -1 one that is kept but not yet stored.
    qint64 add(const QString& title, const QString& author, int progress, bool shipped = false) {
        LibraryEntry e;
        e.title = title;
        e.author = author;
        // Made from the first eight characters of the title: Pride and Prejudice gives
        // lit/pridean/guide.xml. Titles that start alike would share a url, so give each its own
        // beginning.
        e.url = "lit/" + title.left(8).toLower().remove(' ') + "/guide.xml";
        e.filename = shipped ? GuideFiles::PRELOADED : GuideFiles::storedName(e.url);
        e.progress = progress;
        if (!shipped)
            world.storage.files[e.filename] = "<book/>";
        return services.instance<SyncSQLManager>().addToFavorites(e);
    }
    QQuickItem* cell(int index) {
        return findItem(window->contentItem(), QString("libraryRow%1").arg(index));
    }
    QQuickItem* inCell(int index, const char* name) { return findItem(cell(index), name); }
    // A finger going down on the middle of an item, and coming up unless told otherwise.
    void touch(QQuickItem* item, bool lift = true) {
        ASSERT_NE(item, nullptr);
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // With lift false the button stays down, and the caller has to send the release itself.
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        if (lift)
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        settle(100);
    }
    QList<Node> accessible() {
        QList<Node> out;
        collect(QAccessible::queryAccessibleInterface(window), out);
        return out;
    }
    static bool has(const QList<Node>& nodes, QAccessible::Role role, const QString& name) {
        for (const Node& n : nodes)
            if (n.role == role && n.name == name)
                return true;
        return false;
    }
    // Every row at least a finger high, every control inside the screen's width.
    void checkRows(int count) {
        // That is 48, 72 or 96 pixels at the three densities. The half pixel allowed below absorbs
        // rounding.
        const qreal finger = 48.0 * dpi / 160.0;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            QQuickItem* c = cell(i);
            ASSERT_NE(c, nullptr);
            EXPECT_GE(c->height(), finger - 0.5);
            for (const char* name : {"marker", "deleteButton"}) {
                // Which of the two a row shows depends on the mode, so one that is absent or
                // hidden is passed over.
                if (QQuickItem* control = findItem(c, name); control && control->isVisible()) {
                    EXPECT_GE(control->height(), finger - 0.5) << name;
                    const QPointF right = control->mapToItem(c, QPointF(control->width(), 0));
                    EXPECT_LE(right.x(), c->width() + 0.5) << name;
                }
            }
        }
    }
};

TEST_P(LibraryWindowTest, MyLibraryEmptyThenInBothModes) {
    showLibrary();
    EXPECT_EQ(library()->list()->count(), 0);
    window->grabWindow().save(shot("library-empty"));

    add("Frankenstein", "Mary W. Shelley", 100);
    add("Hamlet", "William Shakespeare", 100, true);
    add("The Strange Case of Dr. Jekyll and Mr. Hyde, with a Title Far Too Long for One Line",
        "Robert Louis Stevenson and an Author Line Long Enough to Need Cutting", -1);
    add("Pride and Prejudice", "Jane Austen", -1);
    showLibrary();
    ASSERT_EQ(library()->list()->count(), 4);
    window->grabWindow().save(shot("library"));
    checkRows(4);

    const QList<Node> reading = accessible();
    EXPECT_TRUE(has(reading, QAccessible::ListItem, "Frankenstein"));
    EXPECT_TRUE(has(reading, QAccessible::StaticText, "Stored"));
    EXPECT_TRUE(has(reading, QAccessible::Button, "Store for offline reading"));
    EXPECT_FALSE(has(reading, QAccessible::Button, "Delete"));
    // has() compares role and name only, so the description and the toggle's state are looked up
    // by hand.
    bool described = false, toggle = false;
    for (const Node& n : reading) {
        described |=
            n.role == QAccessible::ListItem && n.name == "Hamlet" && n.description == "William Shakespeare";
        toggle |= n.role == QAccessible::Button && n.name == "Edit" && n.checkable && !n.checked;
    }
    EXPECT_TRUE(described);
    EXPECT_TRUE(toggle);
    holdForALook();

    // The kept guide's marker, touched: the storing bar, and nothing opens.
    touch(inCell(3, "marker"), false);
    // The press alone starts the storing; the release follows only after this check.
    EXPECT_TRUE(library()->list()->readingRowAt(3)->marker()->progressVisible());
    QTest::mouseRelease(window, Qt::LeftButton, {}, inCell(3, "marker")->mapToScene(QPointF(4, 4)).toPoint());
    // Four steps bring the bar to 45. The six further on make ten in all, after which the marker
    // shows its text.
    world.scheduler.advance(4 * DownloadIcon::STEP_MS);
    settle(200);
    EXPECT_EQ(library()->list()->readingRowAt(3)->marker()->value(), 45);
    EXPECT_TRUE(shell.favoritesTab().activeViewIs<FavoritesView>());
    window->grabWindow().save(shot("library-storing"));
    EXPECT_TRUE(has(accessible(), QAccessible::ProgressBar, "Storing for offline reading"));
    world.scheduler.advance(6 * DownloadIcon::STEP_MS);
    settle(200);
    EXPECT_TRUE(library()->list()->readingRowAt(3)->marker()->textVisible());

    // Edit mode, by a tap on the toggle.
    touch(findItem(window->contentItem(), "editButton"));
    EXPECT_TRUE(library()->editSelected());
    settle(200);
    window->grabWindow().save(shot("library-edit"));
    checkRows(4);
    const QList<Node> editing = accessible();
    EXPECT_TRUE(has(editing, QAccessible::Button, "Delete"));
    EXPECT_FALSE(has(editing, QAccessible::Button, "Store for offline reading"));
    bool done = false;
    for (const Node& n : editing)
        done |= n.role == QAccessible::Button && n.name == "Done" && n.checkable && n.checked;
    EXPECT_TRUE(done);

    // Delete acts as the finger goes down.
    touch(inCell(1, "deleteButton"), false);
    // The button is still down here, so the row went on the press.
    EXPECT_EQ(library()->list()->count(), 3);
    // Released in the window's corner, since the row that was pressed is gone and another may have
    // moved under the finger.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
    settle(200);
    EXPECT_TRUE(shell.favoritesTab().activeViewIs<FavoritesView>());
    window->grabWindow().save(shot("library-deleted"));
}

TEST_P(LibraryWindowTest, TouchesOnTheMarkerAndTheRowAndTheNoConnectionAlert) {
    add("Frankenstein", "Mary W. Shelley", 100);
    add("Pride and Prejudice", "Jane Austen", -1);
    showLibrary();

    // Offline, a kept guide gives the alert, whose button closes it.
    services.config().setOnline(false);
    // Row 1 was added with -1, so without a connection there is no stored guide to open.
    touch(cell(1));
    ASSERT_TRUE(library()->dialog()->isOpen());
    settle(300);
    window->grabWindow().save(shot("library-alert"));
    const QList<Node> alert = accessible();
    EXPECT_TRUE(has(alert, QAccessible::Button, "OK"));
    library()->dialog()->press(0);
    settle(200);

    // Offline, the inviting marker takes the touch and does nothing.
    touch(inCell(1, "marker"));
    EXPECT_FALSE(library()->dialog()->isOpen());
    // The icon is still there, so the touch has not started any storing.
    EXPECT_TRUE(library()->list()->readingRowAt(1)->marker()->iconVisible());

    // A stored marker passes the touch on to its row, which opens the stored guide.
    touch(inCell(0, "marker"));
    auto* toc = qobject_cast<TocView*>(shell.favoritesTab().activeView());
    ASSERT_NE(toc, nullptr);
    // The connection is still off, and the file address shows that the guide is read from storage.
    EXPECT_TRUE(toc->data().text("dataUrl").startsWith("file://"));
}

INSTANTIATE_TEST_SUITE_P(Densities, LibraryWindowTest, ::testing::Values(160, 240, 320));

} // namespace
