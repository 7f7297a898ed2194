// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "viewpresenters/GuideDocument.h"

#include <QMetaType>
#include <QString>
#include <memory>
#include <vector>

namespace bl {

// What the table of contents hands the reading screen (its view-data field `td`): the guide's three contents
// lists, the chosen entry's content and label, and the caption of the way back. The lists point into the
// document, which the record keeps alive.
struct TocData {
    GuideDocumentPtr document;
    GuideContents contents; // toc, summaryList, otherList
    std::vector<pugi::xml_node> xml;
    QString section;
    QString back = QStringLiteral("TOC");
};

using TocDataPtr = std::shared_ptr<const TocData>;

} // namespace bl

Q_DECLARE_METATYPE(bl::TocDataPtr)
