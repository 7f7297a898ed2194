// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/DeleteButton.h"
#include "events/DeletePressedEvent.h"
#include "renderers/CustomIconItemRenderer.h"

namespace bl {

// The base of My Library's rows in edit mode: a Delete button at the right end. Its press asks the screen to
// delete the row's entry, at once and without confirmation; the row itself deletes nothing.
class FavoriteDeleteItemRenderer : public CustomIconItemRenderer {
    Q_OBJECT
    Q_PROPERTY(bl::DeleteButton* deleteButton READ deleteButton CONSTANT)
public:
    explicit FavoriteDeleteItemRenderer(QObject* parent = nullptr);

    DeleteButton* deleteButton() const { return button_; }

signals:
    // Sent up to the list, which passes it on to the screen.
    void deleteTouched(const bl::DeletePressedEvent& event);

private:
    void sendDelete();

    DeleteButton* button_;
};

} // namespace bl
