// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "components/AndroidIconMenu.h"

#include <QList>
#include <QObject>
#include <QString>

namespace bl {

// The quick menu every screen carries: an overlay with one entry per tab. Its visibility is the only state a
// screen changes; a press on an entry is passed on to the screen, which opens that tab's first screen.
class AndroidMenu : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(QList<QObject*> entries READ entryObjects CONSTANT)
public:
    static inline const QString BRIGHTLEAF = QStringLiteral("Brightleaf");
    static inline const QString SEARCH = QStringLiteral("Search");
    static inline const QString MY_LIBRARY = QStringLiteral("My Library");
    static inline const QString CHECK_IN = QStringLiteral("Check In");

    explicit AndroidMenu(QObject* parent = nullptr);

    bool isShown() const { return shown_; }
    void setShown(bool shown);
    void toggle() { setShown(!shown_); }

    const QList<AndroidIconMenu*>& entries() const { return entries_; }
    AndroidIconMenu* entry(const QString& label) const;

    // Finger or pointer down on an entry: it shows pressed and its screen is asked for.
    Q_INVOKABLE void press(const QString& label);
    // Released, or the pointer or finger moved off it.
    Q_INVOKABLE void release(const QString& label);

signals:
    void shownChanged();
    void entryPressed(const QString& label);

private:
    QList<QObject*> entryObjects() const;

    QList<AndroidIconMenu*> entries_;
    bool shown_ = false;
};

} // namespace bl
