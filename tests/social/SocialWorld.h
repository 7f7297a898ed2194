// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the social client's tests share: the stand-in run in-process, a secret store in memory, and a small
// browser that walks a recording view through the login as an engine would.
#include "SocialStub.h"
#include "qt/NetworkSocialClient.h"
#include "qt/SecretStore.h"
#include "support/EventLoop.h"
#include "support/FakeWebView.h"
#include "support/TestServices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrlQuery>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace bl::test {

inline const QString APP_ID = QStringLiteral("123456789012345");
inline const QStringList PERMISSIONS{QStringLiteral("publish_checkins")};

// Keeps secrets in memory and answers reads later, as a keychain does.
class MemorySecretStore : public QObject, public SecretStore {
public:
    void read(const QString& key, Found found) override {
        ++reads;
        const std::optional<QString> value =
            secrets.contains(key) ? std::optional(secrets.value(key)) : std::nullopt;
        QTimer::singleShot(0, this, [found = std::move(found), value] { found(value); });
    }
    void write(const QString& key, const QString& secret) override { secrets.insert(key, secret); }
    void remove(const QString& key) override { secrets.remove(key); }

    QMap<QString, QString> secrets;
    int reads = 0;
};

// A callback's answer, and whether it came inside the call that asked (it must not).
template <class Result> struct Outcome {
    bool called = false;
    bool inside = false;
    std::optional<Result> result;
    QString failure;

    auto callback() {
        return [this](const std::optional<Result>& r, const QString& f) {
            called = true;
            result = r;
            failure = f;
        };
    }
    // Call right after the asking call: what came already came inside it.
    void asked() { inside = called; }
    bool arrived() {
        return waitFor([this] { return called; });
    }
};
using LoginOutcome = Outcome<SocialLogin>;
using GraphOutcome = Outcome<QJsonValue>;

// Walks a recording view through pages as a browser engine would: every address it would go to is put to the
// view's navigation listener first, redirects are followed one by one, and a button press submits its form.
class MiniBrowser {
public:
    explicit MiniBrowser(FakeWebView& view) : view_(view) {}

    // Goes to the address the view was last sent to.
    void start() {
        ASSERT_FALSE(view_.addresses.isEmpty()) << "the view was sent nowhere";
        visit(view_.addresses.last());
    }

    void visit(const QString& address) {
        asked << address;
        if (!view_.navigation || !view_.navigation(address)) {
            refused << address;
            return;
        }
        QNetworkRequest request{QUrl(address)};
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = network_.get(request);
        ASSERT_TRUE(waitFor([reply] { return reply->isFinished(); }));
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) {
            const QUrl to = QUrl(address).resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
            visit(to.toString(QUrl::FullyEncoded));
            return;
        }
        page = QString::fromUtf8(reply->readAll());
        shown = address;
    }

    // Submits the form that holds the button with this id (the dialog's forms are GET forms).
    void press(const QString& buttonId) {
        const QRegularExpression form(
            QStringLiteral("<form method=\"get\" action=\"([^\"]+)\">((?:(?!</form>).)*)<button id=\"%1\"")
                .arg(buttonId),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = form.match(page);
        ASSERT_TRUE(m.hasMatch()) << "no button " << buttonId.toStdString() << " in " << page.toStdString();
        QUrlQuery query;
        static const QRegularExpression input(
            QStringLiteral("<input type=\"hidden\" name=\"([^\"]+)\" value=\"([^\"]*)\">"));
        for (auto it = input.globalMatch(m.captured(2)); it.hasNext();) {
            const auto field = it.next();
            query.addQueryItem(field.captured(1), QUrl::toPercentEncoding(unescape(field.captured(2))));
        }
        QUrl to = QUrl(shown).resolved(QUrl(m.captured(1)));
        to.setQuery(query);
        visit(to.toString(QUrl::FullyEncoded));
    }

    QStringList asked;
    QStringList refused;
    QString page;
    QString shown;

private:
    static QString unescape(QString s) {
        return s.replace("&quot;", "\"")
            .replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&#39;", "'")
            .replace("&amp;", "&");
    }
    FakeWebView& view_;
    QNetworkAccessManager network_;
};

// Everything written to standard error, by the program or by Qt, while it lives.
class StderrCapture {
public:
    StderrCapture() {
        EXPECT_TRUE(file_.open());
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
        previous_ = qInstallMessageHandler(&StderrCapture::collect);
        messages().clear();
    }
    ~StderrCapture() { stop(); }
    void stop() {
        if (saved_ < 0)
            return;
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QString text() {
        file_.seek(0);
        return QString::fromUtf8(file_.readAll()) + messages().join('\n');
    }

private:
    static QStringList& messages() {
        static QStringList all;
        return all;
    }
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        messages() << message;
    }

    QTemporaryFile file_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

// The stand-in on 127.0.0.1 and clients pointed at it, with a clock the test sets.
class SocialWorld {
public:
    explicit SocialWorld(bool autoApprove = false) { start(autoApprove); }

    // A fresh stand-in (it knows no token from before) on the same port, or any free one at first.
    void start(bool autoApprove) {
        const quint16 port = stub ? QUrl(stub->baseUrl()).port() : 0;
        stub.reset();
        SocialStub::Options o;
        o.placesFile = sourceDir() + "/assets/social/places.json";
        o.postsFile = dir.filePath("posts.jsonl");
        o.autoApprove = autoApprove;
        stub = std::make_unique<SocialStub>(o);
        QString problem;
        ASSERT_TRUE(stub->loadPlaces(&problem)) << problem.toStdString();
        ASSERT_NE(stub->listen(port), 0);
    }

    NetworkSocialClient::Options optionsFor(const QString& base, int timeoutMs = 15000) {
        NetworkSocialClient::Options o;
        o.dialogUrl = base;
        o.graphUrl = base;
        o.redirectUri = base + "/login_success";
        o.timeoutMs = timeoutMs;
        o.nowMs = [this] { return nowMs; };
        return o;
    }
    std::unique_ptr<NetworkSocialClient> client(SecretStore& secrets) {
        return std::make_unique<NetworkSocialClient>(&network, secrets, optionsFor(stub->baseUrl()));
    }
    std::unique_ptr<NetworkSocialClient> client() { return client(store); }

    // A whole login through the dialog page, answered with this button; the client's answer.
    LoginOutcome login(NetworkSocialClient& c, const QString& button = QStringLiteral("allow")) {
        LoginOutcome out;
        FakeWebView view;
        c.login(out.callback(), PERMISSIONS, view);
        out.asked();
        MiniBrowser browser(view);
        browser.start();
        if (!button.isEmpty())
            browser.press(button);
        EXPECT_TRUE(out.arrived());
        return out;
    }

    GraphOutcome graph(SocialClient& c, const QString& path, const QVariantMap& parameters,
                       const QString& method = QStringLiteral("GET")) {
        GraphOutcome out;
        c.api(path, out.callback(), parameters, method);
        out.asked();
        EXPECT_TRUE(out.arrived());
        return out;
    }

    QStringList postLines() const {
        QFile f(dir.filePath("posts.jsonl"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    std::unique_ptr<SocialStub> stub;
    QNetworkAccessManager network;
    MemorySecretStore store;
    qint64 nowMs = 1'700'000'000'000;
};

// The files under dir whose bytes hold the secret: where a token must never be.
inline QStringList filesHolding(const QString& dir, const QString& secret) {
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret.toUtf8()))
            found << f.fileName();
    }
    return found;
}

} // namespace bl::test
