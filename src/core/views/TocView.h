#pragma once

#include "views/View.h"

namespace bl {

// The table of contents of one guide, the door to reading it.
class TocView : public View {
    Q_OBJECT
public:
    explicit TocView(const Context& context);
};

} // namespace bl
