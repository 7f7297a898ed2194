// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHttpServer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

namespace bl {

// A stand-in for the social network on this machine: its login dialog, the tokens it hands out, and the three
// Graph requests the check-in makes (me, the place search and the check-in post). Only 127.0.0.1 is listened
// on, and the dialog only answers to a redirect address on this machine.
class SocialStub : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString placesFile;       // a JSON array of place records
        QString postsFile;        // each post's fields appended here, one JSON object a line; empty: not kept
        bool autoApprove = false; // the dialog answers "Allow" at once, with no page
        qint64 expiresInSeconds = 60LL * 24 * 3600;
    };

    explicit SocialStub(Options options, QObject* parent = nullptr);

    // Reads the places file; false, with why, when it is missing or not an array of objects.
    bool loadPlaces(QString* problem);
    // Listens on 127.0.0.1 (port 0: any free one); the port, or 0 when it could not.
    quint16 listen(quint16 port = 0);
    // "http://127.0.0.1:PORT"
    QString baseUrl() const;

    // What the stand-in has seen, for whoever runs it in-process.
    const QList<QJsonObject>& posts() const { return posts_; }
    int graphRequests() const { return graphRequests_; }

private:
    QHttpServerResponse dialog(const QHttpServerRequest& request);
    QHttpServerResponse answer(const QHttpServerRequest& request, bool allow);
    QHttpServerResponse me(const QHttpServerRequest& request);
    QHttpServerResponse search(const QHttpServerRequest& request);
    QHttpServerResponse checkin(const QHttpServerRequest& request);
    // The redirect with the dialog's answer in its fragment.
    static QHttpServerResponse sendBack(const QUrl& redirect, const QString& fragment);
    QString newToken();
    bool authorised(const QString& token) const { return !token.isEmpty() && tokens_.contains(token); }

    Options options_;
    QHttpServer server_;
    quint16 port_ = 0;
    QJsonArray places_;
    QSet<QString> tokens_;
    QList<QJsonObject> posts_;
    int graphRequests_ = 0;
    int postCount_ = 0;
};

} // namespace bl
