// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "events/DeletePressedEvent.h"
#include "renderers/FavoritesList.h"
#include "views/View.h"

#include <QString>
#include <QVariant>

namespace bl {

// My Library: the guides the reader keeps, each opening its table of contents from where the guide is (its
// stored file, the app's own assets or the content server), with an edit mode in which entries are deleted
// together with their stored files. The first screen of its tab; it reads no view data.
//
// The shown list is the asynchronous manager's list result. The manager hands over plain rows; the screen
// holds each row as one shared record, so that a row's change to its entry is seen through the list and a
// delete finds its entry by identity, and it puts the list back into the manager after each change it makes.
class FavoritesView : public View {
    Q_OBJECT
    Q_PROPERTY(bl::FavoritesList* list READ list CONSTANT)
    Q_PROPERTY(bool editSelected READ editSelected NOTIFY viewStateChanged)
    Q_PROPERTY(QString editCaption READ editCaption NOTIFY viewStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectedRowChanged)
public:
    static inline const QString READING = QStringLiteral("reading");
    static inline const QString DELETE = QStringLiteral("delete");
    static inline const QString EDIT = QStringLiteral("Edit");
    static inline const QString DONE = QStringLiteral("Done");
    static inline const QString TITLE = QStringLiteral("My Library");

    explicit FavoritesView(const Context& context);
    ~FavoritesView() override;

    FavoritesList* list() const { return list_; }
    bool editSelected() const { return editSelected_; }
    QString editCaption() const { return editSelected_ ? DONE : EDIT; }
    // From each activation until the manager's list has arrived.
    bool loading() const { return loading_; }
    int selectedRow() const { return selectedRow_; }

    // The edit toggle was tapped.
    Q_INVOKABLE void editButtonClicked();
    // A row was chosen: opens its entry, unless in edit mode.
    Q_INVOKABLE void onItemSelected(int row);

signals:
    void loadingChanged();
    void selectedRowChanged();

protected:
    void onActivate() override;
    void onDialogClosedByBackKey() override { setSelectedRow(-1); }
    void onDialogButton(const QString& kind, int index) override;

private:
    void onDeleteTouched(const DeletePressedEvent& event);
    void onManagerChange(const QString& name, const QVariant& oldValue, const QVariant& newValue);
    // Replaces the manager's list with what the screen shows, without taking the notice for a new list.
    void putListBack();
    void setLoading(bool loading);
    void setSelectedRow(int row);
    void deleteStoredFile(const LibraryEntry& entry);

    FavoritesList* list_;
    bool editSelected_ = false;
    bool loading_ = true;
    bool ownChange_ = false;
    int selectedRow_ = -1;
};

} // namespace bl
