#pragma once

#include "views/View.h"

namespace bl {

// The guides of one subject, as titles or as authors.
class CategoryView : public View {
    Q_OBJECT
public:
    explicit CategoryView(const Context& context) : View(context) {
        setTitle(data().text(QStringLiteral("title")));
    }
};

} // namespace bl
