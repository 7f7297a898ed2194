// SPDX-License-Identifier: GPL-3.0-or-later
#include "utils/GuideFiles.h"

#include <QCryptographicHash>

namespace bl {

QString GuideFiles::storedName(const QString& guidePath) {
    return QString::fromLatin1(
               QCryptographicHash::hash(guidePath.toUtf8(), QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".blf");
}

QString GuideFiles::fileAddress(const QString& storageDirectory, const QString& name) {
    return QStringLiteral("file://") + storageDirectory + QLatin1Char('/') + name;
}

} // namespace bl
