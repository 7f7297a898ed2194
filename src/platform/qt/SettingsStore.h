// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/KeyValueStore.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace bl {

// Each named store is one ini file, <name>.ini, in the app's data folder. Writes wait in memory until save():
// QSettings would otherwise write them out by itself, at its destruction or from the event loop.
class SettingsStore : public KeyValueStore {
public:
    explicit SettingsStore(QString folder);
    ~SettingsStore() override;

    QVariant value(const QString& store, const QString& key) const override;
    void setValue(const QString& store, const QString& key, const QVariant& value) override;
    void save(const QString& store) override;

private:
    QSettings& settings(const QString& store) const;

    QString folder_;
    mutable QHash<QString, std::shared_ptr<QSettings>> stores_;
    QHash<QString, QHash<QString, QVariant>> unsaved_;
};

} // namespace bl
