// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/View.h"

#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace bl {

// The last step of a check-in: a note, a confirmation, and the post at the place picked on the places
// screen. A post that went through takes the reader back to the first screen of the stack.
class CheckInPostView : public View {
    Q_OBJECT
    Q_PROPERTY(QString placeName READ placeName CONSTANT)
    Q_PROPERTY(QString placeDetail READ placeDetail CONSTANT)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool posting READ posting NOTIFY postingChanged)
public:
    static inline const QString TITLE = QStringLiteral("Check In");
    static inline const QString CHECKINS_PATH = QStringLiteral("me/checkins");
    static inline const QString CONFIRMATION = QStringLiteral("confirmationAlert");
    static inline const QString SUCCESS = QStringLiteral("titleWindow3");
    static inline const QString CANCEL = QStringLiteral("Cancel");
    static inline const QString POST = QStringLiteral("Post");
    static inline const QString OK = QStringLiteral("OK");

    explicit CheckInPostView(const Context& context);

    // The place record the places screen handed over.
    QVariantMap place() const;
    QString placeName() const;
    QString placeDetail() const;
    QString note() const { return note_; }
    void setNote(const QString& note);
    // A post has been sent and not answered: another one waits for its answer.
    bool posting() const { return posting_; }

    // The coordinates field of the post: both numbers as JSON strings, written by the coordinate text rule.
    static QString coordinatesText(double latitude, double longitude);

    Q_INVOKABLE void goBack();
    // The done button, or Enter in the note: asks to confirm.
    Q_INVOKABLE void done();

    bool backKey() override;

signals:
    void noteChanged();
    void postingChanged();

protected:
    // The alerts stay open under the back key; when it goes back they go with the screen (see backKey).
    bool backKeyClosesDialog() const override { return false; }
    void onDialogButton(const QString& kind, int index) override;

private:
    void post();
    void onPostAnswer(const std::optional<QJsonValue>& result);
    void setPosting(bool posting);

    QString note_;
    bool posting_ = false;
};

} // namespace bl
