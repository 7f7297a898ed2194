// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/BannerListView.h"

#include "ane/AdMarvel.h"
#include "app/Services.h"

namespace bl {

void BannerListView::setSelectedRow(int row) {
    if (row == selectedRow_)
        return;
    selectedRow_ = row;
    emit selectedRowChanged();
}

void BannerListView::showBanner() {
    AdMarvel* ads = services().existing<AdMarvel>();
    if (!ads)
        return;
    const DPIUtil& dpi = services().dpi();
    if (dpi.isAndroidOS())
        ads->showAdView(0, dpi.screenHeight - 75, 480, 75);
    else
        ads->showAdView(0, 383, 320, 50);
}

void BannerListView::hideBanner() {
    if (AdMarvel* ads = services().existing<AdMarvel>())
        ads->hideAdView();
}

void BannerListView::menuKey() {
    // The banner is drawn above the screen, so it steps aside while the menu is over the list.
    if (!menuShown())
        hideBanner();
    else
        showBanner();
    menu()->toggle();
}

bool BannerListView::backKey() {
    if (dialog()->isOpen()) {
        dialog()->close();
        setSelectedRow(-1);
        return true;
    }
    if (menuShown()) {
        showBanner();
        menu()->setShown(false);
        return true;
    }
    return false;
}

void BannerListView::onDialogButton(const QString&, int) {
    // Closing the alert lets the same row be chosen again.
    dialog()->close();
    setSelectedRow(-1);
}

} // namespace bl
