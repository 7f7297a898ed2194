// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "utils/LifeToken.h"

#include <QByteArray>

namespace pugi {
class xml_document;
}

namespace bl {

class Services;
class ViewData;

// Keeping a guide in My Library: its entry in the profile database and its stored guide file, written from
// the document the table of contents has loaded. The entry and the file always go together: an entry whose
// file could not be written is taken back, and an entry left without its file by an interrupted run is
// removed when the keeper is made at start-up.
class GuideKeeper {
public:
    explicit GuideKeeper(Services& services);

    // The keep button (download false) and the download button (true) of the table of contents. Uses the
    // view data's title, author and url (the guide path). document is nullptr while the guide has not loaded.
    // Returns whether the guide was loaded, that is whether the screen should confirm.
    bool saveTitle(const ViewData& view, const pugi::xml_document* document, bool download);

    // The stored file's content: the markup from the root element down, as it was parsed, UTF-8, with no
    // declaration and no byte-order mark.
    static QByteArray serialize(const pugi::xml_document& document);

private:
    void removeEntriesWithoutFiles();

    Services& services_;
    LifeToken life_;
};

} // namespace bl
