// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenAtStart.h"

#include "Brightleaf.h"
#include "analytics/AnalyticsEvents.h"
#include "app/Services.h"
#include "platform/Scheduler.h"
#include "viewpresenters/SearchViewPresentor.h"
#include "views/TitleOpening.h"

namespace bl {

OpenAtStart::OpenAtStart(Brightleaf& app, QString guidePath, QObject* parent)
    : QObject(parent), app_(app), path_(std::move(guidePath)),
      index_(std::make_unique<SearchViewPresentor>(app.services())) {
    Q_ASSERT_X(app.services().productTab(), "OpenAtStart", "made before the shell's pre-initialisation");
    connect(index_.get(), &SearchViewPresentor::complete, this, &OpenAtStart::indexRead);
    connect(&app_, &Brightleaf::splashVisibleChanged, this, &OpenAtStart::openWhenReady);
    index_->loadAllData();
}

OpenAtStart::~OpenAtStart() = default;

void OpenAtStart::indexRead() {
    for (const CatalogueItem& item : index_->data()) {
        if (item.guidePath() == path_) {
            item_ = item;
            break;
        }
    }
    // The index is only needed for this look-up. The presenter is still sending its completion, so it is let
    // go afterwards.
    app_.services().scheduler().post(life_.guard([this] { index_.reset(); }));
    if (!item_) {
        done_ = true;
        emit notFound(path_);
        return;
    }
    openWhenReady();
}

void OpenAtStart::openWhenReady() {
    if (done_ || !item_ || app_.splashVisible())
        return;
    done_ = true;
    // The product tab's top screen is its first one unless the user has already gone on from it; either
    // way the guide opens over what is there, as a tap on a title there would.
    if (View* top = app_.blTab().activeView())
        TitleOpening::open(*top, *item_, BACK, AnalyticsEvents::SELECTED_BY_TITLE);
}

} // namespace bl
