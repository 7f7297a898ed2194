// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/ViewNavigator.h"

namespace bl {

// The screen class a quick-menu entry opens, by the entry's label; an empty class for an unknown label.
ViewClass quickMenuTarget(const QString& label);

} // namespace bl
