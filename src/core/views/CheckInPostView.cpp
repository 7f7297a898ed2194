// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/CheckInPostView.h"

#include "app/Services.h"
#include "platform/SocialClient.h"
#include "utils/CoordinateText.h"
#include "views/NearbyLocationsView.h"
#include "views/ViewNavigator.h"

#include <limits>

namespace bl {

namespace {

// A coordinate of the place record: a number, or a text holding one; anything else is not-a-number.
double coordinateOf(const QVariantMap& location, const QString& name) {
    bool ok = false;
    const double value = location.value(name).toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

CheckInPostView::CheckInPostView(const Context& context) : View(context) {
    setTitle(TITLE);
}

QVariantMap CheckInPostView::place() const {
    return data().value(NearbyLocationsView::ITEM).toMap();
}

QString CheckInPostView::placeName() const {
    return place().value(QStringLiteral("name")).toString();
}

QString CheckInPostView::placeDetail() const {
    const QVariantMap record = place();
    const QVariantMap location = record.value(QStringLiteral("location")).toMap();
    QStringList parts;
    for (const QString& part : {record.value(QStringLiteral("category")).toString(),
                                location.value(QStringLiteral("street")).toString(),
                                location.value(QStringLiteral("city")).toString()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" · "));
}

void CheckInPostView::setNote(const QString& note) {
    if (note == note_)
        return;
    note_ = note;
    emit noteChanged();
}

QString CheckInPostView::coordinatesText(double latitude, double longitude) {
    return QStringLiteral("{\"latitude\":\"") + coordinateText(latitude) +
           QStringLiteral("\",\"longitude\":\"") + coordinateText(longitude) + QStringLiteral("\"}");
}

void CheckInPostView::goBack() {
    navigator().popView();
}

void CheckInPostView::done() {
    // Over an open alert nothing else opens, and while a post is on its way a second one would check the
    // reader in twice.
    if (dialog()->isOpen() || posting_)
        return;
    const QString name = placeName();
    dialog()->show(
        CONFIRMATION, QStringLiteral("Check in here?"),
        name.isEmpty()
            ? QStringLiteral("Your check-in will be posted for your friends to see.")
            : QStringLiteral("Your check-in at %1 will be posted for your friends to see.").arg(name),
        {CANCEL, POST});
}

bool CheckInPostView::backKey() {
    if (View::backKey())
        return true;
    // The key goes back: an open alert goes with its screen instead of staying over the one below, where
    // its buttons would act for a screen that is gone.
    dialog()->close();
    return false;
}

void CheckInPostView::onDialogButton(const QString& kind, int index) {
    dialog()->close();
    if (kind == CONFIRMATION && index == 1)
        post();
    else if (kind == SUCCESS)
        navigator().popToFirstView();
}

void CheckInPostView::post() {
    SocialClient* social = services().ports().social;
    if (!social)
        return;
    const QVariantMap record = place();
    const QVariantMap location = record.value(QStringLiteral("location")).toMap();
    // The place's own position, not the device's.
    const double latitude = coordinateOf(location, QStringLiteral("latitude"));
    const double longitude = coordinateOf(location, QStringLiteral("longitude"));
    setPosting(true);
    social->api(CHECKINS_PATH, life().guard([this](const std::optional<QJsonValue>& result, const QString&) {
        onPostAnswer(result);
    }),
                {{QStringLiteral("access_token"), social->accessToken()},
                 {QStringLiteral("place"), record.value(QStringLiteral("id")).toString()},
                 {QStringLiteral("coordinates"), coordinatesText(latitude, longitude)},
                 {QStringLiteral("message"), note_}},
                QStringLiteral("POST"));
}

void CheckInPostView::onPostAnswer(const std::optional<QJsonValue>& result) {
    setPosting(false);
    // A failed post is silent: the note stays and the reader may confirm again.
    if (!result)
        return;
    const QString name = placeName();
    dialog()->show(SUCCESS, QStringLiteral("Checked in"),
                   name.isEmpty() ? QStringLiteral("Your check-in has been posted.")
                                  : QStringLiteral("You are checked in at %1.").arg(name),
                   {OK});
}

void CheckInPostView::setPosting(bool posting) {
    if (posting == posting_)
        return;
    posting_ = posting;
    emit postingChanged();
}

} // namespace bl
