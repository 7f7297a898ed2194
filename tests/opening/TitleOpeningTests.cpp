// SPDX-License-Identifier: GPL-3.0-or-later
// The rule by which a chosen title opens: over a real profile database in a temporary folder, with the
// table of contents really pushed, so that where it then loads the guide from is checked as well.
#include "analytics/AnalyticsEvents.h"
#include "models/CatalogueItem.h"
#include "sql/SyncSQLManager.h"
#include "support/RecordingAnalyticsClient.h"
#include "support/TestServices.h"
#include "utils/GuideFiles.h"
#include "views/TitleOpening.h"
#include "views/TocView.h"
#include "views/ViewNavigator.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

using namespace bl;
using namespace bl::test;

namespace {

class ListView : public View {
    Q_OBJECT
public:
    using View::View;
};

const QString PATH = QStringLiteral("lit/tidewater/tidewater.xml");
const QString EVENT = QStringLiteral("Chosen in a list");

CatalogueItem tidewater(const QString& offline) {
    CatalogueItem item{{CatalogueItem::NAME, "tidewater.xml"},
                       {CatalogueItem::FOLDER, "tidewater"},
                       {CatalogueItem::AUTHOR, "Mara Ollen"},
                       {CatalogueItem::TITLE, "Tidewater"},
                       {CatalogueItem::PARENT, "lit"}};
    if (!offline.isNull())
        item.set(CatalogueItem::OFFLINE, offline);
    return item;
}

// One "name=value" line per field, sorted, so a mismatch shows which field differs.
std::string describe(const QVariantHash& fields) {
    QStringList lines;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char(':') +
                     QString::fromLatin1(it.value().typeName());
    lines.sort();
    return lines.join(QLatin1Char('\n')).toStdString();
}

struct OpeningWorld {
    RecordingAnalyticsClient analytics;
    TestWorld w;
    Services* s = nullptr;
    std::unique_ptr<ViewNavigator> nav;

    OpeningWorld() {
        w.ports.analytics = &analytics;
        s = &w.make();
        nav = std::make_unique<ViewNavigator>(*s, "Brightleaf", ViewClass::of<ListView>());
        nav->setShown(true);
    }
    View& list() const { return *nav->activeView(); }
    void keep(int progress) {
        s->instance<SyncSQLManager>().addToFavorites(
            {-1, "Tidewater", "Mara Ollen", PATH, GuideFiles::storedName(PATH), progress});
    }
    bool choose(const CatalogueItem& item) { return TitleOpening::open(list(), item, "Title", EVENT); }
    // What the pushed screen asked the loader for (the shipped guides' list, read as the library opens, left
    // out).
    QStringList guideRequests() const {
        QStringList out;
        for (const QString& r : w.loader.requests)
            if (!r.contains("/catalogs/"))
                out << r;
        return out;
    }
};

TEST(TitleOpening, OpensFromWhereTheGuideIsOrShowsTheAlert) {
    enum Library { None, Kept, Stored };
    enum Outcome { Assets, File, Server, Alert };
    struct Case {
        Library library;
        const char* offline; // nullptr: the item has no offline child
        bool online;
        Outcome outcome;
    };
    const Case cases[] = {
        // Not in the library, or only kept: the content server while online (the assets for a shipped
        // guide), else the alert, shipped guide or not.
        {None, nullptr, true, Server},
        {None, nullptr, false, Alert},
        {None, "true", true, Assets},
        {None, "true", false, Alert},
        {Kept, nullptr, true, Server},
        {Kept, nullptr, false, Alert},
        {Kept, "true", true, Assets},
        {Kept, "true", false, Alert},
        // Stored: never the server, online or not; a shipped guide from the assets, any other from its file.
        {Stored, nullptr, true, File},
        {Stored, nullptr, false, File},
        {Stored, "true", true, Assets},
        {Stored, "true", false, Assets},
        // Only the exact text "true" marks a shipped guide.
        {Stored, "TRUE", false, File},
        {None, "yes", true, Server},
    };
    const QString file = "file:///data/brightleaf/" + GuideFiles::storedName(PATH);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "library " << c.library << ", offline "
                                        << (c.offline ? c.offline : "(none)") << ", online " << c.online);
        OpeningWorld ow;
        if (c.library != None)
            ow.keep(c.library == Stored ? 100 : -1);
        ow.s->config().setOnline(c.online);
        View* list = &ow.list();

        const bool pushed = ow.choose(tidewater(c.offline ? QString::fromLatin1(c.offline) : QString()));

        EXPECT_EQ(pushed, c.outcome != Alert);
        if (c.outcome == Alert) {
            EXPECT_EQ(ow.nav->activeView(), list);
            EXPECT_EQ(ow.nav->length(), 1);
            EXPECT_TRUE(list->dialog()->isOpen());
            EXPECT_EQ(list->dialog()->kind(), TitleOpening::NO_CONNECTION);
            EXPECT_EQ(list->dialog()->buttons(), QStringList{"OK"});
            EXPECT_TRUE(ow.analytics.calls.empty());
            EXPECT_TRUE(ow.guideRequests().isEmpty());
            continue;
        }

        ASSERT_TRUE(ow.nav->activeViewIs<TocView>());
        EXPECT_EQ(ow.nav->length(), 2);
        QVariantHash expected{
            {"title", "Tidewater"}, {"author", "Mara Ollen"}, {"back", "Title"}, {"url", PATH}};
        if (c.outcome == File) {
            expected.insert("dataUrl", file);
            expected.insert("isDownloaded", true);
            expected.insert("isOnline", false);
        } else {
            expected.insert("dataUrl", PATH);
            expected.insert("isPreloaded", c.outcome == Assets);
        }
        EXPECT_EQ(describe(ow.nav->activeView()->data().fields()), describe(expected));

        ASSERT_EQ(ow.analytics.calls.size(), 1u);
        EXPECT_EQ(ow.analytics.calls[0].text, EVENT);
        EXPECT_EQ(ow.analytics.calls[0].params,
                  (AnalyticsParams{{"Title", "Tidewater"}, {"Author", "Mara Ollen"}}));

        // The record is one the table of contents reads as meant.
        const QString where = c.outcome == Assets   ? ow.s->config().assetUrl("offline/" + PATH)
                              : c.outcome == Server ? ow.s->config().SERVER_ROOT + PATH
                                                    : file;
        EXPECT_EQ(ow.guideRequests(), QStringList{where});
    }
}

TEST(TitleOpening, AfterTheAlertIsClosedTheSameTitleIsDecidedAgain) {
    OpeningWorld ow;
    ow.s->config().setOnline(false);
    View& list = ow.list();
    ASSERT_FALSE(ow.choose(tidewater({})));
    list.dialog()->press(0);
    EXPECT_FALSE(list.dialog()->isOpen());

    ASSERT_FALSE(ow.choose(tidewater({})));
    EXPECT_TRUE(list.dialog()->isOpen());
    list.backKey();
    EXPECT_FALSE(list.dialog()->isOpen());

    // The flag is read at the moment of the choice.
    ow.s->config().setOnline(true);
    EXPECT_TRUE(ow.choose(tidewater({})));
    EXPECT_TRUE(ow.nav->activeViewIs<TocView>());
    EXPECT_EQ(ow.analytics.events(), QStringList{EVENT});
}

} // namespace

#include "TitleOpeningTests.moc"
