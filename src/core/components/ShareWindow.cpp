// SPDX-License-Identifier: GPL-3.0-or-later
#include "components/ShareWindow.h"

#include "app/Services.h"
#include "platform/SystemBrowser.h"

#include <QUrl>

namespace bl {

namespace {
QString withQuery(QString host, const char* path, const char* key, const QString& value) {
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host + QLatin1String(path) + QLatin1Char('?') + QLatin1String(key) + QLatin1Char('=') +
           QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

ShareWindow::ShareWindow(Services& services, QObject* parent) : QObject(parent), services_(services) {}

QString ShareWindow::facebookAddress(const QString& host, const QString& link) {
    return withQuery(host, "/share.php", "u", link);
}

QString ShareWindow::twitterAddress(const QString& host, const QString& link) {
    return withQuery(host, "/home", "status", link);
}

void ShareWindow::show(const QString& link) {
    open_ = true;
    title_ = DEFAULT_TITLE;
    link_ = link;
    choice_ = Choice::None;
    emit changed();
}

void ShareWindow::close() {
    if (!open_)
        return;
    open_ = false;
    emit changed();
}

void ShareWindow::selectFacebook() {
    choice_ = Choice::Facebook;
    emit changed();
}

void ShareWindow::selectTwitter() {
    choice_ = Choice::Twitter;
    emit changed();
}

void ShareWindow::onOkPressed() {
    if (!open_)
        return;
    const DeploymentSettings& settings = services_.settings();
    // Twitter unless Facebook was chosen, also when nothing was.
    const QString address = choice_ == Choice::Facebook ? facebookAddress(settings.shareFacebook, link_)
                                                        : twitterAddress(settings.shareTwitter, link_);
    if (SystemBrowser* browser = services_.ports().browser)
        browser->openUrl(address);
    close();
}

} // namespace bl
