// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/DownloadIcon.h"
#include "renderers/CustomIconItemRenderer.h"

namespace bl {

class Services;

// The base of My Library's rows in normal mode: a marker left of the arrow that tells whether the guide is
// stored for offline reading and lets the reader store it.
class FavoriteItemRenderer : public CustomIconItemRenderer {
    Q_OBJECT
    Q_PROPERTY(bl::DownloadIcon* marker READ marker CONSTANT)
public:
    FavoriteItemRenderer(Services& services, QObject* parent = nullptr);

    // The marker is given the same record.
    void setData(LibraryEntryPtr entry) override;
    DownloadIcon* marker() const { return marker_; }

    // A touch going down on the marker. Returns whether the marker took it; when it did not (the guide is
    // stored already), the touch goes on to the row, which opens the entry as a tap elsewhere on it would.
    Q_INVOKABLE bool markerPressed();

private:
    Services& services_;
    DownloadIcon* marker_;
};

} // namespace bl
