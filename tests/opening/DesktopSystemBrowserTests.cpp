// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's browser side of the system browser port. The desktop's handler for https is replaced by a
// recorder for the length of the test, so nothing outside the test is ever opened.
#include "qt/DesktopSystemBrowser.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

using namespace bl;

namespace {

class Recorder : public QObject {
    Q_OBJECT
public:
    QStringList opened;
    Q_INVOKABLE void open(const QUrl& url) { opened << url.toString(QUrl::FullyEncoded); }
};

struct Handled {
    Recorder recorder;
    Handled() {
        for (const char* scheme : {"https", "http", ""})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    ~Handled() {
        for (const char* scheme : {"https", "http", ""})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
};

TEST(DesktopSystemBrowser, HandsOverWellFormedAddressesAndDropsTheRest) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        // The share pages, as the share window builds them: the link fully encoded in the query.
        {"https://www.facebook.com/share.php?u=https%3A%2F%2Fwww.example.com%2Flit%2Ffrankenstein", true},
        {"https://twitter.com/home?status=https%3A%2F%2Fwww.example.com%2Flit%2Ffrankenstein", true},
        {"http://www.example.com/lit/frankenstein", true},
        // What a tolerant parse would quietly mend into another address, or cannot place at all.
        {"https://www.example.com/lit/frank enstein", false},
        {"https://www.example.com/100%", false},
        {"https://www.exa mple.com/", false},
        {"www.example.com/lit/frankenstein", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Handled h;
        DesktopSystemBrowser().openUrl(QString::fromLatin1(c.address));
        EXPECT_EQ(h.recorder.opened, c.opened ? QStringList{c.address} : QStringList{});
    }
}

} // namespace

#include "DesktopSystemBrowserTests.moc"
