// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/NearbyLocationsView.h"

#include "app/GeolocationManager.h"
#include "app/Services.h"
#include "platform/SocialClient.h"
#include "utils/CoordinateText.h"
#include "views/CheckInPostView.h"
#include "views/ViewNavigator.h"

#include <QJsonArray>
#include <QJsonObject>

namespace bl {

// Searches for places around the last known position and offers them in a list that typed text
// narrows. Activation sends the request; its answer fills places_, the full set, and a copy goes
// to the model behind the list. Each later change of the text rebuilds the model from the full
// set, so deleting letters brings places back. A chosen row hands its record to the posting
// screen.
QStringList PlaceList::names() const {
    QStringList out;
    for (const QVariantMap& place : places_)
        out << place.value(QStringLiteral("name")).toString();
    return out;
}

void PlaceList::setPlaces(QList<QVariantMap> places) {
    // Compared before the move, which empties the argument into places_. Swapping five places for
    // five others resets the model without a countChanged.
    const bool countChanges = places.size() != places_.size();
    beginResetModel();
    places_ = std::move(places);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int PlaceList::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant PlaceList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const QVariantMap& place = places_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return place.value(QStringLiteral("name")).toString();
    case CategoryRole:
        return place.value(QStringLiteral("category")).toString();
    }
    return {};
}

QHash<int, QByteArray> PlaceList::roleNames() const {
    return {{NameRole, "name"}, {CategoryRole, "category"}};
}

NearbyLocationsView::NearbyLocationsView(const Context& context)
    : View(context), list_(new PlaceList(this)) {}

QString NearbyLocationsView::centerText(double latitude, double longitude) {
    return QStringLiteral("{0}, {1}")
        .replace(QStringLiteral("{0}"), coordinateText(latitude))
        .replace(QStringLiteral("{1}"), coordinateText(longitude));
}

void NearbyLocationsView::onActivate() {
    // Whatever the service knows, not-a-number included: the answer decides what can be shown.
    const GeolocationManager& location = services().instance<GeolocationManager>();
    const double latitude = location.latitude();
    const double longitude = location.longitude();

    SocialClient* social = services().ports().social;
    if (!social)
        return;
    // Without a token nothing is sent, so a first visit shows the status line asking the reader to
    // go back and check in again.
    const QString token = social->accessToken();
    if (token.isEmpty())
        return;
    // Raised before the call, so an answer delivered from inside api() still ends with searching_
    // false.
    searching_ = true;
    emit stateChanged();
    social->api(SEARCH_PATH, life().guard([this](const std::optional<QJsonValue>& result, const QString&) {
        onSearchAnswer(result);
    }),
                {{QStringLiteral("type"), PLACE_TYPE},
                 {QStringLiteral("center"), centerText(latitude, longitude)},
                 {QStringLiteral("access_token"), token}},
                QStringLiteral("GET"));
}

void NearbyLocationsView::onSearchAnswer(const std::optional<QJsonValue>& result) {
    searching_ = false;
    // A failure, or an answer that is no list of places, leaves the list as it was.
    if (!result || !result->isArray()) {
        emit stateChanged();
        return;
    }
    // Entries that are no objects are skipped; an array without a single object still counts as an
    // answer, with no places found.
    QList<QVariantMap> places;
    for (const QJsonValue& record : result->toArray())
        if (record.isObject())
            places << record.toObject().toVariantMap();
    places_ = std::move(places);
    answered_ = true;
    // The new places show in full until the filter text next changes.
    filterApplied_ = false;
    list_->setPlaces(places_);
    emit stateChanged();
}

void NearbyLocationsView::setSearchInput(const QString& text) {
    if (text == searchInput_)
        return;
    // Text typed before the first answer is kept but filters nothing yet.
    searchInput_ = text;
    emit searchInputChanged();
    if (!answered_)
        return;
    filterApplied_ = true;
    applyFilter();
}

void NearbyLocationsView::applyFilter() {
    // An empty text lets nothing through: clearing the field empties the list.
    QList<QVariantMap> shown;
    if (!searchInput_.isEmpty()) {
        // Both sides are lowered: "CAFE" finds "Blue Cafe" but not "Diner".
        const QString wanted = searchInput_.toLower();
        for (const QVariantMap& place : places_)
            if (place.value(QStringLiteral("name")).toString().toLower().contains(wanted))
                shown << place;
    }
    list_->setPlaces(std::move(shown));
    emit stateChanged();
}

QString NearbyLocationsView::statusText() const {
    // The order matters: places already shown silence the later messages, even during a repeated
    // search.
    if (list_->count() > 0)
        return {};
    if (searching_)
        return QStringLiteral("Looking for places near you…");
    if (!answered_)
        return QStringLiteral("No places to show. Go back and check in again to look for places near you.");
    if (places_.isEmpty())
        return QStringLiteral("No places were found near you.");
    // Reached when places are known but the field was cleared, which empties the list.
    if (searchInput_.isEmpty())
        return QStringLiteral("Type part of a place's name to find it.");
    return QStringLiteral("No place's name contains “%1”.").arg(searchInput_);
}

void NearbyLocationsView::onRowSelected(int row) {
    // Rows count in the shown list, so with a filter on, row 0 is the first match.
    if (row < 0 || row >= list_->count())
        return;
    auto data = std::make_shared<ViewData>();
    data->set(ITEM, list_->at(row));
    navigator().pushView<CheckInPostView>(std::move(data));
}

void NearbyLocationsView::goBack() {
    navigator().popView();
}

} // namespace bl
