// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderers/FavoriteDeleteItemRenderer.h"

namespace bl {

FavoriteDeleteItemRenderer::FavoriteDeleteItemRenderer(QObject* parent)
    : CustomIconItemRenderer(parent), button_(new DeleteButton(this)) {
    connect(button_, &DeleteButton::pressed, this, &FavoriteDeleteItemRenderer::sendDelete);
}

void FavoriteDeleteItemRenderer::sendDelete() {
    if (!data())
        return;
    DeletePressedEvent event;
    event.data = data();
    emit deleteTouched(event);
}

} // namespace bl
