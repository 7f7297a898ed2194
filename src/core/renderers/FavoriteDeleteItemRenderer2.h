// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renderers/FavoriteDeleteItemRenderer.h"

namespace bl {

// My Library's row in edit mode: the title over the author and the Delete button; no marker and no arrow, so
// nothing can be stored while editing.
class FavoriteDeleteItemRenderer2 : public FavoriteDeleteItemRenderer {
    Q_OBJECT
public:
    static inline const QString STYLE_NAME = QStringLiteral("favoriteItem");

    explicit FavoriteDeleteItemRenderer2(QObject* parent = nullptr) : FavoriteDeleteItemRenderer(parent) {
        setLabelField(QStringLiteral("title"));
        setMessageField(QStringLiteral("author"));
        setStyleName(STYLE_NAME);
        setBgBitmapDataSource(QStringLiteral("images/library/row.svg"));
    }
};

} // namespace bl
