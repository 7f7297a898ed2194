// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestServices.h"
#include "viewpresenters/CategoryViewPresentor.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bl;
using bl::test::TestWorld;

namespace {

const QString DRAMA = QStringLiteral("catalogs/drama_content.xml");
const QString DRAMA_FILE = QStringLiteral("/opt/brightleaf/assets/catalogs/drama_content.xml");

const char* DRAMA_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
  <item><name>salesman.xml</name><folder>salesman</folder><author>Arthur Miller</author>
    <title>Death of a Salesman</title><parent>drama</parent></item>
  <item><name>doll.xml</name><folder>doll</folder><author>Henrik Ibsen</author>
    <title>A Doll’s House</title><parent>lit</parent><offline>yes</offline></item>
  <item><name>oedipus.xml</name><folder>oedipus</folder><author>Sop</author>
    <title>The  Oedipus Plays</title><parent>drama</parent><offline>true</offline></item>
  <item><name>untitled.xml</name><folder>untitled</folder></item>
  <item><name>arcadia.xml</name><folder>arcadia</folder><author>Tom Stoppard</author>
    <title>Arcadia &amp; After</title><parent>drama</parent></item>
</items>)";

// Every "propertyChange" notice the presenter sends, as "name:old->new" for the state.
struct Notices {
    explicit Notices(CategoryViewPresentor& p) {
        QObject::connect(&p, &BaseViewPresenter::propertyChange,
                         [this](const QString& name, const QVariant& o, const QVariant& n) {
                             if (name == QLatin1String("state"))
                                 log << QStringLiteral("state:%1->%2")
                                            .arg(o.isValid() ? o.toString() : "unset",
                                                 n.isValid() ? n.toString() : "unset");
                             else
                                 log << name;
                         });
    }
    QStringList log;
};

} // namespace

TEST(CategoryViewPresentorTest, LoadsFromTheAssetsAddsKeysAndOrdersByTitle) {
    TestWorld world;
    world.loader.serve(DRAMA_FILE, QString::fromUtf8(DRAMA_XML));
    CategoryViewPresentor presenter(world.make());
    Notices notices(presenter);
    QSignalSpy changed(&presenter, &CategoryViewPresentor::listOfItemsChanged);

    presenter.loadData(DRAMA);
    EXPECT_EQ(presenter.stateText(), QStringLiteral("loading"));
    EXPECT_EQ(world.loader.requests, QStringList{DRAMA_FILE});
    EXPECT_EQ(presenter.listOfItems(), nullptr); // nothing before the text arrives

    world.scheduler.runPending();
    EXPECT_FALSE(presenter.hasState());
    EXPECT_EQ(notices.log, QStringList({"state:unset->loading", "listOfItems", "state:loading->unset"}));
    EXPECT_EQ(changed.count(), 1);

    const CatalogueItemList& list = *presenter.listOfItems();
    EXPECT_EQ(presenter.property("listOfItems").value<CatalogueItemList*>(), &list);
    EXPECT_EQ(list.order(), CatalogueItem::TITLE2);
    EXPECT_FALSE(list.hasFilter());
    ASSERT_EQ(list.count(), 5);
    QStringList keys;
    for (int r = 0; r < list.count(); ++r)
        keys << list.at(r).text(CatalogueItem::TITLE2);
    // An item without a title sorts first with an empty key; "The  " leaves a leading space.
    EXPECT_EQ(keys, QStringList({"", " Oedipus Plays, The", "Arcadia & After", "Death of a Salesman",
                                 "Doll’s House, A"}));

    const CatalogueItem& doll = list.at(4);
    EXPECT_EQ(doll.text(CatalogueItem::RAUTHOR), QStringLiteral("Ibsen, Henrik"));
    EXPECT_EQ(doll.guidePath(), QStringLiteral("lit/doll/doll.xml")); // listed under drama, kept under lit
    EXPECT_FALSE(doll.isOffline());
    const CatalogueItem& oedipus = list.at(1);
    EXPECT_FALSE(oedipus.has(CatalogueItem::RAUTHOR)); // "Sop" is 3 characters
    EXPECT_TRUE(oedipus.isOffline());
    EXPECT_TRUE(list.at(0).has(CatalogueItem::TITLE2));
    EXPECT_FALSE(list.at(0).has(CatalogueItem::RAUTHOR));
}

TEST(CategoryViewPresentorTest, RestoresTheStateHeldBeforeTheLoad) {
    TestWorld world;
    world.loader.serve(DRAMA_FILE, QString::fromUtf8(DRAMA_XML));
    CategoryViewPresentor presenter(world.make());
    presenter.setState(QString()); // the empty text is a state of its own
    presenter.loadData(DRAMA);
    world.scheduler.runPending();
    ASSERT_TRUE(presenter.hasState());
    EXPECT_EQ(presenter.stateText(), QString());
}

TEST(CategoryViewPresentorTest, AnUnreadableOrMalformedCatalogueStaysLoadingWithoutAList) {
    const std::pair<const char*, const char*> cases[] = {
        {"missing file", nullptr},
        {"not well-formed", "<items><item><title>Open</item></items>"},
        {"cut short", "<?xml version=\"1.0\"?><items><item><name>a.xml</name>"},
    };
    for (const auto& [what, text] : cases) {
        TestWorld world;
        if (text)
            world.loader.serve(DRAMA_FILE, QString::fromUtf8(text));
        world.loader.serve("/opt/brightleaf/assets/catalogs/lit_content.xml", QString::fromUtf8(DRAMA_XML));
        Services& services = world.make();
        CategoryViewPresentor broken(services);
        Notices notices(broken);
        broken.loadData(DRAMA);
        world.scheduler.advance(60'000);
        EXPECT_EQ(broken.stateText(), QStringLiteral("loading")) << what;
        EXPECT_EQ(broken.listOfItems(), nullptr) << what;
        EXPECT_EQ(notices.log, QStringList{"state:unset->loading"}) << what;
        EXPECT_EQ(world.loader.requests.size(), 1) << what; // no new attempt

        // A new presenter for a good catalogue is not affected.
        CategoryViewPresentor next(services);
        next.loadData("catalogs/lit_content.xml");
        world.scheduler.runPending();
        EXPECT_FALSE(next.hasState()) << what;
        ASSERT_NE(next.listOfItems(), nullptr) << what;
        EXPECT_EQ(next.listOfItems()->count(), 5) << what;
        EXPECT_EQ(broken.stateText(), QStringLiteral("loading")) << what;
    }
}

TEST(CategoryViewPresentorTest, AKeptListComesBackWithItsOrderAndFilter) {
    TestWorld world;
    world.loader.serve(DRAMA_FILE, QString::fromUtf8(DRAMA_XML));
    Services& services = world.make();
    CatalogueItemListPtr kept;
    {
        CategoryViewPresentor first(services);
        first.loadData(DRAMA);
        world.scheduler.runPending();
        kept = first.listOfItems();
        kept->setOrder(CatalogueItem::RAUTHOR);
        kept->setFilter([](const CatalogueItem& i) { return !i.author().isEmpty(); });
        kept->refresh();
    }
    CategoryViewPresentor again(services);
    Notices notices(again);
    again.setListOfItems(kept);
    EXPECT_EQ(notices.log, QStringList{"listOfItems"});
    EXPECT_EQ(again.listOfItems(), kept);
    EXPECT_EQ(kept->order(), CatalogueItem::RAUTHOR);
    EXPECT_EQ(kept->count(), 4);
    EXPECT_EQ(world.loader.requests.size(), 1); // not read again
    again.setListOfItems(kept);
    EXPECT_EQ(notices.log.size(), 1); // the same list again: no notice
}

TEST(CategoryViewPresentorTest, APresenterDroppedWhileLoadingIgnoresTheAnswer) {
    TestWorld world;
    world.loader.serve(DRAMA_FILE, QString::fromUtf8(DRAMA_XML));
    Services& services = world.make();
    auto presenter = std::make_unique<CategoryViewPresentor>(services);
    presenter->loadData(DRAMA);
    presenter.reset();
    world.scheduler.runPending(); // must not touch the dropped presenter
    SUCCEED();
}
