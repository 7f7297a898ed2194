// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/BrightleafView.h"

#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "models/GuideKeeper.h"
#include "platform/AnalyticsClient.h"
#include "platform/KeyValueStore.h"
#include "sql/SQLManager.h"
#include "views/CategoryView.h"
#include "views/ViewNavigator.h"

#include <QVariantMap>

namespace bl {

const BrightleafView::Subject BrightleafView::SUBJECTS[6] = {
    {"Literature", "catalogs/lit_content.xml", "lit"},
    {"Shakespeare", "catalogs/shakespeare_content.xml", "shakespeare"},
    {"Poetry", "catalogs/poetry_content.xml", "poetry"},
    {"Philosophy", "catalogs/philosophy_content.xml", "philosophy"},
    {"Drama", "catalogs/drama_content.xml", "drama"},
    {"Short Stories", "catalogs/short-stories_content.xml", "short-stories"},
};

BrightleafView::BrightleafView(const Context& context)
    : View(context), sql_(services().instance<SQLManager>()), keys_(services().instance<WindowKeys>()) {
    // Entries that a keep interrupted before its file was written are dropped as the library opens.
    services().instance<GuideKeeper>();
    setTitle(QStringLiteral("Brightleaf"));
    for (int i = 0; i < 6; ++i)
        rows_.push_back(MenuItem{QString::fromLatin1(SUBJECTS[i].name), i});
}

BrightleafView::~BrightleafView() {
    keys_.remove(KeyPhase::Down, this);
}

QVariantList BrightleafView::subjectRows() const {
    QVariantList out;
    for (const MenuItem& m : rows_)
        out.append(QVariantMap{{QStringLiteral("text"), m.text}, {QStringLiteral("index"), m.index}});
    return out;
}

void BrightleafView::onSubjectSelected(int index) {
    // Behind the welcome alert the rows cannot be reached.
    if (index < 0 || index >= 6 || dialog()->isOpen())
        return;
    const QString name = QString::fromLatin1(SUBJECTS[index].name);
    if (AnalyticsClient* analytics = services().ports().analytics)
        analytics->logEvent(AnalyticsEvents::SUBJECT_SELECTED, {{AnalyticsEvents::PARAM_TITLE, name}});
    auto record = std::make_shared<ViewData>(
        ViewData{{QStringLiteral("title"), name},
                 {QStringLiteral("dataUrl"), QString::fromLatin1(SUBJECTS[index].dataUrl)}});
    navigator().pushView<CategoryView>(std::move(record));
}

void BrightleafView::onActivate() {
    KeyValueStore* store = services().ports().keyValueStore;
    if (store && !store->value(WELCOME_STORE, INIT_ALERT).toBool())
        dialog()->show(
            WELCOME_ALERT, QStringLiteral("Welcome to Brightleaf"),
            QStringLiteral("Study guides to the classics: pick a subject, then a title or an author. "
                           "The guides in My Library can be read without a connection."),
            {QStringLiteral("OK")});
    keys_.add(KeyPhase::Down, this, BACK_KEY_PRIORITY, [this](DeviceKey key) {
        if (key != DeviceKey::Back)
            return false;
        // Only the welcome stays open under the back key; another alert (the no-connection alert of a guide
        // opened at start) closes like on every screen.
        if (dialog()->isOpen() && backKeyClosesDialog())
            dialog()->close();
        else if (menuShown())
            menu()->setShown(false);
        else
            requestExit();
        return true;
    });
}

void BrightleafView::onDeactivate() {
    keys_.remove(KeyPhase::Down, this);
}

void BrightleafView::onDialogButton(const QString& kind, int index) {
    dialog()->close();
    if (kind != WELCOME_ALERT || index != 0)
        return;
    // Saved at once: a reader who leaves right after is not greeted again.
    if (KeyValueStore* store = services().ports().keyValueStore) {
        store->setValue(WELCOME_STORE, INIT_ALERT, true);
        store->save(WELCOME_STORE);
    }
}

} // namespace bl
