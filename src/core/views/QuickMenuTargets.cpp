// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/QuickMenuTargets.h"

#include "components/AndroidMenu.h"
#include "views/BrightleafView.h"
#include "views/CheckInView.h"
#include "views/FavoritesView.h"
#include "views/SearchView.h"

namespace bl {

// Turns a quick-menu label into a screen class by comparing it with the menu's own constants in
// turn. The comparison is exact, so a label in another letter case gets the empty class.
ViewClass quickMenuTarget(const QString& label) {
    if (label == AndroidMenu::BRIGHTLEAF)
        return ViewClass::of<BrightleafView>();
    if (label == AndroidMenu::SEARCH)
        return ViewClass::of<SearchView>();
    if (label == AndroidMenu::MY_LIBRARY)
        return ViewClass::of<FavoritesView>();
    if (label == AndroidMenu::CHECK_IN)
        return ViewClass::of<CheckInView>();
    return {};
}

} // namespace bl
