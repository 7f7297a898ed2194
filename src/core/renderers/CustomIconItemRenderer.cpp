// SPDX-License-Identifier: GPL-3.0-or-later
#include "renderers/CustomIconItemRenderer.h"

namespace bl {

QString CustomIconItemRenderer::kind() const {
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

void CustomIconItemRenderer::setData(LibraryEntryPtr entry) {
    entry_ = std::move(entry);
    emit dataChanged();
}

QString CustomIconItemRenderer::fieldText(const LibraryEntry& entry, const QString& field) {
    if (field == QLatin1String("title"))
        return entry.title;
    if (field == QLatin1String("author"))
        return entry.author;
    if (field == QLatin1String("url"))
        return entry.url;
    if (field == QLatin1String("filename"))
        return entry.filename;
    return {};
}

} // namespace bl
