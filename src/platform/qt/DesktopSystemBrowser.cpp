// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/DesktopSystemBrowser.h"

#include <QDesktopServices>
#include <QUrl>

namespace bl {

void DesktopSystemBrowser::openUrl(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return;
    QDesktopServices::openUrl(url);
}

} // namespace bl
