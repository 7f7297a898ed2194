// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "views/View.h"

#include <QAbstractListModel>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace bl {

// The places a list shows, each a place record as the service sent it (name, category, id, location).
class PlaceList : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole, CategoryRole };

    explicit PlaceList(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int count() const { return static_cast<int>(places_.size()); }
    const QVariantMap& at(int row) const { return places_.at(row); }
    QStringList names() const;
    void setPlaces(QList<QVariantMap> places);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QVariantMap> places_;
};

// The places the service knows near the device, to pick the one to check in at. Each activation asks for
// them again around the last known position; the answer shows in full until the reader types in the filter
// field, which then keeps the places whose name holds the typed text, whatever the case.
class NearbyLocationsView : public View {
    Q_OBJECT
    Q_PROPERTY(bl::PlaceList* listOfLocations READ listOfLocations CONSTANT)
    Q_PROPERTY(QString searchInput READ searchInput NOTIFY searchInputChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
public:
    static inline const QString SEARCH_PATH = QStringLiteral("search");
    static inline const QString PLACE_TYPE = QStringLiteral("place");
    static inline const QString ITEM = QStringLiteral("item");

    explicit NearbyLocationsView(const Context& context);

    PlaceList* listOfLocations() const { return list_; }
    QString searchInput() const { return searchInput_; }
    // A search has been sent and not answered yet.
    bool searching() const { return searching_; }
    // What the empty list says, or nothing while places are shown.
    QString statusText() const;

    // The search's centre: latitude, a comma, a blank and longitude, each as the coordinate text rule writes
    // it ("NaN" before the first fix).
    static QString centerText(double latitude, double longitude);

    Q_INVOKABLE void setSearchInput(const QString& text);
    Q_INVOKABLE void onRowSelected(int row);
    Q_INVOKABLE void goBack();

signals:
    void searchInputChanged();
    void stateChanged();

protected:
    void onActivate() override;
    // Its alerts stay open under the back key.
    bool backKeyClosesDialog() const override { return false; }

private:
    void onSearchAnswer(const std::optional<QJsonValue>& result);
    void applyFilter();

    PlaceList* list_;
    QList<QVariantMap> places_; // the last answer's records, in the service's order
    QString searchInput_;
    bool answered_ = false;      // places have arrived at least once
    bool filterApplied_ = false; // the filter text changed since the last answer
    bool searching_ = false;
};

} // namespace bl
