// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/View.h"

namespace bl {

// What the two browsing lists with the banner share: the banner at their placement while they show, hidden
// while the quick menu is over them, and a no-connection alert whose closing clears the list's selection.
class BannerListView : public View {
    Q_OBJECT
    Q_PROPERTY(int selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged)
public:
    using View::View;

    int selectedRow() const { return selectedRow_; }
    void setSelectedRow(int row);

    void menuKey() override;
    bool backKey() override;

signals:
    void selectedRowChanged();

protected:
    // Shows the banner at the list screens' placement, when the ad bridge exists.
    void showBanner();
    void hideBanner();
    void onDialogClosedByBackKey() override { setSelectedRow(-1); }
    void onDialogButton(const QString& kind, int index) override;

private:
    int selectedRow_ = -1;
};

} // namespace bl
