// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "renderers/FavoriteItemRenderer.h"

namespace bl {

// My Library's row in normal mode: the title over the author, the marker and a grey arrow.
class FavoritesRootItemRenderer : public FavoriteItemRenderer {
    Q_OBJECT
public:
    static inline const QString STYLE_NAME = QStringLiteral("favoriteItem");

    explicit FavoritesRootItemRenderer(Services& services, QObject* parent = nullptr)
        : FavoriteItemRenderer(services, parent) {
        setLabelField(QStringLiteral("title"));
        setMessageField(QStringLiteral("author"));
        setStyleName(STYLE_NAME);
        setBgBitmapDataSource(QStringLiteral("images/library/row.svg"));
        setDecorator(QStringLiteral("images/toc/arrow.svg"));
    }
};

} // namespace bl
